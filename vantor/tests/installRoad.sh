#!/usr/bin/env bash
# Installing and packaging as a user does: `cmake --install BUILD --prefix P` gives P/bin/vantor,
# which runs from any folder with its data file, is stripped, and has its manual page; `cpack` makes
# a Debian package whose dependencies come from the binary and whose contents are those files.
# Usage: installRoad.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
export HOME="$root/home" XDG_CONFIG_HOME="$root/home/.config" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
mkdir -p "$HOME" "$root/elsewhere"

prefix="$root/prefix"
cmake --install "$build" --prefix "$prefix" >"$root/install.log" 2>&1 || { cat "$root/install.log"; fail "cmake --install"; }
for file in bin/vantor lib/vantor/vantor lib/vantor/Vantor.gfs share/man/man1/vantor.1.gz; do
    [ -e "$prefix/$file" ] || fail "$file is not installed"
done
sections=$(readelf -S "$prefix/lib/vantor/vantor" 2>&1)
grep -qE '\.(symtab|debug_info)' <<<"$sections" && fail "the installed executable is not stripped"
version=$(cd "$root/elsewhere" && "$prefix/bin/vantor" -version 2>/dev/null)
version=${version%%$'\n'*}
[[ "$version" == "Vantor for linux 64-bit version "* ]] || fail "the installed -version printed [$version]"
(cd "$root/elsewhere" && "$prefix/bin/vantor" -open-project "$source/samples/shop/shop.maroka" \
    -export-image shop.png >"$root/export.log" 2>&1) || fail "the installed tool's export: $(cat "$root/export.log")"
[ "$(identify -format '%m' "$root/elsewhere/shop.png" 2>/dev/null)" = PNG ] || fail "the installed tool wrote no PNG"
# An install folder whose name is not UTF-8 is found as it is on disk, with its data file.
latin=$(printf '%s/bin\xe9' "$root")
mkdir -p "$latin" && cp "$prefix/lib/vantor/vantor" "$prefix/lib/vantor/Vantor.gfs" "$latin/"
(cd "$root/elsewhere" && "$latin/vantor" -open-project "$source/samples/shop/shop.maroka" \
    -export-image latin.png >"$root/latin.log" 2>&1) || fail "the tool run from a Latin-1 folder: $(cat "$root/latin.log")"
source_page=$(gzip -dc "$prefix/share/man/man1/vantor.1.gz" 2>/dev/null)
[[ "$source_page" == ".TH "* ]] || fail "the installed manual page is no gzip-compressed page"
page=$(MANWIDTH=80 man -l "$prefix/share/man/man1/vantor.1.gz" 2>&1)
for text in "SYNOPSIS" "-open-project" "-import-database" "EXIT STATUS" "EXAMPLES"; do
    grep -qF -- "$text" <<<"$page" || fail "the manual page lacks [$text]: $page"
done
# The synopsis writes -import-database without a value, as the option is read.
synopsis=$(sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' <<<"$page" | tr -s ' \n' ' ')
for text in "vantor -import-database -orm ORM" "-import-database takes no value"; do
    grep -qF -- "$text" <<<"$synopsis" || fail "the manual page's synopsis lacks [$text]: $synopsis"
done

cpack --config "$build/CPackConfig.cmake" -B "$root/package" >"$root/cpack.log" 2>&1 || { cat "$root/cpack.log"; fail "cpack"; }
debs=("$root"/package/vantor_*_amd64.deb)
deb=""
[ -f "${debs[0]}" ] && deb=${debs[0]}
[ -n "$deb" ] || fail "cpack made no .deb"
if [ -n "$deb" ]; then
    depends=$(dpkg-deb --field "$deb" Depends)
    for package in libqt5core5a libqt5gui5 libstdc++6 libc6 fonts-liberation2; do
        grep -q "$package" <<<"$depends" || fail "the package does not depend on $package: [$depends]"
    done
    contents=$(dpkg-deb --contents "$deb")
    for file in ./usr/bin/vantor ./usr/lib/vantor/vantor ./usr/lib/vantor/Vantor.gfs ./usr/share/man/man1/vantor.1.gz; do
        grep -qF " $file" <<<"$contents" || fail "the package lacks $file: $contents"
    done
fi
[ "$failures" -eq 0 ] && echo "PASS: installed and packaged"
exit $((failures > 0))
