#!/usr/bin/env bash
# Installs what is needed, builds and runs the furthest road that stands: the tool's version,
# its help and the self-test, whose two diagrams land in out/ and are checked with ImageMagick.
# Fails unless every step ends with status 0.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
./build/bin/vantor -version
./build/bin/vantor
mkdir -p out
(cd out && ../build/bin/vantor -self-test)
identify -ping -format '%f: %m %w x %h\n' out/diagram-with-borders.png out/diagram-without-borders.png
