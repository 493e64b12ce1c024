#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the whole test suite: first under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the concurrency tests under
# ThreadSanitizer, then the release build with the plug-in checks, and last a PNG of every editor
# view at both window sizes into build/editor-renders (any failure fails the script).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$TAVO_ROOT/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Each stage's elapsed time, printed as it ends and again with the compiler cache's figures at the end.
stage_times=()
stage_name=""
stage_start=0
begin_stage() { end_stage; stage_name="$1"; stage_start=$SECONDS; echo "== $1 =="; }
end_stage() {
  if [ -n "$stage_name" ]; then
    local line
    line="$(printf '%-52s %4d min %02d s' "$stage_name" $(((SECONDS - stage_start) / 60)) $(((SECONDS - stage_start) % 60)))"
    stage_times+=("$line")
    echo "-- $line"
  fi
  stage_name=""
}
report() {
  end_stage
  echo "== Elapsed per stage =="
  printf '%s\n' "${stage_times[@]}"
  echo "== Compiler cache =="
  ccache --show-stats 2>/dev/null || true
}
trap report EXIT

begin_stage "System packages and the JUCE source"
tavo_prepare
# The statistics printed at the end are this run's own.
ccache --zero-stats > /dev/null 2>&1 || true

begin_stage "AddressSanitizer + UndefinedBehaviorSanitizer"
tavo_configure "$TAVO_ROOT/build-asan" -DTAVO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$TAVO_ROOT/build-asan" -j "$TAVO_JOBS" --target tavo_tests
(cd "$TAVO_ROOT/build-asan" && tavo_with_display ctest --output-on-failure -j "$TAVO_JOBS")

if grep -rqs "Concurrency" "$TAVO_ROOT/tests"/*.cpp; then
  begin_stage "ThreadSanitizer (concurrency tests)"
  tavo_configure "$TAVO_ROOT/build-tsan" -DTAVO_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$TAVO_ROOT/build-tsan" -j "$TAVO_JOBS" --target tavo_concurrency_tests
  (cd "$TAVO_ROOT/build-tsan" && TSAN_OPTIONS="halt_on_error=1" tavo_with_display ctest --output-on-failure -R Concurrency)
fi

begin_stage "Release build, whole suite"
tavo_configure "$TAVO_ROOT/build"
cmake --build "$TAVO_ROOT/build" -j "$TAVO_JOBS"
cd "$TAVO_ROOT/build"
tavo_with_display ctest --output-on-failure -j "$TAVO_JOBS"

begin_stage "Editor renders"
# A home of its own, as for the tests: the processor writes its preset folders there, and the
# renders never depend on the user's saved editor settings.
rm -rf "$TAVO_ROOT/build/editor-renders"
mkdir -p "$TAVO_ROOT/build/editor-renders-home"
(
  export HOME="$TAVO_ROOT/build/editor-renders-home"
  unset XDG_CONFIG_HOME XDG_CACHE_HOME
  tavo_with_display "$TAVO_ROOT/build/tools/render-editor/tavo_render_editor" "$TAVO_ROOT/build/editor-renders"
)
