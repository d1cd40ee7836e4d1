#!/usr/bin/env bash
# The web build in a browser: builds it with Emscripten, installs the test's npm packages from the
# lockfile, and runs every tests/web/*.test.mjs in headless Chromium at a phone's viewport, one file
# at a time (each file starts its own page server and browser).
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v npm >/dev/null; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends npm
fi

start=$(date +%s)
scripts/build-web
echo "web build: $(( $(date +%s) - start )) s"

cd tests/web
npm ci --no-audit --no-fund --loglevel=error
node --test --test-concurrency=1 --test-reporter=tap ./*.test.mjs
