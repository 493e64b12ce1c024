#!/bin/sh
# A function marked TAVO_VEX_CLONES, defined in a position-independent static library as the
# product's are and called from another file through a plain declaration, must link and run with
# each compiler found and under each sanitizer build: a dispatcher that crashes before main or a
# symbol the caller cannot find breaks those builds outright.
# Usage: VexClonesCheck.sh <C++ compiler> <source root>
set -u
compiler=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/halve.cpp" <<'SRC'
#include "engine/frame/VexClones.h"
TAVO_VEX_CLONES float halveRun (float* x, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        x[i] *= 0.5f;
    return x[0];
}
SRC
cat > "$work/main.cpp" <<'SRC'
#include <cstdio>
float halveRun (float* x, int n) noexcept;
int main()
{
    float x[37];
    for (int i = 0; i < 37; ++i)
        x[i] = (float) i + 1.0f;
    const float first = halveRun (x, 37);
    std::printf ("%g %g\n", (double) first, (double) x[36]);
    return first == 0.5f && x[36] == 18.5f ? 0 : 1;
}
SRC
printf 'int main() { return 0; }\n' > "$work/empty.cpp"

compilers=$compiler
for other in g++ clang++; do
    found=$(command -v "$other" 2> /dev/null) || continue
    [ "$(readlink -f "$found")" = "$(readlink -f "$(command -v "$compiler")")" ] || compilers="$compilers $found"
done

failed=0
for cxx in $compilers; do
    for flags in "" "-fsanitize=thread" "-fsanitize=address,undefined"; do
        # A toolchain without this sanitizer's runtime is not one this check can judge.
        "$cxx" -std=c++20 $flags "$work/empty.cpp" -o "$work/empty" 2> /dev/null && "$work/empty" 2> /dev/null || continue
        rm -f "$work/halve.o" "$work/libhalve.a" "$work/program"
        if "$cxx" -std=c++20 -O2 -fPIC $flags -I "$root" -c "$work/halve.cpp" -o "$work/halve.o" \
            && ar rcs "$work/libhalve.a" "$work/halve.o" \
            && "$cxx" -std=c++20 -O2 $flags "$work/main.cpp" "$work/libhalve.a" -o "$work/program" \
            && "$work/program"; then
            echo "passed: $cxx $flags"
        else
            echo "FAILED: $cxx $flags"
            failed=1
        fi
    done
done
exit $failed
