#!/usr/bin/env bash
# ThreadSanitizer over the tests whose code runs on more than one thread: the OpenAL back end
# (OpenAL Soft mixes on its own thread, here on its null output, while the test's thread makes,
# starts, moves and stops sources as the game does) and the programs the game starts without a
# shell (a detached thread waits for each). A small build of just those tests, in
# build/tsan-tests; scripts/thread-sanitizer runs the window's whole start-up and the kill loop's
# workers under the sanitizer too. Any report fails.
set -euo pipefail
cd "$(dirname "$0")/../.."
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
cmake -S . -B build/tsan-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_C_FLAGS="-fsanitize=thread" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DGV_BUILD_BENCH=OFF >/dev/null
cmake --build build/tsan-tests -j "${GV_JOBS:-2}" --target gv_audio_backend_tests gv_core_tests

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"

checked() {
  local name="$1"
  shift
  local status=0
  "$@" >"$work/$name.out" 2>&1 || status=$?
  if [ "$status" != 0 ] || grep -q 'ThreadSanitizer' "$work/$name.out"; then
    echo "thread-sanitizer: $name exited $status:" >&2
    head -n 80 "$work/$name.out" >&2
    exit 1
  fi
  # A test that skipped (no sound device) proves nothing about the mixing thread.
  if grep -q '\[  SKIPPED \]' "$work/$name.out"; then
    echo "thread-sanitizer: $name skipped its test:" >&2
    grep -A2 'SKIPPED' "$work/$name.out" >&2
    exit 1
  fi
  echo "thread-sanitizer: $name clean ($(grep -c '\[       OK \]' "$work/$name.out") tests)"
}

checked audio-backend build/tsan-tests/tests/core/gv_audio_backend_tests
checked detached-process build/tsan-tests/tests/core/gv_core_tests --gtest_filter='DetachedProcessTest.*'
