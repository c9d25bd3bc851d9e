#!/usr/bin/env bash
# Runs scripts/run.sh from a folder outside the repository, the way a user starts it, and checks that
# the program (or, without a display, quellix-cli) is given the user's files as absolute paths and
# that a name leading nowhere is an error naming it. The build and the programs are stand-ins in a
# copy of the scripts folder: each program writes the folder it runs in and its arguments, one a line.
#
#   check-run.sh SCRIPTS_DIR
set -euo pipefail
scripts=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
work=$(cd "$work" && pwd -P)

repository=$work/repository
mkdir -p "$repository/scripts"
cp "$scripts/run.sh" "$repository/scripts/"
for stand_in in install-deps.sh build-app.sh; do
    printf '#!/bin/sh\necho "$0" >>"%s/built"\n' "$work" >"$repository/scripts/$stand_in"
    chmod +x "$repository/scripts/$stand_in"
done
# Stand-ins for every build folder, so that only the arguments decide.
for build in build build-app; do
    for program in shell/quellix cli/quellix-cli; do
        mkdir -p "$repository/$build/$(dirname "$program")"
        printf '#!/bin/sh\n{ echo "%s"; pwd -P; for a in "$@"; do echo "$a"; done; } >"%s/started"\n' \
            "$program" "$work" >"$repository/$build/$program"
        chmod +x "$repository/$build/$program"
    done
done
# A cmake that builds nothing, should the script call it itself.
mkdir "$work/bin"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
chmod +x "$work/bin/cmake"

mkdir -p "$work/somewhere/with space" "$work/elsewhere"
touch "$work/somewhere/plant.QLXProj" "$work/somewhere/with space/-hvac.QLXProj"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Runs run.sh from elsewhere/ with the display environment given, then compares what was started.
check() {
    local name=$1 expected=$2
    shift 2
    rm -f "$work/started" "$work/built"
    (cd "$work/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/bin:$PATH" \
        "$@" >"$work/out" 2>"$work/err") || fail "$name: exit $? ($(cat "$work/err"))"
    local started
    started=$(cat "$work/started" 2>/dev/null || echo "nothing started")
    [ "$started" = "$expected" ] || fail "$name: started
$started
instead of
$expected"
}

run=../repository/scripts/run.sh
check "a relative file, with a display" \
    "shell/quellix
$repository
$work/somewhere/plant.QLXProj" \
    QT_QPA_PLATFORM=offscreen "$run" ../somewhere/plant.QLXProj
check "files after the end of the options, one named like an option, with a display" \
    "shell/quellix
$repository
--
$work/somewhere/plant.QLXProj
$work/somewhere/with space/-hvac.QLXProj" \
    DISPLAY=:5 "$run" -- ./../somewhere/plant.QLXProj "../somewhere/with space/-hvac.QLXProj"
check "an absolute file" \
    "shell/quellix
$repository
$work/somewhere/plant.QLXProj" \
    WAYLAND_DISPLAY=wayland-0 "$run" "$work/somewhere/plant.QLXProj"
check "without a display, the estimate" \
    "cli/quellix-cli
$repository
estimate
$work/somewhere/plant.QLXProj
--json" \
    "$run" ../somewhere/plant.QLXProj --json
grep -qxF "No display: printing the estimate of $work/somewhere/plant.QLXProj with quellix-cli." "$work/err" ||
    fail "without a display, the script does not say which file it estimates: $(cat "$work/err")"

# A file that is not there: an error naming it, before anything is installed, built or started.
rm -f "$work/started" "$work/built"
status=0
(cd "$work/elsewhere" && QT_QPA_PLATFORM=offscreen PATH="$work/bin:$PATH" "$run" ../somewhere/plant.QLXProj \
    ../somewhere/gone.QLXProj >"$work/out" 2>"$work/err") || status=$?
[ "$status" -eq 1 ] || fail "a missing file: exit $status, not 1"
[ "$(cat "$work/err")" = "error: File does not exist!
../somewhere/gone.QLXProj" ] || fail "a missing file: $(cat "$work/err")"
[ ! -e "$work/built" ] || fail "a missing file: the script still built"
[ ! -e "$work/started" ] || fail "a missing file: the script still started $(head -1 "$work/started")"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) of run.sh failed"
    exit 1
fi
echo "run.sh checked"
