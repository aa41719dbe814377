#!/usr/bin/env bash
# Sanitizer and fuzz runs, each in a build folder of its own over only the modules it tests.
set -euo pipefail
cd "$(dirname "$0")/.."
for check in scripts/tsan-check.sh scripts/asan-check.sh scripts/fuzz-gfs.sh; do
  if [ -f "$check" ]; then
    echo "== $check"
    bash "$check"
  fi
done
