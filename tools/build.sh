#!/usr/bin/env bash
# Sets up the machine and builds both deliverables (VST3, LV2, Standalone) and the tests.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

tavo_prepare
tavo_configure "$TAVO_ROOT/build"
cmake --build "$TAVO_ROOT/build" -j "$TAVO_JOBS"
