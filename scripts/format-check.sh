#!/usr/bin/env bash
# Checks that the C++ files a change touches follow .clang-format.
#
#   scripts/format-check.sh [BASE]    the change: everything since BASE (default: the merge base
#                                     with main, else the parent commit), uncommitted edits and
#                                     new files included
set -euo pipefail
cd "$(dirname "$0")/.."
base="${1:-}"
if [ -z "$base" ]; then
  base=$(git merge-base HEAD main 2>/dev/null || true)
  if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
    base=$(git rev-parse --verify -q HEAD^ || git hash-object -t tree /dev/null)
  fi
fi
git rev-parse --verify -q "$base^{tree}" >/dev/null || { echo "format-check: unknown base [$base]" >&2; exit 2; }
command -v clang-format >/dev/null || { echo "format-check: clang-format is not installed" >&2; exit 2; }

# Generated tables (.inc) keep the generator's layout and are not checked.
mapfile -t files < <( { git diff --name-only --diff-filter=ACMR "$base" --; git ls-files --others --exclude-standard; } \
  | grep -E '\.(cpp|cc|c|h|hpp)$' | sort -u)
bad=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
    bad+=("$f")
  fi
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "format-check: ${#bad[@]} of ${#files[@]} changed files differ from .clang-format:"
  printf '  %s\n' "${bad[@]}"
  echo "fix: clang-format -i ${bad[*]}"
  exit 1
fi
echo "format-check: ${#files[@]} changed files follow .clang-format"
