#!/usr/bin/env bash
# Installs what is needed, builds and runs the whole test suite: the sanitizer and fuzz
# checks first, the unit tests of every module last.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage-time.sh
# The four build folders take about 5 GB and the compiler cache up to 5 GB more; say so at the
# start, since a full disk otherwise shows only as a compiler's write error minutes later.
read -r free_kb mount < <(df -Pk . | awk 'NR == 2 { print $4, $6 }') || true
if [ -n "${free_kb:-}" ] && [ "$free_kb" -lt $((10 * 1024 * 1024)) ]; then
  echo "scripts/test.sh: warning: $((free_kb / 1024)) MB free on $mount;" \
    "the build folders and the compiler cache need up to 10 GB, a run on less may stop with" \
    "\"No space left on device\"" >&2
fi
# VK_SKIP_INSTALL=1 leaves the packages as they are (a machine that has them already).
if [ "${VK_SKIP_INSTALL:-0}" != "1" ]; then
  bash scripts/install-deps.sh
fi
# The C++ files the last change touches follow .clang-format.
bash scripts/format-check.sh
# The database logins of the connection tests arrive in a 0600 file outside the clone.
export VK_DB_ENV_FILE="${VK_DB_ENV_FILE:-${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}/.cache/vantor/test-db.env}"
if [ -x scripts/start-services.sh ]; then
  bash scripts/start-services.sh
fi
# Configuring runs on one core: the sanitizer folders are configured beside the main build
# (a failure there is left to their check, which configures again and shows why).
pre_configure=()
if [ -f scripts/extra-checks.sh ]; then
  (source scripts/tsan-env.sh && vk_stage tsan-configure vk_tsan_configure >/dev/null) &
  pre_configure+=($!)
  (source scripts/asan-env.sh && vk_stage asan-configure vk_asan_configure >/dev/null) &
  pre_configure+=($!)
  (source scripts/asan-env.sh && vk_stage ubsan-configure vk_ubsan_configure >/dev/null) &
  pre_configure+=($!)
fi
vk_stage build bash scripts/build.sh
for pid in "${pre_configure[@]}"; do
  wait "$pid" || true
done
if [ -f scripts/extra-checks.sh ]; then
  bash scripts/extra-checks.sh
fi
if [ -f "$VK_DB_ENV_FILE" ]; then
  set -a
  . "$VK_DB_ENV_FILE"
  set +a
fi
# The tests that mostly wait (label "waiting") run beside the others, which keep every core; their
# output follows the others'.
vk_ctest() {
  local dir="${VK_BUILD_DIR:-build}" log pid rc=0 waiting_rc=0
  log=$(mktemp "${TMPDIR:-/tmp}/ctest-waiting.XXXXXX")
  ctest --test-dir "$dir" -L '^waiting$' --output-on-failure -j"$(nproc)" >"$log" 2>&1 &
  pid=$!
  ctest --test-dir "$dir" -LE '^waiting$' --output-on-failure -j"$(nproc)" || rc=$?
  wait "$pid" || waiting_rc=$?
  echo "== the tests that mostly wait (label waiting), run beside the others"
  cat "$log"
  rm -f "$log"
  if [ "$rc" != 0 ] || [ "$waiting_rc" != 0 ]; then
    echo "scripts/test.sh: ctest failed: status $rc, the tests that mostly wait status $waiting_rc" >&2
    return 1
  fi
}
vk_stage ctest vk_ctest
