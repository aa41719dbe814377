# The ThreadSanitizer check's build folder, configured once (scripts/tsan-check.sh builds in it
# only the concurrency tests and what they link).
source "$(dirname "${BASH_SOURCE[0]}")/configure-once.sh"
source "$(dirname "${BASH_SOURCE[0]}")/sanitizer-symbolizer.sh"
VK_TSAN_BUILD_DIR="${VK_TSAN_BUILD_DIR:-build-tsan}"

vk_tsan_configure() {
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vantor-ccache}"
  # -O1 with line tables: enough for the race reports, much cheaper to build than -O2 -g. The test
  # programs, which mostly wait, compile at -O0 (instrumented alike, a quarter less compile time).
  vk_configure_once "$VK_TSAN_BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DVK_TEST_OPTIMIZE=-O0 -DVK_SANITIZE=thread
}
