#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quellix (with project files, opens them).
# Without a display it cannot show windows: given a project file it prints the file's estimate with
# quellix-cli instead, otherwise it says how to run the program headless.
#
# Project files are named as from the folder it is run in: each becomes an absolute path before the
# script moves to the repository, and a name that leads nowhere stops it before anything is built.
set -euo pipefail

arguments=()
first_file=""
options_ended=false
for argument in "$@"; do
    if ! $options_ended && [[ $argument == -* ]]; then
        [ "$argument" = "--" ] && options_ended=true
        arguments+=("$argument")
        continue
    fi
    if [ ! -e "$argument" ]; then
        printf 'error: File does not exist!\n%s\n' "$argument" >&2
        exit 1
    fi
    file=$(realpath -- "$argument")
    arguments+=("$file")
    [ -n "$first_file" ] || first_file=$file
done

cd "$(dirname "$0")/.."
scripts/build-app.sh >&2

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    if [ -n "$first_file" ]; then
        echo "No display: printing the estimate of $first_file with quellix-cli." >&2
        exec ./build-app/cli/quellix-cli estimate "${arguments[@]}"
    fi
    cat >&2 <<'MSG'
No display found, so the Quellix window cannot be shown here.
  - On a machine with a desktop, run ./scripts/run.sh there.
  - Headless, under a virtual display:  xvfb-run -a ./build-app/shell/quellix
  - Estimate a project on the command line:  ./scripts/run.sh examples/water-plant.QLXProj
MSG
    exit 1
fi
exec ./build-app/shell/quellix "${arguments[@]}"
