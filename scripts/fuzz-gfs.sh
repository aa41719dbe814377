#!/usr/bin/env bash
# Fuzzes the packed file store loader with libFuzzer (clang, AddressSanitizer)
# for a bounded time, in a build folder of its own that builds only the modules
# the loader needs. Seeds: small stores written by the creator
# (vkLibraries/vkGfs/tests/fuzz-corpus); new inputs go to the build folder.
#
#   scripts/fuzz-gfs.sh [SECONDS]      (default 60; VK_ASAN_BUILD_DIR overrides build-asan)
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/asan-env.sh
vk_fuzz_setup "$@"
ninja ${VK_JOBS:+-j"$VK_JOBS"} -C "$build" gfsLoaderFuzzer

corpus="$build/gfs-corpus"
mkdir -p "$corpus" "$build/gfs-artifacts"
cp -n vkLibraries/vkGfs/tests/fuzz-corpus/* "$corpus/"

# A crash, a leak or a read outside the input ends the run with a non-zero status.
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}" \
  "$build/vkLibraries/vkGfs/fuzz/gfsLoaderFuzzer" "$corpus" \
  -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$build/gfs-artifacts/" -print_final_stats=1
