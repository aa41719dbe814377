# Shared by the AddressSanitizer check and the fuzz run: one clang ASan/UBSan build folder;
# each script builds only its own targets and what they link.
VK_ASAN_BUILD_DIR="${VK_ASAN_BUILD_DIR:-build-asan}"

vk_asan_configure() {
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vantor-ccache}"
  mkdir -p "$VK_ASAN_BUILD_DIR"
  # -O0 with line tables: the reports' stacks in full, and about half the compile time of -O1.
  local args=(-S . -B "$VK_ASAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -gline-tables-only -DNDEBUG"
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O0 -gline-tables-only -DNDEBUG"
    -DVK_TEST_OPTIMIZE=-O0 -DVK_FUZZ=ON -DVK_SANITIZE=address)
  # The checks of one CI run share the folder: configured once with these arguments, it is left
  # to ninja, which configures again itself when a CMakeLists.txt changes.
  local stamp="$VK_ASAN_BUILD_DIR/vk-configured-with"
  if [ -f "$VK_ASAN_BUILD_DIR/build.ninja" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${args[*]}" ]; then
    return 0
  fi
  rm -f "$stamp"
  CC=clang CXX=clang++ cmake "${args[@]}" >"$VK_ASAN_BUILD_DIR/configure.log" 2>&1 \
    || { cat "$VK_ASAN_BUILD_DIR/configure.log"; return 1; }
  printf '%s' "${args[*]}" >"$stamp"
}
