#!/usr/bin/env bash
# Tests of the layer check (configuring) and of the include check (scripts/check-includes.py)
# on the small tree of fixture/: each case adds one fault and expects the check to fail with a
# message naming the two targets and the file (and line, for an include); the plain tree passes.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/vk-layers-test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failed=0
passed=0

# expect <case> <stage: configure|includes|none> <text expected in that stage's output>...
# stage is where the case must fail; "none" means both stages pass.
expect() {
  local name="$1" stage="$2"
  shift 2
  local build="$work/$name" out="$work/$name.out" rc
  cmake -S "$here/fixture" -B "$build" -G Ninja -DVK_CMAKE_DIR="$root/cmake" -DFIXTURE_CASE="$name" >"$out" 2>&1
  rc=$?
  if [ "$stage" != configure ] && [ $rc -eq 0 ]; then
    python3 "$root/scripts/check-includes.py" "$build" >"$out" 2>&1
    rc=$?
  fi
  local ok=1
  if [ "$stage" = none ]; then
    [ $rc -eq 0 ] || ok=0
  else
    [ $rc -ne 0 ] || ok=0
  fi
  local text
  for text in "$@"; do
    grep -qF -- "$text" "$out" || { ok=0; echo "  missing: $text"; }
  done
  if [ $ok -eq 1 ]; then
    passed=$((passed + 1))
    echo "ok: $name"
  else
    failed=$((failed + 1))
    echo "FAILED: $name (status $rc, stage $stage)"
    sed 's/^/  | /' "$out"
  fi
}

expect plain none "every include within the links and the layers"
expect interfaceUp configure "low/CMakeLists.txt: low (layer 1) links high (layer 2, high)"
expect includeUnlinked includes \
  "cases/unlinked.cpp:2: low includes high/high.h of high (high, layer 2), which it does not link"
expect throughAllowed includes \
  "cases/throughMid.cpp:3: low includes high/high.h of high (high, layer 2), a higher layer than its own (1)"
expect testHelper includes "cases/helperUser.cpp:1: low includes low/tests/helper.h, a test helper"
expect noLayer configure "other (other/CMakeLists.txt) has no layer"
expect missingRow configure "VK_LAYER_TABLE names gone, which does not exist"
expect plannedExists configure "VK_LAYER_PLANNED names mid, which exists now"
# A link wrapped in generator expressions is a link all the same.
expect buildInterfaceUp configure "low/CMakeLists.txt: low (layer 1) links high (layer 2, high)"
expect nestedConditionUp configure "low/CMakeLists.txt: low (layer 1) links high (layer 2, high)"
# Two targets of one layer that link each other, one through an alias.
expect cycle configure "low/CMakeLists.txt: low -> mid -> low: targets of layer 1 link each other in a cycle"
# Includes in angle brackets, and relative to the including file, are found as the compiler finds them.
expect angleUnlinked includes \
  "cases/angle.cpp:1: low includes high/high.h of high (high, layer 2), which it does not link"
expect relativeUnlinked includes \
  "low/cases/relative.cpp:1: low includes ../../high/high.h of high (high, layer 2), which it does not link"
# A file of one folder that the target of another builds (a part of its own folder's target is
# the form: plain's lowPart).
expect foreignFile includes \
  "mid/cases/foreign.cpp:1: builds into low (low), the target of another folder (mid)"
# A header that no target lists, and the include of it.
expect unownedHeader includes "low/cases/stray.h:1: no target lists it as a source" \
  "low/cases/strayUser.cpp:1: includes low/cases/stray.h, a file no target lists"

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
