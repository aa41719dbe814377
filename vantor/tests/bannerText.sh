#!/usr/bin/env bash
# The export banners say what made the diagram: the two pictures the build drew, and the corner of
# a PNG and of a PDF export (rendered by pdftoppm), read back by Tesseract's OCR, name "Vantor" and
# "Maroka" in turn as the run counter alternates them.
# Usage: bannerText.sh VANTOR VANTOR_GFS SOURCE_DIR BANNER_DIR
set -uo pipefail
vantor=$1
data=$2
source=$3
banners=$4
. "$(dirname "$0")/toolRun.sh"
# read_text IMAGE: the words Tesseract reads in IMAGE, drawn four times as large, in grey, negated
# (the banners' light letters on a dark ground become dark ones on light).
read_text() {
    convert "$1" -resize 400% -colorspace Gray -negate "$1.big.png" || fail "enlarging $1"
    tesseract "$1.big.png" - --psm 6 2>/dev/null | tr -s ' \n' ' '
}
for name in Vantor Maroka; do
    picture="$banners/modelBanner$name.png"
    size=$(identify -format '%m %w %h' "$picture" 2>&1)
    [ "$size" = "PNG 200 50" ] || fail "$picture: [$size], not a 200 x 50 PNG picture"
    # Real text is antialiased: edge pixels between ground and letters.
    colours=$(convert "$picture" -format '%k' info: 2>&1)
    [ "${colours:-0}" -gt 8 ] || fail "$picture has $colours colours: no antialiased text"
    text=$(read_text "$picture")
    [[ "$text" == *"$name"* ]] || fail "$picture reads [$text], not $name"
done

cd "$root/work" || exit 1
shop="$source/samples/shop/shop.maroka"
# banner IMAGE SCALE MARGIN: the banner's rectangle, 2 units inside its edges, of an export drawn at
# SCALE/100 pixels a unit whose banner ends MARGIN units before the image's right and lower edges.
banner() {
    local width height
    read -r width height < <(identify -format '%w %h' "$1")
    local left=$((width - (($3 + 200) * $2 + 50) / 100)) top=$((height - (($3 + 50) * $2 + 50) / 100))
    local inset=$(((2 * $2 + 50) / 100))
    convert "$1" -crop "$(((196 * $2) / 100))x$(((46 * $2) / 100))+$((left + inset))+$((top + inset))" +repage \
        "$1.banner.png" || fail "cropping $1"
    echo "$1.banner.png"
}
seen=""
for round in 1 2; do
    run output -open-project "$shop" -export-image "shop$round.png"
    [ "$status" -eq 0 ] || fail "png export $round: status $status: $output"
    # The image is the model plus one pixel; the banner ends 10 units inside the model's corner.
    seen+=" $(read_text "$(banner "shop$round.png" 100 11)")"
    run output -open-project "$shop" -export-image "shop$round.pdf"
    [ "$status" -eq 0 ] || fail "pdf export $round: status $status: $output"
    pdftoppm -r 216 -png -singlefile "shop$round.pdf" "page$round" || fail "pdftoppm of shop$round.pdf"
    # The page has a margin of 20 units; 216 dpi are 2.83 pixels a unit (three units a millimetre).
    seen+=" $(read_text "$(banner "page$round.png" 283 30)")"
done
for name in Vantor Maroka; do
    count=$(grep -o "$name" <<<"$seen" | wc -l)
    [ "$count" -eq 2 ] || fail "the banner $name was read $count times, not twice, in four exports: [$seen]"
done
[ "$failures" -eq 0 ] && echo "PASS: the banners name Vantor and Maroka in turn"
exit $((failures > 0))
