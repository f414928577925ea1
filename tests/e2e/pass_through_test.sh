#!/usr/bin/env bash
# The application passes its JACK input to its JACK output unchanged, sample
# for sample, once the input is unmuted in its settings.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_setup pass_through
start_xvfb
start_jack 48000 256
write_settings 0
start_app
wait_for_window
wait_for_ports

play_and_record --frames 96000 --record "$E2E_OUT/recording.f32" || e2e_fail "the output is not the input"
screenshot running
close_app
