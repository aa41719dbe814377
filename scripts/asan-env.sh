# Shared by the AddressSanitizer check and the fuzz run: one clang ASan/UBSan build folder;
# each script builds only its own targets and what they link.
source "$(dirname "${BASH_SOURCE[0]}")/configure-once.sh"
source "$(dirname "${BASH_SOURCE[0]}")/sanitizer-symbolizer.sh"
VK_ASAN_BUILD_DIR="${VK_ASAN_BUILD_DIR:-build-asan}"
VK_UBSAN_BUILD_DIR="${VK_UBSAN_BUILD_DIR:-build-ubsan}"

vk_asan_configure() {
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vantor-ccache}"
  # -O0 with line tables: the reports' stacks in full, and about half the compile time of -O1.
  # The checks of one CI run share the folder, configured once.
  CC=clang CXX=clang++ vk_configure_once "$VK_ASAN_BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -gline-tables-only -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O0 -gline-tables-only -DNDEBUG" \
    -DVK_TEST_OPTIMIZE=-O0 -DVK_FUZZ=ON -DVK_SANITIZE=address
}

# The start of a libFuzzer run: $seconds, the run's time (the first argument, default 60), and
# $build, the sanitizer build folder, configured.
vk_fuzz_setup() {
  seconds="${1:-60}"
  build="$VK_ASAN_BUILD_DIR"
  vk_asan_configure
}

# The diagram modules' tests under GCC's dynamic-type check alone, in a g++ folder of its own: it
# reports a member call on an object whose own construction has not begun yet, which clang's
# runtime lets pass; every other check of UndefinedBehaviorSanitizer runs in the clang folder,
# with AddressSanitizer. The one check adds a fifth to a build without it, all of them nearly double.
# Without debug information (a twentieth less compile time than -g1): a report names the file, line and
# column of the call from the check's own data, and its stack the functions from the symbol table.
# Only the diagram modules whose tests run there compile with the check: the libraries below them
# are linked from the main build (g++ too, $VK_BUILD_DIR), whose archives scripts/asan-check.sh
# brings up to date first (cmake/VkLinkBuilt.cmake); clang's dynamic-type check covers those in
# the clang folder.
VK_UBSAN_MODULES="DiagramAreaArranger DiagramCore DiagramCoreManagers DiagramERD DiagramExtension diagramLogic"
VK_UBSAN_LINKED_FROM="${VK_BUILD_DIR:-build}"
case "$VK_UBSAN_LINKED_FROM" in
  /*) ;;
  *) VK_UBSAN_LINKED_FROM="$PWD/$VK_UBSAN_LINKED_FROM" ;;
esac
vk_ubsan_configure() {
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vantor-ccache}"
  CC=gcc CXX=g++ vk_configure_once "$VK_UBSAN_BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g0 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O0 -g0 -DNDEBUG" \
    -DVK_TEST_OPTIMIZE=-O0 -DVK_SANITIZE=vptr -DVK_LINK_BUILT_FROM="$VK_UBSAN_LINKED_FROM" \
    -DVK_LINK_BUILT_EXCEPT="${VK_UBSAN_MODULES// /;}"
}
