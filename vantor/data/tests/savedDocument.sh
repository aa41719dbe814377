#!/usr/bin/env bash
# Prints the document of a project folder imported in a session with the shipped configuration and
# saved, all modules inline: the session-services test program named by $VK_IMPORT_SAVER imports
# the folder as `-import-project` does and saves the project. A fixture's document.sh runs it.
# Usage: savedDocument.sh ORM PROJECT
set -euo pipefail
orm=$1
project=$2
[ -n "${VK_IMPORT_SAVER:-}" ] || { echo "VK_IMPORT_SAVER names no session-services test program" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! HOME="$work" XDG_CONFIG_HOME="$work/.config" QT_QPA_PLATFORM=offscreen VK_IMPORT_SAVE_FOLDER="$project" \
    VK_IMPORT_SAVE_ORM="$orm" VK_IMPORT_SAVE_OUTPUT="$work/saved.maroka" \
    "$VK_IMPORT_SAVER" --gtest_filter=DatabaseImportSave.TheNamedProjectFolderImportedAndItsProjectSaved >"$work/run.txt" 2>&1 ||
    [ ! -s "$work/saved.maroka" ]; then
    echo "the $orm import of [$project] was not saved:" >&2
    tail -n 40 "$work/run.txt" >&2
    exit 1
fi
cat "$work/saved.maroka"
