#!/usr/bin/env bash
# The autoplay bot end to end: the same bot ride run twice prints the same summary and writes the
# same trace; it rides on, scores and tricks, and never produces a non-number.
set -euo pipefail
cd "$(dirname "$0")/../.."
sim=build/release/bin/grindvale-sim
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for n in 1 2; do
  "$sim" --run --bot --seconds 60 --seed 1 --trace "$work/trace$n.jsonl" \
    | sed -e 's/"wallSeconds":[^,]*,//' >"$work/summary$n.json"
done
cmp -s "$work/summary1.json" "$work/summary2.json" || { echo "bot-run: summaries differ"; exit 1; }
cmp -s "$work/trace1.jsonl" "$work/trace2.jsonl" || { echo "bot-run: traces differ"; exit 1; }

# A NaN or infinity would be written as null; only floorHeight may be null (over a gap).
if grep -Eq '"(position|velocity)":\[[^]]*null|"(distance|floorY|gameTimeScale|energy|targetX|foreseen)":null' \
  "$work/trace1.jsonl"; then
  echo "bot-run: the trace holds a value that is not a number"
  exit 1
fi
summary="$(cat "$work/summary1.json")"
distance="$(sed -e 's/.*"distance":\([0-9.]*\).*/\1/' <<<"$summary")"
score="$(sed -e 's/.*"score":\([0-9]*\).*/\1/' <<<"$summary")"
kickflips="$(sed -e 's/.*"KickFlip":\([0-9]*\).*/\1/' <<<"$summary")"
awk -v d="$distance" 'BEGIN { exit !(d > 1500) }' || { echo "bot-run: rode only $distance units"; exit 1; }
[ "$score" -gt 0 ] && [ "$kickflips" -gt 0 ] || { echo "bot-run: no score or no tricks: $summary"; exit 1; }
echo "bot-run: $summary"
