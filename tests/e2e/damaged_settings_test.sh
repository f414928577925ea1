#!/usr/bin/env bash
# A settings file whose stored state is garbage, or whose XML is cut short, still
# starts the application, with the analyser's defaults: 820 x 380, 31 bands, no
# MID or SIDE; closing the window then stores that default state.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/editor_lib.sh"

e2e_setup damaged_settings
start_xvfb
start_jack 48000 256
default_state='<MorvantaState editorW="820" editorH="380" numBands="31" analysisMode="0"/>'

# expect_defaults NAME: the window shows the default editor; closing stores the default state.
expect_defaults()
{
    wait_for_window
    expect_editor "$1" 820 380 31 0 0
    close_app
    local state
    state=$(decode_filter_state) || e2e_fail "$1: no state stored on close"
    [ "$state" = "$default_state" ] || e2e_fail "$1: stored state $state, expected $default_state"
}

# Stored states that are not the analyser's: random bytes, text that is not base64, and
# a state blob whose XML text stops half way (its base64 text cut to 60 characters).
cut_state=$(encode_state 900 420 62 3)
for case in random:16.ABCDEFGHIJKLMNOPQRSTUV not-base64:'%%% not a state %%%' \
            blob-cut-short:"${cut_state:0:60}"; do
    name=${case%%:*}
    write_settings 0 "${case#*:}"
    open_app
    expect_defaults "state-$name"
done

# A settings file cut short inside its XML: everything in it is lost, the device set-up too.
write_settings 0 "$(encode_state 900 420 62 3)"
head -c 120 "$E2E_SETTINGS" > "$E2E_SETTINGS.cut" && mv "$E2E_SETTINGS.cut" "$E2E_SETTINGS"
start_app
expect_defaults settings-cut-short
