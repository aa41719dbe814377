# Sourced by the command-line checks: a copy of the built tool and its data file in a temporary
# folder ($root/bin) with HOME and XDG_CONFIG_HOME inside it, a folder for project copies
# ($root/projects), the offscreen platform, a failure counter, a runner, a watch on a run's
# temporary file and a wait for a run. Needs $vantor and $data set; sets $root, $tool and
# $failures.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/bin" "$root/work" "$root/home" "$root/projects"
cp "$vantor" "$root/bin/vantor" || exit 1
cp "$data" "$root/bin/Vantor.gfs" || exit 1
export HOME="$root/home" XDG_CONFIG_HOME="$root/home/.config" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
tool="$root/bin/vantor"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# expect WHAT ACTUAL EXPECTED: a failure unless ACTUAL equals EXPECTED.
expect() {
    if [ "$2" != "$3" ]; then fail "$1: got [$2], expected [$3]"; fi
}
# run OUTPUT_VAR ARGS...: runs the tool in the work folder; sets $status and the output variable.
run() {
    local var=$1
    shift
    local text
    text=$(cd "$root/work" && "$tool" "$@" 2>&1)
    status=$?
    printf -v "$var" '%s' "$text"
}
# writing PID FOLDER: the process holds an unnamed temporary file in the folder with something in
# it (a file opened with O_TMPFILE shows in /proc as "FOLDER/#INODE (deleted)").
writing() {
    local fd link
    for fd in /proc/"$1"/fd/*; do
        link=$(readlink "$fd" 2>/dev/null) || continue
        [[ "$link" == "$2/#"*" (deleted)" ]] && [ -s "$fd" ] && return 0
    done
    return 1
}
# wait_for PID PAUSE CHECK...: runs CHECK every PAUSE seconds (for 120 s at most: a loaded machine
# may take long to reach the moment) until it holds or the process PID has ended, then once more for
# its status.
wait_for() {
    local pid=$1 pause=$2 until=$((SECONDS + 120))
    shift 2
    while [ "$SECONDS" -lt "$until" ]; do
        "$@" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep "$pause"
    done
    "$@"
}
