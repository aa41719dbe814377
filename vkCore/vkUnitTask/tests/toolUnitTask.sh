#!/usr/bin/env bash
# The "unittask" option of the built tool, which registers no unit task: usage
# toolUnitTask.sh VANTOR DATA_FILE.
set -u
vantor=$1
data=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/bin" "$root/home" "$root/work"
cp "$vantor" "$root/bin/vantor" && cp "$data" "$root/bin/Vantor.gfs" || exit 1
export HOME="$root/home" XDG_CONFIG_HOME="$root/home/.config" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# run ARGS...: sets $output (the standard output) and $status.
run() {
    output=$(cd "$root/work" && "$root/bin/vantor" "$@" 2>"$root/stderr")
    status=$?
}
expect() { # expect TEXT: the last output holds the text
    case "$output" in
    *"$1"*) ;;
    *) fail "${args:-}: no [$1] in: $output" ;;
    esac
}
errors() { # errors LINE: standard error is that one line
    [ "$(cat "$root/stderr")" = "$1" ] || fail "${args:-}: standard error is not [$1]: $(cat "$root/stderr")"
}

args="-unittask"
run -unittask
[ "$status" = 1 ] || fail "$args: status $status"
expect "Task tree is empty"
expect "=== 1 ERRORS FOUND ! ==="
expect "] FINISH (total ~"
expect "===== time stats: [thread: "
expect "RUNNING TASK [] ====="
errors "Error: The unit task [] ended with 1 error"
# The time-stamped lines and the measured times differ from run to run.
plain=$(printf '%s\n' "$output" | grep -v -e '^===== \[' -e '^===== time stats: ')

# The listing starts with the root's empty line, right after the start-up lines.
args="-unittask -list"
run -unittask -list
[ "$status" = 1 ] || fail "$args: status $status"
first=$(printf '%s\n' "$output" | grep -v -e '^Vantor ' -e '^Qt libraries' | head -1)
[ -z "$first" ] || fail "$args: first line after the banner is [$first]"
expect "Task tree is empty"

# Parameters end as without them.
for extra in "-param novalue" "-params a=1 b"; do
    args="-unittask $extra"
    run -unittask $extra
    [ "$status" = 1 ] || fail "$args: status $status"
    [ "$(printf '%s\n' "$output" | grep -v -e '^===== \[' -e '^===== time stats: ')" = "$plain" ] || fail "$args: output differs: $output"
done

args="-unittask x"
run -unittask x
[ "$status" = 1 ] || fail "$args: status $status"
expect "Can't find requested task [x]"
errors "Error: No unit task [x] is registered"
args="-unittask x -param novalue"
run -unittask x -param novalue
[ "$status" = 1 ] || fail "$args: status $status"
expect "Can't find requested task [x]"

# The kit is created at every start and the tool still answers.
args="-version"
run -version
[ "$status" = 0 ] || fail "$args: status $status"
expect "version 1.1.3.56"

[ "$failures" = 0 ] && echo "all unit-task command-line checks passed"
exit "$failures"
