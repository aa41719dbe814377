#!/bin/sh
# Runs a compile through the cache named first. A precompiled header's previous output is
# removed first: while it stands, the cache keys the new header on the old one's contents
# rather than on the headers it includes, so another tree whose old header matched would be
# handed this tree's result.
cache=$1
shift
prev=
for arg in "$@"; do
  if [ "$prev" = "-o" ]; then
    case $arg in *.gch) rm -f "$arg" ;; esac
  fi
  prev=$arg
done
exec "$cache" "$@"
