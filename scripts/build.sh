#!/usr/bin/env bash
# Configures and builds the whole tree into ./build (or $VK_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${VK_BUILD_DIR:-build}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/vantor-ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
# Paths under the checkout are hashed relative to it, so clones and worktrees share hits.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
# Units over a precompiled header are cached too.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
mkdir -p "$CCACHE_DIR"
# The CMake file API answers a query that stands before configuring (docs/modules.md).
mkdir -p "$BUILD_DIR/.cmake/api/v1/query"
touch "$BUILD_DIR/.cmake/api/v1/query/codemodel-v2"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${VK_BUILD_TYPE:-Release} "$@"
cmake --build "$BUILD_DIR" -j"${VK_JOBS:-$(nproc)}"
