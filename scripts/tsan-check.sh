#!/usr/bin/env bash
# Builds the concurrency tests (and only what they link) with ThreadSanitizer in their own
# build folder and runs their tests (thread pools, task scheduler, message broker, remote-service server loops and transports).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/tsan-env.sh
BUILD_DIR="$VK_TSAN_BUILD_DIR"
TESTS="vkParalelExecution vkMessageBroker"
# The remote-service server side: loops, transports, shared-memory channels, agents and coordinator
# (the HTTP tests stand on an uninstrumented HTTP library and stay out).
REMOTE_SUITES="RemoteServiceContainer*:RemoteServerTransports*:TransportServer*:TransportDirect*:RemoteEndpoints*"
REMOTE_SUITES="$REMOTE_SUITES:TransportCron*:EchoService*:MaintenanceService*:RemoteMessageCenter*:TransportSharedMemory*"
REMOTE_SUITES="$REMOTE_SUITES:Infrastructure*"

vk_tsan_configure
targets=""
for t in $TESTS; do targets="$targets ${t}_tests"; done
ninja ${VK_JOBS:+-j"$VK_JOBS"} -C "$BUILD_DIR" $targets vkRemoteService_tests

regex="^($(echo $TESTS | tr ' ' '|'))\$"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1 exitcode=66 external_symbolizer_path=$VK_SYMBOLIZER}"
# ThreadSanitizer needs the classic address layout on kernels with a large mmap randomisation.
runner=()
if command -v setarch >/dev/null 2>&1 && setarch "$(uname -m)" -R true 2>/dev/null; then
  runner=(setarch "$(uname -m)" -R)
fi
"${runner[@]}" ctest --test-dir "$BUILD_DIR" -R "$regex" --output-on-failure
"${runner[@]}" "$BUILD_DIR/vkLibraries/vkRemoteService/vkRemoteService_tests" --gtest_filter="$REMOTE_SUITES"
