#!/usr/bin/env bash
# Fuzzes the PHP parser, the doc-block annotation grammar and the Java parser with libFuzzer (clang,
# AddressSanitizer) for a bounded time each, in the shared sanitizer build folder, building
# only the parser modules. Seeds: the checked-in PHP corpus, doc-block samples and Java sources.
#
#   scripts/fuzz-php-parser.sh [SECONDS]   (per target, default 60; VK_ASAN_BUILD_DIR overrides build-asan)
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/asan-env.sh
vk_fuzz_setup "$@"
ninja -j"${VK_JOBS:-3}" -C "$build" phpParserFuzzer docBlockFuzzer javaParserFuzzer

run() {
  local fuzzer="$1" seeds="$2"
  local corpus="$build/$fuzzer-corpus"
  mkdir -p "$corpus" "$build/$fuzzer-artifacts"
  cp -n "$seeds"/* "$corpus/"
  # A crash, a leak, a hang past the per-input time-out or a read outside the input fails.
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}" \
    "$build/vkLibraries/vkProgramParser2/fuzz/$fuzzer" "$corpus" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$build/$fuzzer-artifacts/" -print_final_stats=1
}
# With two cores or more the targets run side by side, each for its full time; their
# output is shown one after the other, and either failing fails the script.
if [ "$(nproc)" -ge 2 ]; then
  run phpParserFuzzer vkLibraries/vkProgramParser2/tests/data/corpus >"$build/phpParserFuzzer.log" 2>&1 &
  php_pid=$!
  run docBlockFuzzer vkLibraries/vkProgramParser2/fuzz/docblock-corpus >"$build/docBlockFuzzer.log" 2>&1 &
  doc_pid=$!
  run javaParserFuzzer vkLibraries/vkProgramParser2/tests/data/java >"$build/javaParserFuzzer.log" 2>&1 &
  java_pid=$!
  php_rc=0
  doc_rc=0
  java_rc=0
  wait "$php_pid" || php_rc=$?
  wait "$doc_pid" || doc_rc=$?
  wait "$java_pid" || java_rc=$?
  cat "$build/phpParserFuzzer.log" "$build/docBlockFuzzer.log" "$build/javaParserFuzzer.log"
  if [ "$php_rc" != 0 ] || [ "$doc_rc" != 0 ] || [ "$java_rc" != 0 ]; then
    echo "fuzz-php-parser: phpParserFuzzer status $php_rc, docBlockFuzzer status $doc_rc," \
      "javaParserFuzzer status $java_rc" >&2
    exit 1
  fi
else
  run phpParserFuzzer vkLibraries/vkProgramParser2/tests/data/corpus
  run docBlockFuzzer vkLibraries/vkProgramParser2/fuzz/docblock-corpus
  run javaParserFuzzer vkLibraries/vkProgramParser2/tests/data/java
fi
