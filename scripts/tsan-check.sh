#!/usr/bin/env bash
# Builds the concurrency tests (and only what they link) with ThreadSanitizer in their own
# build folder and runs their tests (thread pools, task scheduler, message broker).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${VK_TSAN_BUILD_DIR:-build-tsan}"
TESTS="vkParalelExecution vkMessageBroker"

# -O1 with line tables: enough for the race reports, much cheaper to build than -O2 -g.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
      -DVK_SANITIZE=thread
targets=""
for t in $TESTS; do targets="$targets ${t}_tests"; done
ninja -C "$BUILD_DIR" $targets

regex="^($(echo $TESTS | tr ' ' '|'))\$"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1 exitcode=66}"
# ThreadSanitizer needs the classic address layout on kernels with a large mmap randomisation.
runner=()
if command -v setarch >/dev/null 2>&1 && setarch "$(uname -m)" -R true 2>/dev/null; then
  runner=(setarch "$(uname -m)" -R)
fi
"${runner[@]}" ctest --test-dir "$BUILD_DIR" -R "$regex" --output-on-failure
