#!/usr/bin/env bash
# The main road as a user runs it: `vantor -open-project samples/shop/shop.maroka -export-image OUT`
# with a copy of the built tool and its shipped data file, checked with ImageMagick and poppler
# (sizes, formats and chosen pixels, never golden files), and the bad copies of the sample, each
# ending with one error line that names the broken file.
# Usage: exportRoad.sh VANTOR VANTOR_GFS SOURCE_DIR BANNER_DIR (the banners the build drew)
set -uo pipefail
vantor=$1
data=$2
source=$3
sample="$source/samples/shop"
banners=$4
. "$(dirname "$0")/toolRun.sh"
# The settings a run writes are the user's.
ini="$XDG_CONFIG_HOME/Tribolt s.r.o./Vantor/vantor.ini"
# pixel IMAGE X Y: the pixel's hex colour; an identify failure is a failure.
pixel() {
    local value
    value=$(identify -format "%[hex:p{$2,$3}]" "$1" 2>&1)
    if [ $? -ne 0 ]; then
        fail "identify of $1 at $2,$3: $value"
        value=error
    fi
    echo "${value:0:6}"
}
run_count() {
    python3 -c '
import configparser, sys
parser = configparser.ConfigParser()
parser.read(sys.argv[1])
print(parser.get("cfg", "runCount", fallback="0"))' "$ini"
}
# The names of the sample's entities and fields, from the project file and its module file.
names() { # names ELEMENT
    for file in "$sample/shop.maroka" "$sample/catalog.module.xml"; do
        xmllint --xpath "//$1/@name" "$file" | sed 's/ name="\([^"]*\)"/\1\n/g' | grep -v '^$'
        [ "${PIPESTATUS[0]}" -eq 0 ] || fail "xmllint of $file"
    done
}
captions() { # the captions of the sample's relations, one a line
    for file in "$sample/shop.maroka" "$sample/catalog.module.xml"; do
        xmllint --xpath "//association/@caption" "$file" | sed 's/ caption="\([^"]*\)"/\1\n/g' | grep -v '^$'
        [ "${PIPESTATUS[0]}" -eq 0 ] || fail "xmllint of $file"
    done
}
entities=$(names entity)
fields=$(names field)
relationCaptions=$(captions)
expect "entities of the sample" "$(echo "$entities" | wc -l)" 6
expect "fields of the sample" "$(echo "$fields" | wc -l)" 27
expect "relation captions of the sample" "$(echo "$relationCaptions" | wc -l)" 5

# Banner pixels at offsets inside the banner, its place the model's lower-right corner 10 pixels
# inside: the image is the model plus one pixel, so that corner is (width - 11, height - 11).
read -r bannerWidth bannerHeight < <(identify -format '%w %h' "$banners/modelBannerVantor.png")
offsets="3,3 20,10 60,25 120,20 150,40 196,46"
# pixels IMAGE LEFT TOP: the hex colours at LEFT+x, TOP+y of every offset, one identify call.
pixels() {
    local format="" offset
    for offset in $offsets; do format+="%[hex:p{$(($2 + ${offset%,*})),$(($3 + ${offset#*,}))}] "; done
    identify -format "$format" "$1" || fail "identify of $1"
}
banner_matches() { # banner_matches IMAGE BANNER_FILE: succeeds when the banner's pixels are there
    local width height
    read -r width height < <(identify -format '%w %h' "$1")
    [ "$(pixels "$1" $((width - 1 - 10 - bannerWidth)) $((height - 1 - 10 - bannerHeight)))" = \
        "$(pixels "$2" 0 0)" ]
}

cd "$root/work" || exit 1
shop="$sample/shop.maroka"

# ---- PNG: the model's size plus one, framed, with the banner of the run ----
before=$(run_count)
run output -open-project "$shop" -export-image shop.png
expect "png status" "$status" 0
case "$output" in
*"Opening project [$shop]"*"Generating model diagram..."*"Creating image from model diagram. [shop.png]"*) ;;
*) fail "png output lacks the progress lines: $output" ;;
esac
case "$output" in *Error:*) fail "png run reported an error: $output" ;; esac
png=$(identify -format '%m %w %h' shop.png 2>&1)
expect "png identify status" "$?" 0
read -r format width height <<<"$png"
expect "png format" "$format" PNG
# The frame lies on the model's edges, so on the image's first and last rows and columns.
for corner in "0 0" "$((width - 1)) 0" "0 $((height - 1))" "$((width - 1)) $((height - 1))"; do
    expect "png frame at $corner" "$(pixel shop.png $corner)" 969696
