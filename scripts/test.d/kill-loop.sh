#!/usr/bin/env bash
# The game killed with SIGKILL at random moments of a scripted session through its screens (a
# run, a paid revive, purchases, the daily claim, a mission skip, the consent change): no store
# may be corrupt, hold part of a batch, pay or lose coins or hold a torn cloud copy, and the next
# launch must start and play. The full run is
#   build/release/bin/grindvale-kill-loop --kills 1000 --jobs 4
set -euo pipefail
cd "$(dirname "$0")/../.."
build/release/bin/grindvale-kill-loop --kills 60 --jobs 2
