#!/usr/bin/env bash
# `vantor -self-test` in an empty folder, with a copy of the tool and its data file, as a user
# runs it: status 0, the two images at 1001 x 1001, framed in 969696 and unframed (white).
# Usage: selfTest.sh VANTOR VANTOR_GFS
set -uo pipefail
vantor=$1
data=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/bin" "$root/work" "$root/home"
cp "$vantor" "$root/bin/vantor"
cp "$data" "$root/bin/Vantor.gfs"
export HOME="$root/home" XDG_CONFIG_HOME="$root/home/.config" QT_QPA_PLATFORM=offscreen
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
expect() { # expect WHAT ACTUAL EXPECTED
    if [ "$2" != "$3" ]; then fail "$1: got [$2], expected [$3]"; fi
}

cd "$root/work"
output=$("$root/bin/vantor" -self-test 2>&1)
status=$?
expect "status" "$status" 0
case "$output" in
*"Generating test models..."*"Self test complete."*) ;;
*) fail "output lacks the two progress lines: $output" ;;
esac
expect "files written" "$(ls | sort | tr '\n' ' ')" "diagram-with-borders.png diagram-without-borders.png "
for image in diagram-with-borders.png diagram-without-borders.png; do
    expect "$image format" "$(identify -format '%m %w %h' "$image" 2>&1)" "PNG 1001 1001"
done
expect "framed corner" "$(identify -format '%[hex:p{0,0}]' diagram-with-borders.png)" "969696"
expect "unframed corner" "$(identify -format '%[hex:p{0,0}]' diagram-without-borders.png)" "FFFFFF"

# A second run overwrites both files with the same pictures.
cp diagram-with-borders.png first.png
echo stale > diagram-without-borders.png
"$root/bin/vantor" -self-test > /dev/null 2>&1
expect "second status" "$?" 0
cmp -s first.png diagram-with-borders.png || fail "the second run drew another picture"
expect "overwritten" "$(identify -format '%m %w %h' diagram-without-borders.png 2>&1)" "PNG 1001 1001"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "self-test run: passed"
