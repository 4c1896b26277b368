#!/usr/bin/env bash
# Installs what is missing, builds, generates the data and runs every test.
# The suite runs under a virtual X display, so the windowed backend is tested too.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
ensure_packages
build_game
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir build --output-on-failure -j "$(nproc)"
