#!/bin/sh
# Runs one compile through the compiler cache. A precompiled header is made from its header with
# `-include`, and the compiler would read the previous build's .gch beside that header instead of the
# header itself (and the cache would key the result on that old file): so the old .gch goes first.
prev=
for arg in "$@"; do
  case "$prev" in
    -o) case "$arg" in *.gch) rm -f "$arg" ;; esac ;;
  esac
  prev=$arg
done
exec "$@"
