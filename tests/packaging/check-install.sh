#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a Linux desktop finds there: the program,
# its help and brochures, the desktop entry (validated), the project file type (recognised by name
# in any letter case and by content), the icons, the compressed manual pages, the copyright and the
# changelog, and the report helper off PATH.
#
#   check-install.sh BUILD_DIR MIME_TYPE_OF EXAMPLE.QLXProj VERSION
set -euo pipefail
build=$1
mime_type_of=$2
example=$3
version=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

app_id=example.tarnwell.Quellix
expected=(
    bin/quellix bin/quellix-cli libexec/quellix/quellix-cli-report
    share/quellix/help/HLP_CONTENTS.htm share/quellix/help/Step_1.htm share/quellix/help/Step_5.htm
    share/quellix/help/PROGRAM_SETUP.htm share/quellix/help/help.css
    "share/quellix/Alder Brochure.pdf" "share/quellix/Birch Brochure.pdf" "share/quellix/Cedar Brochure.pdf"
    share/applications/$app_id.desktop
    share/mime/packages/$app_id.xml
    share/metainfo/$app_id.metainfo.xml
    share/man/man1/quellix.1.gz share/man/man1/quellix-cli.1.gz
    share/doc/quellix/copyright share/doc/quellix/changelog.gz
    share/icons/hicolor/scalable/apps/$app_id.svg
    share/icons/hicolor/scalable/mimetypes/application-x-quellix-project.svg
)
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
for program in bin/quellix bin/quellix-cli libexec/quellix/quellix-cli-report; do
    [ -x "$prefix/$program" ] || fail "not executable: $program"
done

# Compressed as Debian keeps them: the most, without the file's name or time stamp.
for compressed in share/man/man1/quellix.1.gz share/man/man1/quellix-cli.1.gz share/doc/quellix/changelog.gz; do
    kind=$(file -b "$prefix/$compressed")
    case "$kind" in
    "gzip compressed data, max compression, from Unix"*) ;;
    *) fail "$compressed is not compressed with gzip -9n: $kind" ;;
    esac
    case "$kind" in
    *", was "* | *", last modified: "*) fail "$compressed keeps its name or time: $kind" ;;
    esac
done
head -1 "$prefix/share/doc/quellix/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
zcat "$prefix/share/doc/quellix/changelog.gz" | head -1 | grep -q "^quellix ($version) " ||
    fail "the changelog's latest entry is not $version: $(zcat "$prefix/share/doc/quellix/changelog.gz" | head -1)"

# The PNG sizes, each a PNG of its size.
for size in 16 24 32 48 64 128 256; do
    for icon in apps/$app_id mimetypes/application-x-quellix-project; do
        png=$prefix/share/icons/hicolor/${size}x${size}/$icon.png
        if [ ! -f "$png" ]; then
            fail "not installed: ${png#"$prefix"/}"
        elif ! file -b "$png" | grep -q "^PNG image data, $size x $size,"; then
            fail "${png#"$prefix"/} is not a $size x $size PNG: $(file -b "$png")"
        fi
    done
done

# Only the two commands go to bin/; the report helper, the help and brochures are not beside them.
extra=$(find "$prefix/bin" -mindepth 1 ! -name quellix ! -name quellix-cli)
[ -z "$extra" ] || fail "unexpected in bin/: $extra"

# The installed command line runs from its own folder and finds its report helper, with no runtime
# folder (as from a cron job) and without a word of its own on standard error.
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
"$prefix/bin/quellix-cli" --version | grep -qx "quellix-cli $version" || fail "quellix-cli --version does not say $version"
env -u XDG_RUNTIME_DIR "$prefix/bin/quellix-cli" report "$example" "$work/plant.pdf" >"$work/report.log" 2>"$work/report.err" ||
    fail "the installed quellix-cli cannot write a report: $(cat "$work/report.err")"
[ ! -s "$work/report.err" ] || fail "the installed quellix-cli report says: $(cat "$work/report.err")"
head -c 5 "$work/plant.pdf" 2>/dev/null | grep -q '%PDF-' || fail "the installed quellix-cli wrote no PDF"

# The desktop entry: valid without a warning, starting the installed program with the files, naming
# the installed icon and the project type.
desktop=$prefix/share/applications/$app_id.desktop
validation=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
[ -z "$validation" ] || fail "desktop-file-validate: $validation"
grep -qx 'Exec=quellix %F' "$desktop" || fail "the desktop entry does not run 'quellix %F'"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry does not name the icon $app_id"
grep -qx 'MimeType=application/x-quellix-project;' "$desktop" || fail "the desktop entry lacks the project type"
grep -q '^Categories=.*Engineering;' "$desktop" || fail "the desktop entry is not under Engineering"

metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream.log")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream data has no release $version"
zcat "$prefix/share/man/man1/quellix-cli.1.gz" | grep -q "^\.TH QUELLIX-CLI 1 .* \"Quellix $version\"" ||
    fail "the manual page is not for Quellix $version"

for page in quellix quellix-cli; do
    man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >"$work/$page.txt") ||
        fail "man cannot format $page.1"
    [ -z "$man_warnings" ] || fail "man $page: $man_warnings"
done
for section in SYNOPSIS COMMANDS OPTIONS "JSON OUTPUT" "EXIT STATUS" EXAMPLES; do
    grep -q "^$section" "$work/quellix-cli.txt" || fail "quellix-cli's manual page has no $section section"
done

# The project type, as a file manager decides it from the installed database and the freedesktop.org
# base types, leaving out whatever else the machine has installed.
base=$work/base/share
mkdir -p "$base/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$base/mime/packages/"
XDG_DATA_DIRS="$base" update-mime-database "$base/mime" >/dev/null 2>&1
XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime" >"$work/mime.log" 2>&1 || fail "update-mime-database: $(cat "$work/mime.log")"
[ ! -s "$work/mime.log" ] || fail "update-mime-database: $(cat "$work/mime.log")"
files=$work/files
mkdir "$files"
cp "$example" "$files/plant.QLXProj"
cp "$example" "$files/PLANT.QLXPROJ"
cp "$example" "$files/plant.qlxproj"
cp "$example" "$files/plant renamed.project"
cp "$example" "$files/plant-without-extension"
printf 'just some notes\n' >"$files/notes.txt"
printf '[FILE NOTES]\nnot a project\n' >"$files/notes"
{ printf '\357\273\277'; cat "$example"; } >"$files/plant-utf8-renamed.project"
declare -A expected_type=(
    ["plant.QLXProj"]=application/x-quellix-project
    ["PLANT.QLXPROJ"]=application/x-quellix-project
    ["plant.qlxproj"]=application/x-quellix-project
    ["plant renamed.project"]=application/x-quellix-project
    ["plant-without-extension"]=application/x-quellix-project
    ["plant-utf8-renamed.project"]=application/x-quellix-project
    ["notes.txt"]=text/plain
    ["notes"]=text/plain
)
for name in "${!expected_type[@]}"; do
    found=$(XDG_DATA_HOME="$work/no-user-data" XDG_DATA_DIRS="$prefix/share:$base" "$mime_type_of" "$files/$name")
    [ "$found" = "${expected_type[$name]}" ] || fail "$name is $found, not ${expected_type[$name]}"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed on the tree installed from $build"
    exit 1
fi
echo "install tree checked: $(find "$prefix" -type f | wc -l) files"
