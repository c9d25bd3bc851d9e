#!/usr/bin/env bash
# Installs what is missing, builds, and writes the Debian package build/quellix_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh >&2
cmake --preset default >&2
cmake --build --preset default -j 2 >&2
(cd build && cpack -G DEB >&2)
ls build/quellix_*.deb
