#!/usr/bin/env bash
# The reporter run ("-crash-report") of a copy of the tool against fake file-storage and
# crash-report services named in the copy's settings file: what it sends (`jq`, `gzip`, `unzip`),
# what it deletes, what it prints and that it ends with status 0 whether the report goes or not.
# Usage: crashReporterRun.sh VANTOR VANTOR_GFS
set -uo pipefail
vantor=$1
data=$2
. "$(dirname "$0")/toolRun.sh"
export TMPDIR="$root/tmp"
mkdir -p "$TMPDIR"
contains() { # contains WHAT TEXT PART
    case "$2" in *"$3"*) ;; *) fail "$1: [$3] missing in [$2]" ;; esac
}
server_pid=
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null
        wait "$server_pid" 2>/dev/null
        server_pid=
    fi
}
trap 'stop_server; rm -rf "$root"' EXIT
# start_server MODE: fake services recording into $records; sets $port.
start_server() {
    stop_server
    records="$root/records-$1"
    mkdir -p "$records"
    rm -f "$root/port"
    python3 "$(dirname "$0")/fakeCrashServices.py" "$records" "$root/port" "$1" &
    server_pid=$!
    for _ in $(seq 100); do
        [ -s "$root/port" ] && break
        sleep 0.1
    done
    port=$(cat "$root/port" 2>/dev/null)
    [ -n "$port" ] || fail "the fake services did not start"
    printf '[cfg]\ncrashHandler\\restServer=http://127.0.0.1:%s\n' "$port" >"$root/bin/vantor.ini"
}
# crashed_run: a dump folder with two dumps and a screenshot, and a project file.
crashed_run() {
    rm -rf "$root/crash"
    mkdir -p "$root/crash/dumps"
    printf 'VKDUMP1 one' >"$root/crash/dumps/1.dmp"
    printf 'VKDUMP1 two' >"$root/crash/dumps/2.dmp"
    printf 'PNG' >"$root/crash/dumps/screenshot-1.png"
    printf '<maroka/>' >"$root/crash/shop.maroka"
}
# report RUN_OPTIONS...: the reporter run with standard input from a file that holds "x\nrest";
# sets $status, $output and $unread (what the run left of its input).
report() {
    printf 'x\nrest' >"$root/input"
    unread=$(cd "$root/work" && {
        timeout 60 "$tool" -crash-report -dump-directory "$root/crash/dumps" -project-files "$root/crash/shop.maroka" \
            "-command-line=vantor -import-database -connection-string host=h;password=s3cret;" "$@" \
            >"$root/output" 2>&1
        echo "status=$?"
        cat
    } <"$root/input")
    status=${unread%%$'\n'*}
    status=${status#status=}
    unread=${unread#*$'\n'}
    output=$(cat "$root/output")
}
dumps_left() { (cd "$root/crash" && find . -type f | sort | tr '\n' ' '); }

# Sent at once: nothing read from standard input; the dumps and screenshot are deleted, the
# project stays; the report names the uploads in sending order, the password masked.
start_server ok
crashed_run
report -send-immediately
expect "status sent" "$status" 0
expect "input left unread" "$unread" $'x\nrest'
contains "outcome sent" "$output" "Sending crash report. Please wait..."
contains "outcome sent" "$output" "Crash report sent to server. Thank you."
expect "files after a report" "$(dumps_left)" "./shop.maroka "
expect "requests" "$(cat "$records"/*.path | sed 's|/[^/]*$||' | tr '\n' ' ')" \
    "POST /v1/file-storage-server/upload-temporary-file-zipped/project.zip POST /v1/file-storage-server/upload-temporary-file-zipped/screen.zip POST /v1/file-storage-server/upload-temporary-file-zipped/1.dmp POST /v1/file-storage-server/upload-temporary-file-zipped/2.dmp POST /v1/file-storage-server/upload-temporary-file-zipped/crash-report-summary.txt POST /v1/crash-report/upload-json-report "
json=$(ls "$records"/*.body | tail -1)
expect "attachments" "$(jq -c '[.attachments[] | .type]' "$json")" \
    '["REPORT_FILE_PROJECT","REPORT_FILE_SCREENSHOT","REPORT_FILE_DUMP","REPORT_FILE_DUMP","REPORT_FILE_SUMMARY"]'
expect "command line" "$(jq -r '.customParams.commandLine' "$json")" \
    "vantor -import-database -connection-string host=h;password=***;"
gzip -dc "$records/001.body" >"$root/project.zip" || fail "the project upload is no gzip stream"
unzip -tqq "$root/project.zip" >/dev/null 2>&1 || fail "unzip -t of the project archive"
expect "project archive" "$(zipinfo -1 "$root/project.zip" | sed 's|.*/||')" "shop.maroka"
for body in "$records"/*.body; do
    gzip -dc "$body" >"$root/body.plain" 2>/dev/null || cp "$body" "$root/body.plain"
    if grep -qa s3cret "$root/body.plain"; then fail "the password is in $body"; fi
done
expect "private folders left" "$(find "$TMPDIR" -name 'vantor-crash-report-*' | wc -l)" 0

# Asking with input at its end: the run does not wait.
crashed_run
output=$(cd "$root/work" && timeout 60 "$tool" -crash-report -dump-directory "$root/crash/dumps" </dev/null 2>&1)
expect "status asked" "$?" 0
contains "request" "$output" "Press \`enter\` start sending the report..."
contains "outcome asked" "$output" "Crash report sent to server. Thank you."

# A failing upload: the failure is printed, nothing is deleted, the status stays 0.
start_server fail-uploads
crashed_run
report -send-immediately
expect "status failed" "$status" 0
contains "outcome failed" "$output" "Error connection to server."
contains "reason" "$output" "storage is full"
expect "files after a failure" "$(dumps_left)" "./dumps/1.dmp ./dumps/2.dmp ./dumps/screenshot-1.png ./shop.maroka "
expect "no report sent" "$(grep -l crash-report "$records"/*.path | wc -l)" 0

# The shipped placeholder address: nothing leaves the machine, the run ends with 0.
stop_server
rm -f "$root/bin/vantor.ini"
crashed_run
report -send-immediately
expect "status offline" "$status" 0
contains "outcome offline" "$output" "Error connection to server."
expect "files offline" "$(dumps_left)" "./dumps/1.dmp ./dumps/2.dmp ./dumps/screenshot-1.png ./shop.maroka "

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "crash reporter run: passed"
