# Sourced by the sanitizer scripts: finds llvm-symbolizer, so that reports carry function names
# (the leak suppressions match some by name), and exports its path for every sanitizer. Debian's
# llvm-14 ships it under /usr/lib/llvm-14/bin; /usr/bin/llvm-symbolizer exists only when the
# unversioned llvm package is installed too.
vk_find_symbolizer() {
  local candidate
  for candidate in "${VK_SYMBOLIZER:-}" /usr/lib/llvm-14/bin/llvm-symbolizer "$(command -v llvm-symbolizer || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then
      printf '%s\n' "$candidate"
      return 0
    fi
  done
  return 1
}

if ! VK_SYMBOLIZER=$(vk_find_symbolizer); then
  echo "sanitizer: llvm-symbolizer is missing, so reports would have no function names" \
    "(install llvm-14: scripts/install-deps.sh)" >&2
  return 1 2>/dev/null || exit 1
fi
export VK_SYMBOLIZER
export ASAN_SYMBOLIZER_PATH="$VK_SYMBOLIZER"
export MSAN_SYMBOLIZER_PATH="$VK_SYMBOLIZER"
