#!/usr/bin/env bash
# Checks the leak check itself, with the settings scripts/asan-check.sh runs the tests with:
# a leak that no suppression lists fails and is reported with its function name; the
# suppression list matches by function name when stacks are symbolized and by module name
# when they are not (a machine without llvm-symbolizer).
#
#   scripts/asan-selftest.sh DIR      (DIR: where the probe is built)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitizer-symbolizer.sh
dir=${1:?usage: asan-selftest.sh DIR}
mkdir -p "$dir/leak-probe"
out="$dir/leak-probe"
clang++ -fsanitize=address -g -O0 -fPIC -shared scripts/leak-probe/leakLibrary.cpp -o "$out/libqoffscreen.so"
clang++ -fsanitize=address -g -O0 scripts/leak-probe/leakProbe.cpp -L"$out" -lqoffscreen \
  -Wl,-rpath,"$out" -o "$out/leakProbe"

suppressions="$PWD/scripts/lsan-suppressions.txt"
base_asan="detect_leaks=1:abort_on_error=0:halt_on_error=1:fast_unwind_on_malloc=0"
failures=0

# run NAME EXPECT(fail|pass) SUPPRESSIONS SYMBOLIZE PROBE_ARG [PATTERN]
run() {
  local name=$1 expect=$2 supp=$3 symbolize=$4 arg=$5 pattern=${6:-}
  local status=0 log="$out/$name.log"
  ASAN_OPTIONS="$base_asan:symbolize=$symbolize" LSAN_OPTIONS="suppressions=$supp" \
    "$out/leakProbe" $arg >"$log" 2>&1 || status=$?
  local ok=1
  if [ "$expect" = fail ] && [ "$status" -eq 0 ]; then ok=0; fi
  if [ "$expect" = pass ] && [ "$status" -ne 0 ]; then ok=0; fi
  if [ -n "$pattern" ] && ! grep -q -- "$pattern" "$log"; then ok=0; fi
  if [ "$ok" = 1 ]; then
    echo "asan-selftest: $name: ok (status $status)"
  else
    echo "asan-selftest: $name: FAILED (status $status, expected to $expect${pattern:+, naming $pattern})"
    sed -n '1,40p' "$log"
    failures=$((failures + 1))
  fi
}

listed="$out/listed.supp"
{ cat "$suppressions"; echo "leak:LeakProbeUnlisted"; } >"$listed"
without_module_rule="$out/without-module-rule.supp"
grep -v '^leak:libqoffscreen\.so$' "$suppressions" >"$without_module_rule"

run unlisted-leak-fails fail "$suppressions" 1 "" LeakProbeUnlisted
run leak-listed-by-function-passes pass "$listed" 1 ""
run module-rule-without-symbols-passes pass "$suppressions" 0 library
run module-leak-unlisted-fails fail "$without_module_rule" 0 library

if [ "$failures" -ne 0 ]; then
  echo "asan-selftest: $failures case(s) failed: the leak check would judge reports wrongly" >&2
  exit 1
fi
