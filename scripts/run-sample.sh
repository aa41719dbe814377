#!/usr/bin/env bash
# Installs what is needed, builds and runs the furthest road that stands: the tool's version
# and then its help. Fails unless both end with status 0.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
./build/bin/vantor -version
./build/bin/vantor
