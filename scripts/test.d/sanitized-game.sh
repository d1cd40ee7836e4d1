#!/usr/bin/env bash
# The whole game under the address and undefined-behaviour sanitizers (the build scripts/build asan
# makes): the headless playthrough through the screens, the kill loop's session and a minute of
# the bot riding the course. Any report fails.
set -euo pipefail
cd "$(dirname "$0")/../.."
sim=build/asan/bin/grindvale-sim
if [ ! -x "$sim" ]; then
  echo "sanitized-game: $sim is missing: build it with scripts/build asan" >&2
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Each run must exit cleanly and leave no sanitizer line on stderr.
sanitized() {
  local name="$1"
  shift
  local status=0
  "$sim" "$@" >"$work/$name.json" 2>"$work/$name.err" || status=$?
  if [ "$status" != 0 ] ||
    grep -Eq 'runtime error|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer' "$work/$name.err"; then
    echo "sanitized-game: $name exited $status:" >&2
    head -n 40 "$work/$name.err" >&2
    exit 1
  fi
  echo "sanitized-game: $name clean"
}

sanitized playthrough --ui --seconds 409 --seed 4 --script app/sim/scripts/playthrough.jsonl \
  --store "$work/playthrough.db"
# The kill loop's session (purchases, the daily claim, a mission skip) played whole and then
# killed a few times, each next launch on the killed store exiting cleanly: a sanitizer report
# makes the session or a next launch exit with an error, which fails the loop.
build/release/bin/grindvale-kill-loop --sim "$sim" --kills 6 --jobs 2 >/dev/null ||
  { echo "sanitized-game: the kill loop's session failed under the sanitizers" >&2; exit 1; }
echo "sanitized-game: session clean"
sanitized bot-run --run --bot --seconds 60 --seed 2
