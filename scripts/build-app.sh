#!/usr/bin/env bash
# Installs what building and running Quellix needs, then builds the program, quellix-cli and its
# report helper (the "app" preset, in build-app/: no tests, no benchmarks). run.sh and package.sh
# start with it; a developer's build/ is left alone.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --app
if [ ! -f build-app/build.ninja ]; then
    echo "Building Quellix (program and command line only) - about 4 minutes on two cores the first time"
fi
cmake --preset app >/dev/null
# Ninja's status line: the share of the build done and the elapsed time.
NINJA_STATUS="[%p %f/%t, %es] " cmake --build --preset app -j 2
