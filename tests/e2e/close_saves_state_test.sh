#!/usr/bin/env bash
# Closing the window as a user does runs the wrapper's close path: the
# settings file then holds the device set-up, the mute choice and, under
# "filterState", the processor's state restored from it at start.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_setup close_saves_state
start_xvfb
start_jack 44100 512
write_settings 0 "$(encode_state 900 420 62 3)"
: > "$E2E_DIR/before"
start_app
wait_for_window
wait_for_ports
close_app

[ "$E2E_SETTINGS" -nt "$E2E_DIR/before" ] || e2e_fail "the settings file was not written on close"
grep -q 'deviceType="JACK"' "$E2E_SETTINGS" || e2e_fail "no JACK device set-up stored: $(cat "$E2E_SETTINGS")"
[ "$(settings_value shouldMuteInput)" = 0 ] || e2e_fail "the mute choice was not kept"

expected='<MorvantaState editorW="900" editorH="420" numBands="62" analysisMode="3"/>'
state=$(decode_filter_state) || e2e_fail "\"filterState\" does not decode to an XML element: $(settings_value filterState)"
[ "$state" = "$expected" ] || e2e_fail "stored state $state, expected $expected"
e2e_log "stored state $state"
