#!/usr/bin/env bash
# The simulator's run mode end to end: two identical scripted runs on the shipped course must
# print the same summary and write the same trace, ride forward and never produce a non-number.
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
echo "sim-run: $(cat "$work/summary1.json")"
