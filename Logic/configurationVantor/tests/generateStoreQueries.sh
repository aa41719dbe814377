#!/usr/bin/env bash
# generateStoreQueries over hand-made record files: texts sorted bytewise by key, a repeated record
# kept once, and each broken input refused with one error line that names it, no source written.
#
#   generateStoreQueries.sh GENERATE_STORE_QUERIES
set -uo pipefail
tool=$1
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

record() { printf '%d %d\n%s%s\n' "${#1}" "${#2}" "$1" "$2"; }
{ record '<b>' 'SELECT 2;'; record '<a>' $'SELECT\n  1;'; } >"$work/one"
{ record '<b>' 'SELECT 2;'; record '<B"?\>' 'SELECT "?";'; } >"$work/two"
if ! "$tool" "$work/out.cpp" "$work/one" "$work/two" 2>"$work/err"; then
  fail "sound records refused: $(cat "$work/err")"
fi
keys="$(grep -o '^    {"[^"]*' "$work/out.cpp" | cut -c7-)"
[ "$keys" = $'<B\\\n<a>\n<b>' ] || fail "keys not sorted once each: $keys"
grep -q 'InstallStoreQueryTexts(kTexts' "$work/out.cpp" || fail "the texts are not installed"
grep -q '"SELECT\\n"' "$work/out.cpp" || fail "a text's line break is not kept: $(cat "$work/out.cpp")"

# Script digests: sorted, each once, installed.
printf 'ff00000000000001\n0a00000000000002\nff00000000000001\n' >"$work/scripts"
if ! "$tool" "$work/scripts.cpp" --scripts "$work/scripts" "$work/one" 2>"$work/err"; then
  fail "sound script digests refused: $(cat "$work/err")"
fi
digests="$(grep -o '^    0x[0-9a-f]*ull' "$work/scripts.cpp" | tr -d ' ')"
[ "$digests" = $'0x0a00000000000002ull\n0xff00000000000001ull' ] || fail "digests not sorted once each: $digests"
grep -q 'CheckedScripts::Install(kCheckedScripts' "$work/scripts.cpp" || fail "the digests are not installed"

# name, expected error, record files
check_refused() {
  local name=$1 expected=$2
  shift 2
  rm -f "$work/refused.cpp"
  "$tool" "$work/refused.cpp" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  [ "$status" -eq 1 ] || fail "$name: status $status"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name: not one error line: $(cat "$work/err")"
  grep -qF "$expected" "$work/err" || fail "$name: [$(cat "$work/err")] lacks [$expected]"
  [ ! -e "$work/refused.cpp" ] || fail "$name: a source was written"
}
{ record '<a>' 'SELECT 1;'; record '<a>' 'SELECT 2;'; } >"$work/conflict"
check_refused "a key with two texts" "[$work/conflict]: record 2 gives the key [<a>] a second text" "$work/conflict"
{ record '<a>' 'SELECT 1;'; printf '3 9\n<b>SELECT'; } >"$work/short"
check_refused "a record cut short" "[$work/short]: record 2 is cut short or malformed" "$work/short"
printf 'x y\n' >"$work/garbage"
check_refused "a malformed header" "[$work/garbage]: record 1 is cut short or malformed" "$work/garbage"
: >"$work/empty"
check_refused "no record" "Error: no query was recorded" "$work/empty"
check_refused "a missing file" "Error: can't read [$work/missing]" "$work/one" "$work/missing"
printf 'ff00000000000001\nnot a digest\n' >"$work/badScripts"
check_refused "a line that is no digest" "[$work/badScripts]: line 2 is not a digest" --scripts "$work/badScripts" \
  "$work/one"

[ "$failures" -eq 0 ] && echo "generateStoreQueries: sorted, kept once, 6 broken inputs refused"
exit "$((failures > 0))"
