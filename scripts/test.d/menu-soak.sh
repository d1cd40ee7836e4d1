#!/usr/bin/env bash
# A quarter of an hour of the game played headless through its screens by the autoplay bot and a
# monkey tapping random buttons: no non-number, no error line. The long soak (10 simulated hours,
# a few minutes of one core) is `build/release/bin/grindvale-menu-soak --hours 10`, which also
# checks that memory and the scene stay flat.
set -euo pipefail
cd "$(dirname "$0")/../.."
build/release/bin/grindvale-menu-soak --hours 0.25 --seed 1