done
[ "$width" -gt $((bannerWidth + 20)) ] && [ "$height" -gt $((bannerHeight + 100)) ] ||
    fail "png of $width x $height is too small for the sample"
expect "runCount after one run" "$(run_count)" $((before + 1))
if [ $((before % 2)) -eq 0 ]; then first=modelBannerVantor second=modelBannerMaroka; else first=modelBannerMaroka second=modelBannerVantor; fi
banner_matches shop.png "$banners/$first.png" || fail "the first run's image lacks the banner $first"
banner_matches shop.png "$banners/$second.png" && fail "the first run's image shows the banner $second"

# ---- the next run has the other banner; JPEG of the same size ----
run output -open-project "$shop" -export-image second.png
expect "second png status" "$status" 0
banner_matches second.png "$banners/$second.png" || fail "the next run's image lacks the banner $second"
expect "runCount after two runs" "$(run_count)" $((before + 2))
run output -open-project "$shop" -export-image shop.jpg
expect "jpg status" "$status" 0
expect "jpg identify" "$(identify -format '%m %w %h' shop.jpg 2>&1)" "JPEG $width $height"
expect "runCount after three runs" "$(run_count)" $((before + 3))

# ---- PDF (extension in capitals): one page of the model's size at three units a millimetre ----
run output -open-project "$shop" -export-image shop.PDF
expect "pdf status" "$status" 0
info=$(pdfinfo shop.PDF 2>&1)
expect "pdfinfo status" "$?" 0
expect "pdf pages" "$(echo "$info" | sed -n 's/^Pages: *//p')" 1
read -r pageWidth pageHeight < <(echo "$info" | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p')
python3 - "$width" "$height" "$pageWidth" "$pageHeight" <<'EOF' || fail "pdf page $pageWidth x $pageHeight pt for an image of $width x $height"
import sys
w, h, pw, ph = (float(v) for v in sys.argv[1:])
points = lambda pixels: (pixels - 1 + 40) / 3 / 25.4 * 72
sys.exit(0 if abs(points(w) - pw) <= 1 and abs(points(h) - ph) <= 1 else 1)
EOF
text=$(pdftotext shop.PDF - 2>&1)
expect "pdftotext status" "$?" 0
for name in $entities $fields; do
    grep -qw -- "$name" <<<"$text" || fail "pdftotext lacks [$name]"
done
for word in $relationCaptions; do
    grep -qw -- "$word" <<<"$text" || fail "pdftotext lacks [$word] of the relation captions"
done
fonts=$(pdffonts shop.PDF 2>&1)
expect "pdffonts status" "$?" 0
grep -Eq '^([A-Z]{6}\+)?LiberationSans .* yes ' <<<"$fonts" ||
    fail "Liberation Sans is not embedded: $fonts"
# Each entity's header strip is D2D2D2 beside its name, where pdftotext places the name.
pdftoppm -r 72 -png -singlefile shop.PDF page
expect "pdftoppm status" "$?" 0
pdftotext -bbox shop.PDF words.html
expect "pdftotext -bbox status" "$?" 0
for name in $entities; do
    found=no
    while read -r x y; do
        [ "$(pixel page.png "$x" "$y")" = D2D2D2 ] && found=yes
    done < <(python3 -c '
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
for m in re.finditer(r"<word xMin=\"([\d.]+)\" yMin=\"([\d.]+)\" xMax=\"([\d.]+)\" yMax=\"([\d.]+)\">([^<]*)</word>", text):
    if m.group(5) == sys.argv[2]:
        print(int(float(m.group(3))) + 3, int((float(m.group(2)) + float(m.group(4))) / 2))' words.html "$name")
    expect "header strip of $name" "$found" yes
done

# ---- the frame: white corner without it ----
run output -open-project "$shop" -export-image plain.png -without-border
expect "without-border status" "$status" 0
expect "without-border corner" "$(pixel plain.png 0 0)" FFFFFF
expect "with border corner" "$(pixel shop.png 0 0)" 969696

# ---- fixed line colours: the pixels around each relation caption that the coloured export draws
# in a palette colour are 969696 with -fixed-line-colors (both documents rendered at 72 dpi without
# smoothing, so pixels are the points where pdftotext places the captions) ----
run output -open-project "$shop" -export-image varied.pdf
expect "varied pdf status" "$status" 0
run output -open-project "$shop" -export-image fixed.pdf -fixed-line-colors
expect "fixed pdf status" "$status" 0
for document in varied fixed; do
    pdftoppm -r 72 -aa no -aaVector no -png -singlefile $document.pdf $document
    expect "pdftoppm of $document" "$?" 0
done
pdftotext -bbox fixed.pdf fixed.html
expect "pdftotext -bbox of fixed" "$?" 0
mapfile -t captionList <<<"$relationCaptions"
lines=$(python3 "$source/vantor/tests/relationLinePixels.py" varied.png fixed.png fixed.html "${captionList[@]}")
expect "line pixel check status" "$?" 0
while IFS='|' read -r caption found grey; do
    [ "$found" -ge 20 ] || fail "too few coloured line pixels around [$caption]: $found"
    expect "fixed line pixels around [$caption]" "$grey" "$found"
done <<<"$lines"
expect "relations checked" "$(wc -l <<<"$lines")" 5

# ---- outputs that cannot be written: an error, status 1, no file; an existing file stays ----
for out in missing/shop.png noextension; do
    run output -open-project "$shop" -export-image "$out"
    expect "$out status" "$status" 1
    expect "$out error lines" "$(grep -c '^Error: ' <<<"$output")" 1
    grep -q "^Error: .*$out" <<<"$output" || fail "$out: the error does not name the path: $output"
    [ -e "$out" ] && fail "$out was written"
done

# A link to a pipe nobody reads (as to a device such as /dev/full): the write fails and says so, and
# the pipe stays a pipe.
mkfifo pipe && ln -s pipe pipe.png || fail "mkfifo"
run output -open-project "$shop" -export-image pipe.png
expect "pipe status" "$status" 1
grep -q "^Error: .*pipe.png" <<<"$output" || fail "pipe: the error does not name the path: $output"
[ -p pipe ] || fail "the pipe behind pipe.png was replaced"

# ---- accented names, a module without entities and a project without modules ----
cat >accents.maroka <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<maroka version="1.1.3.1584" orm="Doctrine2" name="Accents">
  <module name="Ökonomie" namespace="\Ökonomie">
    <entity name="Straße">
      <field name="größe" type="integer" primary="true" required="true"/>
      <field name="prix_€" type="decimal"/>
    </entity>
    <entity name="Kündigung">
      <field name="id" type="integer" primary="true" required="true"/>
      <field name="straßeId" type="integer"/>
    </entity>
    <association from="Kündigung" to="Straße" caption="gilt für" many-owner="true">
      <association-field from="straßeId" to="größe"/>
    </association>
    <comment caption="Ärger über Übergrößen" description="Beschreibung"/>
  </module>
  <module name="Leer" namespace="\Leer"/>
</maroka>
EOF
printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' '<maroka version="1.1.3.1584" orm="Doctrine2" name="Empty"/>' >empty.maroka
run output -open-project accents.maroka -export-image accents.pdf
expect "accents pdf status" "$status" 0
text=$(pdftotext accents.pdf - 2>&1)
expect "accents pdftotext status" "$?" 0
# Each text once: nothing lost, nothing drawn twice.
for phrase in "Ökonomie [\\Ökonomie]" "Leer [\\Leer]" Straße Kündigung "größe : integer" "prix_€ : decimal" \
    "straßeId : integer" "gilt für" "Ärger über Übergrößen"; do
    expect "times [$phrase] is in the accents pdf" "$(grep -cF -- "$phrase" <<<"$text")" 1
done
for format in png jpg; do
    run output -open-project empty.maroka -export-image empty.$format
    expect "empty project $format status" "$status" 0
    read -r kind emptyWidth emptyHeight < <(identify -format '%m %w %h' empty.$format)
    expect "empty project $format kind" "$kind" "$([ $format = png ] && echo PNG || echo JPEG)"
    # The frame and the banner only, on white.
    [ "$emptyWidth" -ge "$bannerWidth" ] && [ "$emptyWidth" -le $((bannerWidth + 100)) ] &&
        [ "$emptyHeight" -ge "$bannerHeight" ] && [ "$emptyHeight" -le $((bannerHeight + 150)) ] ||
        fail "empty project $format of $emptyWidth x $emptyHeight"
    python3 - empty.$format <<'EOF' || fail "empty project $format is not white above the banner"
import subprocess, sys
# Mean of the top half's inner pixels: white, not black or transparent.
out = subprocess.run(["convert", sys.argv[1], "-alpha", "off", "-crop", "90%x45%+5+5", "-format", "%[fx:minima.r] %[fx:mean]", "info:"],
                     capture_output=True, text=True, check=True).stdout.split()
sys.exit(0 if float(out[1]) > 0.97 and float(out[0]) > 0.5 else 1)
EOF
done

# ---- a caption and a line's middle point stored far beyond the boxes: the page grows to hold them ----
cat >far.maroka <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<maroka version="1.1.3.1584" orm="Doctrine2" name="Far">
  <module name="Main" namespace="\App">
    <entity name="Customer">
      <field name="id" type="integer" primary="true" required="true"/>
    </entity>
    <entity name="Order">
      <field name="id" type="integer" primary="true" required="true"/>
      <field name="customerId" type="integer"/>
      <field name="previousId" type="integer"/>
    </entity>
    <association from="Order" to="Customer" caption="placed far away" uuid="u-placed">
      <association-field from="customerId" to="id"/>
    </association>
    <association from="Order" to="Order" uuid="u-previous">
      <association-field from="previousId" to="id"/>
    </association>
  </module>
  <visual-data>
    <association uuid="u-placed" caption1-position-x="1500" caption1-position-y="1200"/>
    <association uuid="u-previous" center-position-x="0" center-position-y="-900"/>
  </visual-data>
</maroka>
EOF
run output -open-project far.maroka -export-image far.pdf
expect "far pdf status" "$status" 0
# Every word and every drawn shape lies on the page; the caption is there once, the line runs up 900.
/usr/bin/python3 - far.pdf <<'EOF' || fail "far.pdf does not hold its caption and lines"
import sys
import fitz
with fitz.open(sys.argv[1]) as document:
    page = document[0]
    words = page.get_text("words")
    shapes = [drawing["rect"] for drawing in page.get_drawings()]
    off = [r for r in shapes + [fitz.Rect(w[:4]) for w in words] if not page.rect.contains(r)]
    caption = page.get_text().split().count("placed")
    tall = max(r.height for r in shapes if r.width < 50)
    print("page", page.rect, "off the page", off[:3], "caption", caption, "tallest narrow shape", tall)
    sys.exit(0 if not off and caption == 1 and tall > 900 * 0.75 else 1)
EOF
run output -open-project far.maroka -export-image far.png
expect "far png status" "$status" 0
read -r farWidth farHeight < <(identify -format '%w %h' far.png)
# The caption stands about 1,500 right of and 1,200 below its line, above the banner in the corner.
[ "$farWidth" -gt 1500 ] && [ "$farHeight" -gt 2100 ] || fail "far png of $farWidth x $farHeight"
dark=$(convert far.png -crop "$((farWidth - 901))x$((farHeight - 900 - 12 - bannerHeight))+900+900" \
    -format '%[fx:minima.r]' info: 2>&1)
/usr/bin/python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) < 0.5 else 1)' "$dark" ||
    fail "far png: no caption right of and below the boxes ($dark)"
