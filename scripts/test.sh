#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice: once as shipped and once
# under AddressSanitizer + UndefinedBehaviorSanitizer. Also checks the formatting.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/check-format.sh

cmake --preset default
cmake --build --preset default -j 2
ctest --preset default -j 2

cmake --preset asan
cmake --build --preset asan -j 2
ctest --preset asan -j 2
