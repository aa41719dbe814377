#!/usr/bin/env bash
# Sanitizer and fuzz runs in build folders of their own over only the modules they test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage-time.sh
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/vantor-ccache}
# Units over a precompiled header are cached too.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
# Every include stays within the including target's links and layer, and every source file has a
# target (cmake/VkLayers.cmake).
echo "== scripts/check-includes.py"
vk_stage includes python3 scripts/check-includes.py "${VK_BUILD_DIR:-build}"
for check in scripts/tsan-check.sh scripts/asan-check.sh scripts/fuzz-php-parser.sh; do
  if [ -f "$check" ]; then
    echo "== $check"
    vk_stage "$(basename "$check" .sh)" bash "$check"
  fi
done
# The packed-store fuzzer runs for a fixed time on one core: beside it the import fuzz run of the
# built tool, whose cases are fixed in number, takes the other cores (at most VK_JOBS, default 4, runs
# at once, as alone). Its output follows; each stage runs in a shell of its own, so that its CPU
# figure holds only its own processes.
failed=""
gfs_pid=""
if [ -f scripts/fuzz-gfs.sh ]; then
  gfs_log=$(mktemp "${TMPDIR:-/tmp}/fuzz-gfs.XXXXXX")
  (vk_stage fuzz-gfs bash scripts/fuzz-gfs.sh) >"$gfs_log" 2>&1 &
  gfs_pid=$!
  trap 'kill "$gfs_pid" 2>/dev/null || true; rm -f "$gfs_log"' EXIT
fi
tool_jobs=$(($(nproc) - 1))
[ "$tool_jobs" -le "${VK_JOBS:-4}" ] || tool_jobs=${VK_JOBS:-4}
[ "$tool_jobs" -ge 1 ] || tool_jobs=1
if [ -f scripts/fuzz-import-road.sh ]; then
  echo "== scripts/fuzz-import-road.sh"
  (VK_JOBS="$tool_jobs" vk_stage fuzz-import-road bash scripts/fuzz-import-road.sh) || failed="$failed scripts/fuzz-import-road.sh"
fi
if [ -n "$gfs_pid" ]; then
  gfs_rc=0
  wait "$gfs_pid" || gfs_rc=$?
  echo "== scripts/fuzz-gfs.sh"
  cat "$gfs_log"
  trap 'rm -f "$gfs_log"' EXIT
  [ "$gfs_rc" = 0 ] || failed="$failed scripts/fuzz-gfs.sh"
fi
if [ -f scripts/fuzz-project-reader.sh ]; then
  echo "== scripts/fuzz-project-reader.sh"
  (vk_stage fuzz-project-reader bash scripts/fuzz-project-reader.sh) || failed="$failed scripts/fuzz-project-reader.sh"
fi
if [ -n "$failed" ]; then
  echo "extra-checks: failed:$failed" >&2
  exit 1
fi
