#!/usr/bin/env bash
# Checks that C++ files follow .clang-format.
#
#   scripts/format-check.sh           every C++ file of the tree (tracked, and new ones not ignored)
#   scripts/format-check.sh BASE      the change: everything since BASE, uncommitted edits and new
#                                     files included
set -euo pipefail
cd "$(dirname "$0")/.."
base="${1:-}"
command -v clang-format >/dev/null || { echo "format-check: clang-format is not installed" >&2; exit 2; }
if [ -n "$base" ]; then
  git rev-parse --verify -q "$base^{tree}" >/dev/null || { echo "format-check: unknown base [$base]" >&2; exit 2; }
  what="changed files"
  listed() { git diff --name-only --diff-filter=ACMR "$base" --; git ls-files --others --exclude-standard; }
else
  what="C++ files of the tree"
  listed() { git ls-files; git ls-files --others --exclude-standard; }
fi

# Generated tables (.inc) keep the generator's layout and are not checked, nor the third-party
# sources copied in as test data.
mapfile -t files < <(listed | grep -E '\.(cpp|cc|c|h|hpp)$' | grep -v '^vantor/data/tests/corpus/' | sort -u)
existing=()
for f in "${files[@]}"; do
  [ -f "$f" ] && existing+=("$f")
done
bad=()
# A group of files in one run (one start of clang-format costs more than checking a file); a group
# that fails is checked file by file, which names the files.
if [ ${#existing[@]} -gt 0 ]; then
  mapfile -t bad < <(printf '%s\0' "${existing[@]}" |
    xargs -0 -P "$(nproc)" -n 40 sh -c 'clang-format --dry-run --Werror "$@" >/dev/null 2>&1 && exit 0
      for f; do clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh |
    sort)
fi
if [ ${#bad[@]} -gt 0 ]; then
  echo "format-check: ${#bad[@]} of ${#existing[@]} $what differ from .clang-format:"
  printf '  %s\n' "${bad[@]}"
  echo "fix: clang-format -i ${bad[*]}"
  exit 1
fi
echo "format-check: ${#existing[@]} $what follow .clang-format"
