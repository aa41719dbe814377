#!/usr/bin/env bash
# Installs what is needed, builds and runs the main road on the bundled sample: the tool's
# version, its help, the self-test, and the sample project exported to PNG and PDF; the images
# land in out/ and are checked with ImageMagick and poppler.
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
./build/bin/vantor -open-project samples/shop/shop.maroka -export-image out/shop.png
./build/bin/vantor -open-project samples/shop/shop.maroka -export-image out/shop.pdf
identify -ping -format '%f: %m %w x %h\n' out/shop.png
pdfinfo out/shop.pdf
