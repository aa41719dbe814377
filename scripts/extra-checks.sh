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
for check in scripts/tsan-check.sh scripts/asan-check.sh scripts/fuzz-gfs.sh scripts/fuzz-php-parser.sh \
  scripts/fuzz-project-reader.sh scripts/fuzz-import-road.sh; do
  if [ -f "$check" ]; then
    echo "== $check"
    vk_stage "$(basename "$check" .sh)" bash "$check"
  fi
done
