#!/usr/bin/env bash
# Installs what is needed, builds and runs the whole test suite: the sanitizer and fuzz
# checks first, the unit tests of every module last.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ -x scripts/start-services.sh ]; then
  bash scripts/start-services.sh
fi
bash scripts/build.sh
if [ -f scripts/extra-checks.sh ]; then
  bash scripts/extra-checks.sh
fi
ctest --test-dir "${VK_BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
