#!/usr/bin/env bash
# Builds the Debian package from the build and checks its control data and contents: the name, the
# version, the dependencies dpkg-shlibdeps read from the binaries plus the run-time ones, every file a
# desktop needs, under /usr, with the report helper off PATH; and, where lintian is installed, that
# lintian finds no error and no warning.
#
#   check-package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

arch=$(dpkg --print-architecture)
deb=$work/quellix_${version}_${arch}.deb
[ -f "$deb" ] || {
    echo "FAIL: no $(basename "$deb"); cpack wrote: $(ls "$work")"
    exit 1
}

dpkg-deb -I "$deb" >"$work/info"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quellix ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is $(field Architecture)"
[ -n "$(field Description)" ] || fail "no Description"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"

# Depends: the shared libraries found by dpkg-shlibdeps (with the versions it computed) and what is
# only loaded or run at run time.
depends=$(field Depends)
depends_lines=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//')
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6printsupport6 \
    libqt6svg6 libqt6charts6 libgif7 libxlsxwriter4; do
    echo "$depends_lines" | grep -q "^$library (>= [^)]*)$" || fail "Depends lacks a versioned $library: $depends"
done
for runtime in qt6-image-formats-plugins fonts-liberation2 xdg-utils; do
    echo "$depends_lines" | grep -qx "$runtime" || fail "Depends lacks $runtime: $depends"
done

dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' >"$work/contents"
for file in ./usr/bin/quellix ./usr/bin/quellix-cli ./usr/libexec/quellix/quellix-cli-report \
    ./usr/share/quellix/help/HLP_CONTENTS.htm "./usr/share/quellix/Alder Brochure.pdf" \
    "./usr/share/quellix/Birch Brochure.pdf" "./usr/share/quellix/Cedar Brochure.pdf" \
    ./usr/share/applications/example.tarnwell.Quellix.desktop \
    ./usr/share/mime/packages/example.tarnwell.Quellix.xml \
    ./usr/share/metainfo/example.tarnwell.Quellix.metainfo.xml \
    ./usr/share/man/man1/quellix.1.gz ./usr/share/man/man1/quellix-cli.1.gz \
    ./usr/share/doc/quellix/copyright ./usr/share/doc/quellix/changelog.gz \
    ./usr/share/icons/hicolor/scalable/apps/example.tarnwell.Quellix.svg \
    ./usr/share/icons/hicolor/48x48/apps/example.tarnwell.Quellix.png \
    ./usr/share/icons/hicolor/scalable/mimetypes/application-x-quellix-project.svg \
    ./usr/share/icons/hicolor/48x48/mimetypes/application-x-quellix-project.png; do
    grep -qxF "$file" "$work/contents" || fail "not in the package: $file"
done
outside=$(grep -v -e '^\./$' -e '^\./usr/$' -e '^\./usr/bin/' -e '^\./usr/libexec/' -e '^\./usr/share/' "$work/contents" || true)
[ -z "$outside" ] || fail "outside /usr/bin, /usr/libexec and /usr/share: $outside"
programs=$(grep '^\./usr/bin/.' "$work/contents" | sort | tr '\n' ' ')
[ "$programs" = "./usr/bin/quellix ./usr/bin/quellix-cli " ] || fail "programs on PATH: $programs"

# lintian, where the machine has it. A build made without Debian's hardening flags (a developer's
# build; package.sh turns them on) is not held to them.
if command -v lintian >/dev/null; then
    suppressed=()
    if ! grep -qx 'QUELLIX_HARDENING:BOOL=ON' "$build/CMakeCache.txt"; then
        suppressed=(--suppress-tags hardening-no-fortify-functions,hardening-no-relro,hardening-no-bindnow)
    fi
    lintian --fail-on error,warning "${suppressed[@]}" "$deb" >"$work/lintian" 2>&1 ||
        fail "lintian: $(cat "$work/lintian")"
else
    echo "lintian is not installed: the package is not checked with it"
fi

if [ "$failures" -ne 0 ]; then
    cat "$work/info"
    exit 1
fi
echo "$(basename "$deb"): $(wc -l <"$work/contents") entries; Depends: $depends"
