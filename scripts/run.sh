#!/usr/bin/env bash
# Installs what is missing, builds the standalone application and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
mkdir -p "$root/build"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release -- Morvanta_Standalone
exec "$root/build/Morvanta_artefacts/Release/Standalone/Morvanta" "$@"
