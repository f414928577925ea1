#!/usr/bin/env bash
# The stress test, in which an audio thread and the message thread share the
# processor, built with ThreadSanitizer; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/build.sh build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMORVANTA_SANITIZE=thread \
    -DMORVANTA_BUILD_APP=OFF -DMORVANTA_BUILD_BENCH=OFF -DMORVANTA_BUILD_E2E=OFF \
    -- StressTest

export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
build-tsan/tests/stress/StressTest
