#!/usr/bin/env bash
# The environment a run starts in, as shells, containers and CI jobs leave it: TMPDIR empty,
# missing, a file or relative, the current folder removed, a display platform without a display,
# no XDG_RUNTIME_DIR; and the password of a connection string, which other users read in
# /proc/PID/cmdline while the run waits on a server that never answers.
# Usage: startEnvironment.sh VANTOR VANTOR_GFS SOURCE_DIR
set -uo pipefail
vantor=$1
data=$2
source=$3
. "$(dirname "$0")/toolRun.sh"
shop="$source/samples/shop/shop.maroka"
cd "$root/work" || exit 1
mkdir -p "$root/tmp" rel/tmp
echo file >afile
errors() { grep -c '^Error: ' <<<"$1"; }
# both OUTPUT_VAR ENV... -- ARGS...: stdout and stderr of one run under the environment
both() {
    local var=$1
    shift
    local environment=()
    while [ "$1" != -- ]; do environment+=("$1"); shift; done
    shift
    local text
    text=$(cd "$root/work" && env "${environment[@]}" "$tool" "$@" 2>&1)
    status=$?
    printf -v "$var" '%s' "$text"
}

# ---- TMPDIR: empty means the default, otherwise it must name a folder ----
while IFS='|' read -r name value code message; do
    rm -f "t-$name.png"
    both output "TMPDIR=$value" -- -open-project "$shop" -export-image "t-$name.png"
    expect "TMPDIR $name: status" "$status" "$code"
    if [ "$code" = 0 ]; then
        [ -s "t-$name.png" ] || fail "TMPDIR $name: no image"
    else
        expect "TMPDIR $name: error lines" "$(errors "$output")" 1
        grep -qF "Error: The temporary folder [$value] that TMPDIR names can't be used: $message" <<<"$output" ||
            fail "TMPDIR $name: $output"
        [ -e "t-$name.png" ] && fail "TMPDIR $name: an image was written"
    fi
    grep -q 'Unhandled\|temp_directory_path' <<<"$output" && fail "TMPDIR $name: an exception escaped: $output"
done <<EOT
empty||0|
relative|rel/tmp|0|
missing|$root/no/such|1|No such file or directory
file|$root/work/afile|1|Not a directory
relative-missing|no/such|1|No such file or directory
EOT

# ---- the current folder removed under the run ----
mkdir gone
output=$(cd gone && rmdir "$root/work/gone" && "$tool" -open-project "$shop" -export-image "$root/work/gone.png" 2>&1)
status=$?
expect "current folder removed: status" "$status" 1
expect "current folder removed: error lines" "$(errors "$output")" 1
grep -q "^Error: The current folder can't be read: No such file or directory" <<<"$output" ||
    fail "current folder removed: $output"

# ---- a platform that needs a display, and no display: no window opens, so offscreen it is ----
both output QT_QPA_PLATFORM=xcb DISPLAY= WAYLAND_DISPLAY= -- -open-project "$shop" -export-image xcb.png
expect "QT_QPA_PLATFORM=xcb without a display: status" "$status" 0
[ -s xcb.png ] || fail "QT_QPA_PLATFORM=xcb without a display: no image: $output"

# ---- no usable XDG_RUNTIME_DIR: no word about it, and the run's private folder goes with it; the
# folder named is left as it was, a missing one is not made ----
mkdir -m 0755 xdg-open
mkdir -m 0700 xdg-private xdg-other
ln -s xdg-private xdg-link
cases="unset|
open|$root/work/xdg-open
a file|$root/work/afile
a link|$root/work/xdg-link
missing|$root/work/xdg-missing
relative|xdg-private
usable|$root/work/xdg-private"
[ "$(id -u)" = 0 ] && chown 65534 xdg-other && cases+="
another user's|$root/work/xdg-other"
while IFS='|' read -r name value; do
    rm -rf "$root"/tmp/runtime-*
    before=$(stat -c '%a %u' "$value" 2>/dev/null)
    variable=(-u XDG_RUNTIME_DIR)
    [ -n "$value" ] && variable=("XDG_RUNTIME_DIR=$value")
    both output "${variable[@]}" "TMPDIR=$root/tmp" -- -open-project "$shop" -export-image runtime.png
    expect "XDG_RUNTIME_DIR $name: status" "$status" 0
    grep -q 'XDG_RUNTIME_DIR\|QStandardPaths' <<<"$output" && fail "XDG_RUNTIME_DIR $name: $output"
    expect "XDG_RUNTIME_DIR $name: runtime folders left in TMPDIR" "$(ls -A "$root/tmp" | grep runtime)" ""
    expect "XDG_RUNTIME_DIR $name: the folder named" "$(stat -c '%a %u' "$value" 2>/dev/null)" "$before"
done <<<"$cases"

# ---- under umask 000 the settings file and the folders made for it are private ----
mkdir -p "$root/umask-home"
output=$(cd "$root/work" && umask 000 && HOME="$root/umask-home" XDG_CONFIG_HOME="$root/umask-home/.config" \
    "$tool" -open-project "$shop" -export-image umask.png 2>&1)
expect "under umask 000: status" "$?" 0
ini="$root/umask-home/.config/Tribolt s.r.o./Vantor/vantor.ini"
[ -f "$ini" ] && expect "under umask 000: the settings file's mode" "$(stat -c %a "$ini")" 600 ||
    fail "under umask 000: no settings file: $output"
while IFS= read -r folder; do
    expect "under umask 000: the mode of ${folder#"$root/umask-home/"}" "$(stat -c %a "$folder")" 700
done < <(find "$root/umask-home" -mindepth 1 -type d)

# ---- the password is gone from the process's arguments while the run waits on a server ----
python3 - "$root/port" <<'PY' &
# Accepts connections (the kernel's backlog does) and never answers: a client waits.
import socket, sys, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(8)
open(sys.argv[1], "w").write(str(s.getsockname()[1]))
time.sleep(40)
PY
listener=$!
for _ in $(seq 100); do [ -s "$root/port" ] && break; sleep 0.05; done
secret="Probe-Secret-$$"
"$tool" -import-database -orm doctrine2 -type mysql \
    -connection-string "host=127.0.0.1;port=$(cat "$root/port");catalog=c;user=u;password=\"$secret;x=1\";" \
    -export-image waited.png >"$root/waited.out" 2>&1 &
pid=$!
for _ in $(seq 200); do grep -q 'Importing database' "$root/waited.out" 2>/dev/null && break; sleep 0.05; done
sleep 0.3
if [ -r "/proc/$pid/cmdline" ]; then
    arguments=$(tr '\0' ' ' <"/proc/$pid/cmdline")
    grep -qF -- "$secret" <<<"$arguments" && fail "the password is readable in /proc/PID/cmdline"
    grep -qE -- 'user=u;password=x+; ' <<<"$arguments" ||
        fail "the arguments do not show the overwritten password: $arguments"
else
    fail "the import ended before its arguments could be read: $(cat "$root/waited.out")"
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
kill "$listener" 2>/dev/null
wait "$listener" 2>/dev/null
grep -qF -- "$secret" "$root/waited.out" && fail "the output shows the password"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "start environment: passed"
