# Sourced by the fuzz scripts that run the built tool: $build (VK_BUILD_DIR, default build),
# $vantor and $data (the tool and its data file there), and $work, a scratch folder removed at
# exit whose bin/ holds a copy of both. Without a built tool the script ends with a message.
build="${VK_BUILD_DIR:-build}"
vantor="$build/bin/vantor"
data="$build/bin/Vantor.gfs"
[ -x "$vantor" ] && [ -f "$data" ] || { echo "$(basename "$0" .sh): build vantor first ($vantor)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
cp "$vantor" "$data" "$work/bin/"
