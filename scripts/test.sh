#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# the unit and interface tests, the end-to-end tests against the real
# application, and the sanitizer and fuzzing runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1

echo "== release build: unit, interface and end-to-end tests"
mkdir -p build
scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
(cd build && ctest -j "$jobs" --timeout 600)

for stage in scripts/test-stages/*.sh; do
    [ -e "$stage" ] || continue
    echo "== $(basename "$stage" .sh)"
    bash "$stage"
done
