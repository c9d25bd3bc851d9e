#!/usr/bin/env bash
# Installs the Debian 12 packages Quellix needs. Safe to run again: it only installs what is missing.
#
#   install-deps.sh         everything a developer needs: build, tests, benchmarks, checks, packaging
#   install-deps.sh --app   only what building the program and its package needs, and what the
#                           program needs at run time (run.sh, package.sh)
set -euo pipefail

# What the program, quellix-cli and the Debian package are built with, and what they load or run at
# run time (the TIFF plugin, the report's fonts, xdg-open and xdg-email).
app_packages=(
    g++ cmake ninja-build pkg-config dpkg-dev file
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev qt6-image-formats-plugins libgl-dev
    libgif-dev libxlsxwriter-dev fonts-liberation2 xdg-utils
)

# What the tests, the benchmarks, the sanitizer and fuzz builds and the checks add.
development_packages=(
    python3 poppler-utils
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev clang-format
    desktop-file-utils shared-mime-info appstream man-db lintian
)

case "${1:-}" in
--app) packages=("${app_packages[@]}") ;;
"") packages=("${app_packages[@]}" "${development_packages[@]}") ;;
*)
    echo "usage: $0 [--app]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
