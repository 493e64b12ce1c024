#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the whole test suite: first under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the concurrency tests under
# ThreadSanitizer, then the release build with the plug-in checks, and last a PNG of every editor
# view at both window sizes into build/editor-renders (any failure fails the script).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

tavo_prepare

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$TAVO_ROOT/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer =="
tavo_configure "$TAVO_ROOT/build-asan" -DTAVO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$TAVO_ROOT/build-asan" -j "$TAVO_JOBS" --target tavo_tests
(cd "$TAVO_ROOT/build-asan" && tavo_with_display ctest --output-on-failure -j "$TAVO_JOBS")

if grep -rqs "Concurrency" "$TAVO_ROOT/tests"/*.cpp; then
  echo "== ThreadSanitizer (concurrency tests) =="
  tavo_configure "$TAVO_ROOT/build-tsan" -DTAVO_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$TAVO_ROOT/build-tsan" -j "$TAVO_JOBS" --target tavo_tests
  (cd "$TAVO_ROOT/build-tsan" && TSAN_OPTIONS="halt_on_error=1" tavo_with_display ctest --output-on-failure -R Concurrency)
fi

echo "== Release build, whole suite =="
tavo_configure "$TAVO_ROOT/build"
cmake --build "$TAVO_ROOT/build" -j "$TAVO_JOBS"
cd "$TAVO_ROOT/build"
tavo_with_display ctest --output-on-failure -j "$TAVO_JOBS"

echo "== Editor renders =="
# A home of its own, as for the tests: the processor writes its preset folders there, and the
# renders never depend on the user's saved editor settings.
rm -rf "$TAVO_ROOT/build/editor-renders"
mkdir -p "$TAVO_ROOT/build/editor-renders-home"
(
  export HOME="$TAVO_ROOT/build/editor-renders-home"
  unset XDG_CONFIG_HOME XDG_CACHE_HOME
  tavo_with_display "$TAVO_ROOT/build/tools/render-editor/tavo_render_editor" "$TAVO_ROOT/build/editor-renders"
)
