#!/usr/bin/env bash
# Measures what CI pays: a fresh clone of the current commit, a cold build (no ccache) and the
# whole suite (sanitizer and fuzz checks included) on two cores, and prints the minutes.
#
#   scripts/build-time.sh [COMMIT]   default HEAD; VK_BUILD_TIME_CORES=0,1 (taskset list),
#                                    VK_BUILD_TIME_KEEP=1 keeps the clone; the log (with seconds
#                                    per line) is named at the end, after the minutes per stage.
set -euo pipefail

# All in one function: bash has read it whole before it runs, so editing the script meanwhile is safe.
main() {
  cd "$(dirname "$0")/.."
  commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
  cores="${VK_BUILD_TIME_CORES:-0,1}"
  work=$(mktemp -d "${TMPDIR:-/tmp}/vantor-build-time.XXXXXX")
  log="$work.log"
  if [ "${VK_BUILD_TIME_KEEP:-0}" != "1" ]; then
    trap 'rm -rf "$work"' EXIT
  fi
  git clone -q --no-checkout . "$work/src"
  git -C "$work/src" checkout -q --detach "$commit"

  start=$(date +%s)
  set +e
  (
    cd "$work/src"
    export CCACHE_DISABLE=1 VK_SKIP_INSTALL=1 VK_SKIP_APT_UPDATE=1
    rc=0
    taskset -c "$cores" bash scripts/test.sh 2>&1 || rc=$?
    # CPU seconds of everything it ran (user and system): the figure that other load leaves alone.
    times >"$work/times"
    tail -1 "$work/times" | awk '{ for (i = 1; i <= 2; i++) { split($i, p, /[ms]/); c += p[1] * 60 + p[2] } }
                                 END { printf "cpu-seconds %d\n", c }'
    exit $rc
  ) | while IFS= read -r line; do printf '%6d %s\n' $(( EPOCHSECONDS - start )) "$line"; done >"$log"
  rc=${PIPESTATUS[0]}
  set -e
  end=$(date +%s)
  minutes=$(awk -v s=$(( end - start )) 'BEGIN { printf "%.1f", s / 60 }')
  cpu=$(awk '$2 == "cpu-seconds" { printf "%.1f", $3 / 60 }' "$log")
  echo "commit $commit on cores $cores: cold build and whole suite $minutes minutes (status $rc)"
  echo "CPU time ${cpu:-?} minutes (on two otherwise idle cores the run takes at least half of it)"
  # Per stage (scripts/stage-time.sh): wall and CPU minutes.
  awk '$2 == "stage-time" { printf "  %-16s %5.1f min wall %6.1f CPU-min\n", $3, $4 / 60, ($6 + $8) / 60 }' "$log"
  echo "log: $log"
  exit "$rc"
}
main "$@"
