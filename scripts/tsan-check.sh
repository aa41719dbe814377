#!/usr/bin/env bash
# Builds the concurrency tests (and only what they link) with ThreadSanitizer in their own
# build folder and runs their tests (thread pools, task scheduler, message broker, zlib streams
# compressed in pieces on a pool, remote-service server loops and transports).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/tsan-env.sh
BUILD_DIR="$VK_TSAN_BUILD_DIR"
TESTS="vkParalelExecution vkMessageBroker vkCompression"
# The remote-service server side: loops, transports, shared-memory channels, agents and coordinator
# (the HTTP tests stand on an uninstrumented HTTP library and stay out).
REMOTE_SUITES="RemoteServiceContainer*:RemoteServerTransports*:TransportServer*:TransportDirect*:RemoteEndpoints*"
REMOTE_SUITES="$REMOTE_SUITES:TransportCron*:EchoService*:MaintenanceService*:RemoteMessageCenter*:TransportSharedMemory*"
REMOTE_SUITES="$REMOTE_SUITES:Infrastructure*"

vk_tsan_configure
targets=""
for t in $TESTS; do targets="$targets ${t}_tests"; done
ninja ${VK_JOBS:+-j"$VK_JOBS"} -C "$BUILD_DIR" $targets

regex="^($(echo $TESTS | tr ' ' '|'))\$"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1 exitcode=66 external_symbolizer_path=$VK_SYMBOLIZER}"
# ThreadSanitizer needs the classic address layout on kernels with a large mmap randomisation.
runner=()
if command -v setarch >/dev/null 2>&1 && setarch "$(uname -m)" -R true 2>/dev/null; then
  runner=(setarch "$(uname -m)" -R)
fi
# The tests mostly wait on each other's threads: they run beside the build of the remote-service
# suites, and those beside them once built; the output of each is shown after the runs.
tests_log="$BUILD_DIR/tsan-tests.log"
"${runner[@]}" ctest --test-dir "$BUILD_DIR" -R "$regex" --output-on-failure -j"${VK_JOBS:-$(nproc)}" \
  >"$tests_log" 2>&1 &
tests_pid=$!
remote_pid=""
trap 'kill $tests_pid $remote_pid 2>/dev/null || true' EXIT
build_rc=0
ninja ${VK_JOBS:+-j"$VK_JOBS"} -C "$BUILD_DIR" vkRemoteService_tests || build_rc=$?
remote_log="$BUILD_DIR/vkRemoteService-suites.log"
if [ "$build_rc" = 0 ]; then
  "${runner[@]}" "$BUILD_DIR/vkLibraries/vkRemoteService/vkRemoteService_tests" --gtest_filter="$REMOTE_SUITES" \
    >"$remote_log" 2>&1 &
  remote_pid=$!
fi
tests_rc=0
wait "$tests_pid" || tests_rc=$?
cat "$tests_log"
remote_rc=0
if [ -n "$remote_pid" ]; then
  wait "$remote_pid" || remote_rc=$?
  cat "$remote_log"
fi
trap - EXIT
if [ "$tests_rc" != 0 ]; then
  echo "tsan-check: ctest ($TESTS) failed with status $tests_rc; output above and in $tests_log" >&2
  exit 1
fi
if [ "$build_rc" != 0 ]; then
  echo "tsan-check: building vkRemoteService_tests failed with status $build_rc (output above)" >&2
  exit 1
fi
if [ "$remote_rc" != 0 ]; then
  echo "tsan-check: vkRemoteService_tests ($REMOTE_SUITES) failed with status $remote_rc;" \
    "output above and in $remote_log" >&2
  exit 1
fi
