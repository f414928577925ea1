#!/usr/bin/env bash
# The whole analyser at work, as a user drives it with the mouse:
# - the controls unfold with the handle; with 15, 31 and 62 bands chosen by their
#   buttons, a 1 kHz sine lights the band labelled "1k" above every other;
# - holding the mouse on that band makes the output the band alone: a mix of
#   100 Hz and 1 kHz loses its 100 Hz part; letting go gives back an exact pass-through;
# - closing the window stores 62 bands and the MID switch; a second start shows them,
#   and the wrapper's "Reset to default state" brings back 31 bands.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/editor_lib.sh"

e2e_setup bands_and_solo
start_session
open_app

expect_editor opened 820 380 31 0 0
click_at 820 380 31 handle
expect_editor unfolded 820 380 31 0 1

start_tones 1000:0.25
for bands in 15 31 62; do
    click_at 820 380 "$bands" "$bands"
    expect_tallest "sine-$bands-bands" "$bands" 1k
done
stop_tones

# Band solo by holding the mouse on the 1k band.
start_tones 100:0.25 1000:0.25
free=$(measure_tones 24000)
e2e_log "free: $free"
editor_down $(view_probe where 820 380 62 band:1k)
deadline=$((SECONDS + 10))
while :; do
    held=$(measure_tones 24000)
    below "$(level_of 100 "$held")" "$(level_of 100 "$free")" 24 && break
    [ "$SECONDS" -lt "$deadline" ] || { mouse_up; e2e_fail "holding the 1k band leaves the 100 Hz part: $held (free: $free)"; }
done
mouse_up
e2e_log "held: $held"
near "$(level_of 1000 "$held")" "$(level_of 1000 "$free")" 1.5 || e2e_fail "the soloed band changes the 1 kHz part: $held (free: $free)"
deadline=$((SECONDS + 10))
until released=$(measure_tones 24000); near "$(level_of 100 "$released")" "$(level_of 100 "$free")" 1.5; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the 100 Hz part does not come back: $released (free: $free)"
done
e2e_log "released: $released"
stop_tones
exact_pass_through --frames 96000 --record "$E2E_OUT/after-solo.f32" || e2e_fail "the output is not the input once the band is let go"

click_at 820 380 62 MID
sleep 0.2
close_app
expected='<MorvantaState editorW="820" editorH="380" numBands="62" analysisMode="1"/>'
state=$(decode_filter_state) || e2e_fail "no state stored on close"
[ "$state" = "$expected" ] || e2e_fail "stored state $state, expected $expected"

# The second start shows what was stored.
open_app
expect_editor reopened 820 380 62 1 0
click_at 820 380 62 handle
expect_editor reopened-unfolded 820 380 62 1 1

reset_to_default_state
expect_editor after-reset 820 380 31 0 0
close_app
expected='<MorvantaState editorW="820" editorH="380" numBands="31" analysisMode="0"/>'
state=$(decode_filter_state) || e2e_fail "no state stored on close after the reset"
[ "$state" = "$expected" ] || e2e_fail "stored state after the reset $state, expected $expected"
