#!/usr/bin/env bash
# Installs what is missing, builds the program with Debian's hardening flags, and writes the Debian
# package build-app/quellix_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-app.sh >&2
(cd build-app && cpack -G DEB >&2)
ls build-app/quellix_*.deb
