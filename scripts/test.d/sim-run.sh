#!/usr/bin/env bash
# The simulator's run mode end to end: two identical scripted runs on the shipped course must
# print the same summary and write the same trace, ride forward and never produce a non-number,
# and the ride's recording must replay to the same summary.
set -euo pipefail
cd "$(dirname "$0")/../.."
sim=build/release/bin/grindvale-sim
script=app/sim/scripts/ride-seed1.jsonl
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for n in 1 2; do
  "$sim" --run --seconds 120 --seed 1 --script "$script" --trace "$work/trace$n.jsonl" \
    | sed -e 's/"wallSeconds":[^,]*,//' >"$work/summary$n.json"
done
cmp -s "$work/summary1.json" "$work/summary2.json" || { echo "sim-run: summaries differ"; exit 1; }
cmp -s "$work/trace1.jsonl" "$work/trace2.jsonl" || { echo "sim-run: traces differ"; exit 1; }

# The ride's recording, played again headless, prints the ride's summary byte for byte.
"$sim" --run --seconds 120 --seed 1 --script "$script" --record "$work/ride.rec" >/dev/null
"$sim" --replay "$work/ride.rec" | sed -e 's/"wallSeconds":[^,]*,//' >"$work/replayed.json"
cmp -s "$work/summary1.json" "$work/replayed.json" || { echo "sim-run: the replayed ride's summary differs"; exit 1; }

# A NaN or infinity would be written as null; only floorHeight may be null (over a gap).
if grep -Eq '"(position|velocity)":\[[^]]*null|"(distance|floorY|gameTimeScale|energy)":null' "$work/trace1.jsonl"; then
  echo "sim-run: the trace holds a value that is not a number"
  exit 1
fi
distance="$(sed -e 's/.*"distance":\([0-9.]*\).*/\1/' "$work/summary1.json")"
awk -v d="$distance" 'BEGIN { exit !(d > 300) }' || { echo "sim-run: rode only $distance units"; exit 1; }
# Rivals ride the shipped course: some are placed and removed, and none is left behind it.
grep -Eq '"rivals":\{"spawned":[1-9][0-9]*,.*"removed":[1-9][0-9]*,.*"maxLeftBehind":0\}' "$work/summary1.json" \
  || { echo "sim-run: the rivals were not placed, removed or kept off the course's back"; exit 1; }

# Bad input at the command line: each is refused with a message naming the flag or file, and a
# non-zero status (2 for a bad argument, 3 for a data string the store could not save).
expect_refusal() {
  local status="$1" message="$2"
  shift 2
  local got=0
  "$sim" "$@" </dev/null >/dev/null 2>"$work/err" || got=$?
  [ "$got" = "$status" ] || { echo "sim-run: $* exited $got, not $status"; exit 1; }
  grep -qF -- "$message" "$work/err" || { echo "sim-run: $* did not say \"$message\": $(cat "$work/err")"; exit 1; }
}
expect_refusal 2 "$work: is a directory" --run --seconds 1 --script "$work"
expect_refusal 2 "--trace /dev/full" --run --seconds 1 --trace /dev/full
expect_refusal 2 "--data-overlay needs a folder" --data-overlay "$work/no-such-folder"
head -c 40 "$work/ride.rec" >"$work/cut.rec"
expect_refusal 2 "$work/cut.rec: the run recording is damaged" --replay "$work/cut.rec"
expect_refusal 2 "not a run recording" --replay "$script"
touch "$work/plain-file"
expect_refusal 1 "cannot open the store" --store "$work/plain-file/store.db" --load-data-string game
# A store another process holds locked (a read-only file would not do: CI runs as root).
if command -v sqlite3 >/dev/null; then
  echo "Coins:0" | "$sim" --store "$work/locked.db" --load-data-string game
  { echo "BEGIN EXCLUSIVE; SELECT 1;"; sleep 10; } | sqlite3 "$work/locked.db" >/dev/null &
  locker=$!
  sleep 0.5
  echo "Coins:25" >"$work/coins"
  got=0
  "$sim" --store "$work/locked.db" --load-data-string game <"$work/coins" 2>"$work/err" || got=$?
  kill "$locker" 2>/dev/null || true
  wait "$locker" 2>/dev/null || true
  [ "$got" = 3 ] || { echo "sim-run: a locked store exited $got, not 3"; exit 1; }
  grep -qF "could not be saved" "$work/err" || { echo "sim-run: a locked store said: $(cat "$work/err")"; exit 1; }
else
  echo "sim-run: no sqlite3 shell; the locked-store check is left out"
fi
echo "sim-run: $(cat "$work/summary1.json")"