banner_matches far.png "$banners/modelBannerVantor.png" || banner_matches far.png "$banners/modelBannerMaroka.png" ||
    fail "far png: no banner in the lower-right corner"

# ---- bad copies of the sample ----
bad="$root/bad"
copy() { # copy CASE: a fresh copy of the sample in $bad/CASE/project
    mkdir -p "$bad/$1/project" && cp "$sample/shop.maroka" "$sample/catalog.module.xml" "$bad/$1/project/" ||
        fail "copy of the sample for $1"
}
copy not-xml
head -c 700 "$sample/shop.maroka" >"$bad/not-xml/project/shop.maroka"
copy root-foo
sed -i 's/^<maroka /<foo /; s#^</maroka>#</foo>#' "$bad/root-foo/project/shop.maroka"
copy missing-module
rm "$bad/missing-module/project/catalog.module.xml"
copy outside
sed -i 's#storage-path="catalog.module.xml"#storage-path="../outside.xml"#' "$bad/outside/project/shop.maroka"
cp "$sample/catalog.module.xml" "$bad/outside/outside.xml"
copy region-child
sed -i 's#^  </module>#  </module>\n  <region caption="Loose"/>#' "$bad/region-child/project/catalog.module.xml"
copy unknown-orm
sed -i 's/ orm="Doctrine2" name="Shop"/ orm="Hibernate" name="Shop"/' "$bad/unknown-orm/project/shop.maroka"
regionLine=$(grep -n '<region caption="Loose"/>' "$bad/region-child/project/catalog.module.xml" | cut -d: -f1)
notXmlLine=$(head -c 700 "$sample/shop.maroka" | wc -l)
moduleLine=$(grep -n '<external-module ' "$sample/shop.maroka" | cut -d: -f1)
# case | the file the error names after the message | its line ("" when none) | text in the message
cases="not-xml|project/shop.maroka|$((notXmlLine + 1))|structured error handler
root-foo|project/shop.maroka|2|Invalid element [foo]
missing-module|project/shop.maroka|$moduleLine|Can't find external module [$bad/missing-module/project/catalog.module.xml]
outside|project/shop.maroka|$moduleLine|External module [../outside.xml]
region-child|project/catalog.module.xml|$regionLine|Unknown element [region]
unknown-orm|project/shop.maroka||Unknown ORM type.Orm type [Hibernate] doesn't exists"
echo stale >kept.png
while IFS='|' read -r name file line message; do
    project="$bad/$name/project/shop.maroka"
    [ -n "$line" ] && location="($bad/$name/$file:$line)" || location="($bad/$name/$file)"
    run output -open-project "$project" -export-image "$bad/$name/out.png"
    expect "$name status" "$status" 1
    errors=$(grep '^Error: ' <<<"$output")
    expect "$name error lines" "$(grep -c '^Error: ' <<<"$output")" 1
    case "$errors" in
    "Error: "*"$message"*" $location" | "Error: "*"$message"*" $location: "?*) ;;
    *) fail "$name: error line [$errors], expected the message [$message] and [$location]" ;;
    esac
    [ -e "$bad/$name/out.png" ] && fail "$name wrote an output file"
    run output -open-project "$project" -export-image "$bad/$name/out.png" -verbose
    expect "$name status with -verbose" "$status" 231
    [ -e "$bad/$name/out.png" ] && fail "$name wrote an output file with -verbose"
    run output -open-project "$project" -export-image kept.png
    expect "$name over an existing file" "$status" 1
    expect "$name leaves the existing file" "$(cat kept.png)" stale
