#!/usr/bin/env bash
# Installs what is missing, builds, and runs Quellix. With a project file, prints its estimate.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh >&2
cmake --preset default >&2
cmake --build --preset default -j 2 >&2

project="${1:-examples/water-plant.QLXProj}"
exec ./build/cli/quellix-cli estimate "$project" "${@:2}"
