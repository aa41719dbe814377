# Sourced by the check scripts: vk_configure_once DIR CMAKE_ARGS... configures the build folder
# DIR (compilers from $CC/$CXX) unless it was configured with the same arguments before; it is
# then left to ninja, which configures again itself when a CMakeLists.txt changes. The output
# goes to DIR/configure.log and is shown when configuring fails.
vk_configure_once() {
  local dir=$1
  shift
  local args=(-S . -B "$dir" -G Ninja "$@")
  local stamp="$dir/vk-configured-with"
  mkdir -p "$dir"
  if [ -f "$dir/build.ninja" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${args[*]}" ]; then
    return 0
  fi
  rm -f "$stamp"
  cmake "${args[@]}" >"$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; return 1; }
  printf '%s' "${args[*]}" >"$stamp"
}
