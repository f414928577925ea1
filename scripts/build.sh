#!/usr/bin/env bash
# Configures and builds one build folder.
# usage: build.sh DIR [cmake options...] [-- targets...]
set -euo pipefail
dir=$1; shift
opts=(); targets=()
while [ $# -gt 0 ]; do
    if [ "$1" = "--" ]; then shift; targets=("$@"); break; fi
    opts+=("$1"); shift
done
cd "$(dirname "$0")/.."
# ccache shares compiled JUCE modules between build folders and checkouts.
export CCACHE_BASEDIR=$(pwd)
cmake -S . -B "$dir" -G Ninja "${opts[@]}" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$dir" --target "${targets[@]}"
else
    cmake --build "$dir"
fi
