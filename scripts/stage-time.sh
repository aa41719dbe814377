# Sourced by the CI scripts: vk_stage NAME COMMAND... runs the command and prints its wall and
# CPU seconds (user and system of everything it ran), which scripts/build-time.sh sums per stage.
vk_stage() {
  local name=$1 rc=0 TIMEFORMAT
  shift
  TIMEFORMAT="stage-time $name %R wall %U user %S sys"
  time "$@" || rc=$?
  return $rc
}
