#!/usr/bin/env bash
# The native window tests on a real GL ES context (a virtual X display when none is given): the
# renderer's pixel tests, the demo scene and a run started through the game's screens by
# `grindvale --screenshot --script` checked to be a scene rather than a blank or uniform screen,
# reproducible for a seed, and the window's own frame loop.
# Expects scripts/build release to have run.
set -euo pipefail
cd "$(dirname "$0")/../.."

bin=build/release/bin
out=build/release/screenshots
mkdir -p "$out"

xvfb_pid=""
cleanup() { if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  # Xvfb picks a free display itself and writes its number to fd 3, so parallel runs never meet.
  rm -f "$out/xvfb.display"
  Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp 3>"$out/xvfb.display" >"$out/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$out/xvfb.display" ] && break
    sleep 0.1
  done
  if [ ! -s "$out/xvfb.display" ]; then
    echo "window: Xvfb did not start (see $out/xvfb.log)" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n 1 "$out/xvfb.display")"
fi

# Pictures of small scenes checked pixel by pixel (these skip in ctest when no display exists).
GV_REQUIRE_GL=1 GV_DATA_DIR="$PWD/data" build/release/tests/render/gv_render_gl_tests --gtest_brief=1

shot() {
  local name="$1"; shift
  "$bin/grindvale" --screenshot "$out/$name.png" --seed 1 --scene scenes/render_demo \
    --overlay tests/render/data "$@" >"$out/$name.json"
  echo "$name: $(cat "$out/$name.json")"
  "$bin/gv_screenshot_check" "$out/$name.png" 540 1170
}

shot demo-flat --seconds 2
shot demo-curved --seconds 2 --global _Curve_Y=-0.0012 --global _Curve_X=0.0005 --global _Offset_Z=12

# Same seed, same seconds: the same picture.
"$bin/grindvale" --screenshot "$out/demo-flat-again.png" --seconds 2 --seed 1 --scene scenes/render_demo \
  --overlay tests/render/data >/dev/null
cmp "$out/demo-flat.png" "$out/demo-flat-again.png"
echo "window: screenshots are reproducible"

# The game as the window plays it from a first launch: its screens start a run (the consent's
# Continue, then the new player's Play, tapped by the script), the bot rides it for two seconds;
# and left alone just after a crash. Each a picture of the run, and the same picture again for the
# same seed.
first_run=app/sim/scripts/first-run.jsonl
run_shot() {
  local name="$1"; shift
  "$bin/grindvale" --screenshot "$out/$name.png" --seed 1 --script "$first_run" "$@" >"$out/$name.json"
  echo "$name: $(cat "$out/$name.json")"
  grep -q '"run":{"started":1,' "$out/$name.json" || { echo "window: $name has no run" >&2; exit 1; }
}
run_shot run-2s --seconds 6
"$bin/gv_screenshot_check" "$out/run-2s.png" 540 1170
# Untouched, the skater rolls into the first obstacle in its way: a crash whatever the bot can do.
run_shot run-crash --idle --after-crash 1 --seconds 120
grep -q '"lost":true' "$out/run-crash.json" || { echo "window: no crash within 120 s" >&2; exit 1; }
"$bin/gv_screenshot_check" "$out/run-crash.png" 540 1170
"$bin/grindvale" --screenshot "$out/run-2s-again.png" --seconds 6 --seed 1 --script "$first_run" >/dev/null
cmp "$out/run-2s.png" "$out/run-2s-again.png"
echo "window: run screenshots are reproducible"

# The window itself: a visible window runs its frame loop for two seconds of game time and
# reports how many frames it drew.
run=$("$bin/grindvale" --scene scenes/render_demo --overlay tests/render/data --seconds 2 --size 270x585 \
  2>"$out/window.log" | tail -1)
echo "window run: $run"
frames=$(echo "$run" | sed -n 's/.*"frames":\([0-9]*\).*/\1/p')
if [ -z "$frames" ] || [ "$frames" -lt 5 ]; then
  echo "window: the frame loop drew too few frames" >&2
  exit 1
fi
