#!/usr/bin/env bash
# Every unit, interface and stress test once more, built with AddressSanitizer
# and UndefinedBehaviorSanitizer; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMORVANTA_SANITIZE=address,undefined \
    -DMORVANTA_BUILD_APP=OFF -DMORVANTA_BUILD_BENCH=OFF -DMORVANTA_BUILD_E2E=OFF

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest -j "$(nproc)" --timeout 900 --output-on-failure)
