#!/usr/bin/env bash
# Malformed content: the game on every content file with one field corrupted at a time, each case
# in a process of its own, for crashes, hangs, runaway memory, non-numbers in the run and the log
# line that names the file and the field. CI plays the tool's default sample (a case of one kind
# per file, six per tuning or tile file, seed 1: about twenty seconds on two cores);
# `grindvale-content-corpus --full` plays all of them, `--seed S` another sample.
set -euo pipefail
cd "$(dirname "$0")/../.."
build/release/bin/grindvale-content-corpus --jobs "$(nproc)"
