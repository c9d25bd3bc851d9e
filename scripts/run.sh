#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quellix (with a project file, opens it).
# Without a display it cannot show windows: given a project file it prints the file's estimate with
# quellix-cli instead, otherwise it says how to run the program headless.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh >&2
cmake --preset default >&2
cmake --build --preset default -j 2 >&2

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    if [ $# -gt 0 ]; then
        echo "No display: printing the estimate of $1 with quellix-cli." >&2
        exec ./build/cli/quellix-cli estimate "$@"
    fi
    cat >&2 <<'MSG'
No display found, so the Quellix window cannot be shown here.
  - On a machine with a desktop, run ./scripts/run.sh there.
  - Headless, under a virtual display:  xvfb-run -a ./build/shell/quellix
  - Estimate a project on the command line:  ./scripts/run.sh examples/water-plant.QLXProj
MSG
    exit 1
fi
exec ./build/shell/quellix "$@"