done <<<"$cases"

# ---- internal entities: one of 50 KB referenced until the file has SIZE bytes fails at once ----
# entities FILE SIZE: writes an internal entity into the document and references it in the first
# description attribute until the file is SIZE bytes long.
entities() {
    python3 - "$1" "$2" <<'PYTHON' || fail "entity copy of $1"
import re, sys
path, size = sys.argv[1], int(sys.argv[2])
text = open(path).read()
root = re.search(r"<(maroka|module)\b", text)
text = text[:root.start()] + f'<!DOCTYPE {root.group(1)} [<!ENTITY big "{"x" * 50000}">]>\n' + text[root.start():]
first = text.index('description="') + len('description="')
count = max(0, (size - len(text.encode())) // len("&big;"))
open(path, "w").write(text[:first] + "&big;" * count + text[first:])
PYTHON
}
copy entity-project-106k
entities "$bad/entity-project-106k/project/shop.maroka" 108544
copy entity-project-130k
entities "$bad/entity-project-130k/project/shop.maroka" 133120
copy entity-module
entities "$bad/entity-module/project/catalog.module.xml" 108544
copy entity-small # a small entity is read as its text, markup characters included
python3 - "$bad/entity-small/project/shop.maroka" <<'PYTHON' || fail "entity copy"
import sys
text = open(sys.argv[1]).read().replace("<maroka ", '<!DOCTYPE maroka [<!ENTITY who "registered &amp; paying">]>\n<maroka ', 1)
open(sys.argv[1], "w").write(text.replace('description="A registered buyer"', 'description="A &who; buyer"'))
PYTHON
for name in entity-project-106k entity-project-130k entity-module; do
    file=project/shop.maroka
    [ "$name" = entity-module ] && file=project/catalog.module.xml
    started=$(date +%s%N)
    output=$(cd "$root/work" && timeout 60 "$tool" -open-project "$bad/$name/project/shop.maroka" \
        -export-image "$bad/$name/out.png" 2>&1)
    status=$?
    elapsed=$((($(date +%s%N) - started) / 1000000))
    expect "$name status" "$status" 1
    [ "$elapsed" -lt 5000 ] || fail "$name took $elapsed ms"
    errors=$(grep '^Error: ' <<<"$output")
    case "$errors" in
    "Error: XmlManipulator error, entity expansion ($bad/$name/$file): the entity references expand to more than "*) ;;
    *) fail "$name: error line [$errors]" ;;
    esac
    [ -e "$bad/$name/out.png" ] && fail "$name wrote an output file"
done
run output -open-project "$bad/entity-small/project/shop.maroka" -export-image "$bad/entity-small/out.pdf"
expect "entity-small status" "$status" 0
[ -s "$bad/entity-small/out.pdf" ] || fail "entity-small: no PDF"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "export road: passed"
