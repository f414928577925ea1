#!/usr/bin/env bash
# Fuzzes the state restore for a bounded time (MORVANTA_FUZZ_SECONDS, default
# 60) from a seed corpus of valid and malformed state blobs, with
# AddressSanitizer and UndefinedBehaviorSanitizer; a crash or a report fails.
set -euo pipefail
cd "$(dirname "$0")/../.."

CC=clang-14 CXX=clang++-14 scripts/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMORVANTA_SANITIZE=fuzzer-no-link,address,undefined -DMORVANTA_BUILD_FUZZ=ON \
    -DMORVANTA_BUILD_APP=OFF -DMORVANTA_BUILD_BENCH=OFF -DMORVANTA_BUILD_E2E=OFF \
    -- morvanta_state_fuzzer morvanta_state_seeds

fuzz=build-fuzz/tests/fuzz
rm -rf "$fuzz/seeds" "$fuzz/corpus" "$fuzz/crashes"
mkdir -p "$fuzz/corpus" "$fuzz/crashes"
"$fuzz/morvanta_state_seeds" "$fuzz/seeds"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$fuzz/morvanta_state_fuzzer" -max_total_time="${MORVANTA_FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$fuzz/crashes/" "$fuzz/corpus" "$fuzz/seeds"
