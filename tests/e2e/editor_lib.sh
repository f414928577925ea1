# Functions for end-to-end tests of the editor, on top of lib.sh: screenshots read
# against the editor's layout maths by morvanta_view_probe, clicks in editor
# coordinates, and tones played and measured by morvanta_tone_probe.

view_probe() { "$MORVANTA_E2E_BIN/morvanta_view_probe" "$@"; }

# shot NAME: a screenshot of the main window as $E2E_OUT/NAME.png (24-bit RGB).
shot() { import -window "$APP_WINDOW" "PNG24:$E2E_OUT/$1.png"; }

# window_size: "WIDTH HEIGHT" of the main window.
window_size() { xwininfo -id "$APP_WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}'; }

# park_pointer: moves the pointer onto the window's own title bar, off every view.
park_pointer() { xdotool mousemove --window "$APP_WINDOW" 300 2; }

# expect_editor NAME W H BANDS MODE OPEN: takes screenshots until the editor shows as
# an editor of W x H with these bands, mode and controls (open 1, folded 0) renders in
# silence, or fails after 20 s. Sets ORIGIN_X and ORIGIN_Y, the editor's place in the window.
expect_editor()
{
    local name=$1 deadline=$((SECONDS + 20)) report
    shift
    park_pointer
    while :; do
        shot "$name"
        if report=$(view_probe match "$E2E_OUT/$name.png" "$@"); then
            break
        fi
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the window does not show the editor ($*):"$'\n'"$report"
        sleep 0.3
    done
    read -r _ ORIGIN_X ORIGIN_Y <<< "$(head -n 1 <<< "$report")"
    e2e_log "$name: editor ($*) at $ORIGIN_X,$ORIGIN_Y; $(grep -c '^view' <<< "$report") views match"
}

# editor_click X Y / editor_down X Y: the left button at editor coordinates.
editor_click() { click $(($1 + ORIGIN_X)) $(($2 + ORIGIN_Y)); }
editor_down() { mouse_down $(($1 + ORIGIN_X)) $(($2 + ORIGIN_Y)); }

# click_at W H BANDS WHAT: clicks what `morvanta_view_probe where` names.
click_at()
{
    local xy
    xy=$(view_probe where "$@") || e2e_fail "no place for $4"
    editor_click $xy
}

# start_tones HZ:AMP...: plays the tones into the application until stop_tones.
start_tones()
{
    coproc TONES { exec setsid "$MORVANTA_E2E_BIN/morvanta_tone_probe" --timeout 30 $(printf -- '--tone %s ' "$@") 2> "$E2E_DIR/tones.log"; }
    E2E_GROUPS+=("$TONES_PID")
    local line=""
    read -r -t 40 line <&"${TONES[0]}" || true
    [ "$line" = ready ] || e2e_fail "the tone player did not start: $line"
}

# measure_tones FRAMES: one "levels HZ DB ..." line of the application's output.
measure_tones()
{
    local line=""
    echo "measure $1" >&"${TONES[1]}"
    read -r -t 20 line <&"${TONES[0]}" || e2e_fail "no measurement from the tone player"
    echo "$line"
}

stop_tones()
{
    local pid=$TONES_PID
    echo quit >&"${TONES[1]}" || true
    for _ in $(seq 50); do e2e_running "$pid" || break; sleep 0.1; done
}

# expect_tallest NAME BANDS LABEL: takes screenshots of the unfolded editor at 820 x 380
# until the bar of the band labelled LABEL stands above every other, or fails after 20 s.
expect_tallest()
{
    local name=$1 bands=$2 label=$3 deadline=$((SECONDS + 20)) report
    park_pointer
    while :; do
        shot "$name"
        if report=$(view_probe bars "$E2E_OUT/$name.png" "$ORIGIN_X" "$ORIGIN_Y" 820 380 "$bands" "$label"); then
            break
        fi
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "with $bands bands the $label band is not the tallest: $(tail -n 1 <<< "$report")"
        sleep 0.3
    done
    e2e_log "$name: $(tail -n 1 <<< "$report")"
}

# level_of HZ LEVELS_LINE: the level in dB of one tone in a "levels" line.
level_of() { awk -v hz="$1" '{ for (i = 2; i < NF; i += 2) if ($i == hz) print $(i + 1) }' <<< "$2"; }

# below A B DB: true when A is at least DB under B.
below() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { exit !(a <= b - d) }'; }
# near A B DB: true when A and B differ by at most DB.
near() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { x = a - b; if (x < 0) x = -x; exit !(x <= d) }'; }

# reset_to_default_state: the wrapper's Options menu, then "Reset to default state", its
# last item, chosen with the keyboard (Up from no selection picks the last item).
e2e_has_menu() { xdotool search --onlyvisible --name '^menu$' > /dev/null 2>&1; }
reset_to_default_state()
{
    click 38 15
    e2e_wait_until 10 "the Options menu" e2e_has_menu
    xdotool key Up
    import -window root "PNG24:$E2E_OUT/options-menu.png"
    xdotool key Return
    e2e_wait_until 10 "the Options menu to close" bash -c '! xdotool search --onlyvisible --name "^menu\$"'
}

# start_session: Xvfb, a JACK dummy server at 48 kHz with periods of 1024 frames (room
# for late cycles on a loaded machine) and settings with the input unmuted.
start_session()
{
    start_xvfb
    start_jack 48000 1024
    write_settings 0
}

# open_app: starts the application and waits for its window and its JACK ports.
open_app()
{
    start_app
    wait_for_window
    wait_for_ports
}

# exact_pass_through [PROBE OPTIONS]: play_and_record, tried up to five times: on a
# loaded machine the dummy server's late cycles can garble a few periods of one run,
# while a processor that alters the signal fails every run.
exact_pass_through()
{
    local attempt
    for attempt in 1 2 3 4 5; do
        play_and_record "$@" && return 0
        e2e_log "pass-through attempt $attempt differs"
    done
    return 1
}
