# Functions for end-to-end tests of the built application. Source this file
# from a test script, then call e2e_setup before anything else:
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_setup my_test            # temporary HOME, cleanup trap, output folder
#   start_xvfb                   # private X display, exported as DISPLAY
#   start_jack                   # private JACK dummy server (JACK_DEFAULT_SERVER)
#   write_settings               # settings file selecting JACK, input unmuted
#   start_app; wait_for_window   # the application and its main window
#   play_and_record              # signal in, recording out, compared exactly
#   close_app                    # closes the window as a user does, waits for exit
#
# Every process started here runs in its own process group and is killed on
# exit; every wait has a deadline. Environment: MORVANTA_APP (the application),
# MORVANTA_E2E_BIN (the helper programs), MORVANTA_E2E_OUT (screenshots, logs).

E2E_APP_NAME=Morvanta
E2E_GROUPS=()

e2e_log() { echo "[e2e $(date +%T)] $*" >&2; }

e2e_fail()
{
    e2e_log "FAIL: $*"
    local log
    for log in "$E2E_DIR"/*.log; do
        [ -s "$log" ] || continue
        echo "---- last lines of $(basename "$log")" >&2
        tail -n 30 "$log" >&2
    done
    exit 1
}

# Kills every process group started by the functions below, newest first.
e2e_cleanup()
{
    local status=$?
    local i pgid
    for ((i = ${#E2E_GROUPS[@]} - 1; i >= 0; i--)); do
        pgid=${E2E_GROUPS[i]}
        kill -TERM -- "-$pgid" 2> /dev/null || continue
        for _ in $(seq 30); do
            kill -0 -- "-$pgid" 2> /dev/null || break
            sleep 0.1
        done
        kill -KILL -- "-$pgid" 2> /dev/null || true
    done
    if [ "$status" -eq 0 ] && [ -z "${E2E_KEEP:-}" ]; then
        rm -rf "$E2E_DIR"
    else
        e2e_log "work folder kept: $E2E_DIR"
    fi
    exit "$status"
}

# e2e_setup NAME: a temporary HOME and work folder, the cleanup trap, the output folder.
e2e_setup()
{
    E2E_NAME=$1
    : "${MORVANTA_APP:?set MORVANTA_APP to the built application}"
    : "${MORVANTA_E2E_BIN:?set MORVANTA_E2E_BIN to the folder of the e2e helpers}"
    [ -x "$MORVANTA_APP" ] || { e2e_log "no application at $MORVANTA_APP"; exit 1; }
    E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/morvanta-e2e.XXXXXX")
    E2E_OUT=${MORVANTA_E2E_OUT:-$E2E_DIR/out}/$E2E_NAME
    mkdir -p "$E2E_DIR/home/.config" "$E2E_OUT"
    export HOME=$E2E_DIR/home
    export JACK_DEFAULT_SERVER=morvanta_e2e_$$
    export JACK_NO_AUDIO_RESERVATION=1
    E2E_SETTINGS=$HOME/.config/$E2E_APP_NAME.settings
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
}

# e2e_spawn LOGNAME COMMAND...: starts COMMAND in a new process group; sets E2E_PID.
e2e_spawn()
{
    local log=$E2E_DIR/$1.log
    shift
    setsid "$@" > "$log" 2>&1 < /dev/null &
    E2E_PID=$!
    E2E_GROUPS+=("$E2E_PID")
}

# e2e_wait_until SECONDS WHAT COMMAND...: runs COMMAND every 0.1 s until it succeeds.
e2e_wait_until()
{
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@" > /dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "timed out after ${seconds}s waiting for $what"
        sleep 0.1
    done
}

# start_xvfb [WxHxDEPTH]: a private X server on a free display number.
start_xvfb()
{
    local screen=${1:-1280x800x24}
    local displayFile=$E2E_DIR/display
    : > "$displayFile"
    e2e_spawn xvfb bash -c 'exec Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3> "$2"' _ "$screen" "$displayFile"
    E2E_XVFB_PID=$E2E_PID
    e2e_wait_until 20 "Xvfb to pick a display" grep -q '[0-9]' "$displayFile"
    export DISPLAY=":$(tr -dc '0-9' < "$displayFile")"
    e2e_wait_until 20 "display $DISPLAY" xdpyinfo
    "$MORVANTA_E2E_BIN/morvanta_close_window" --intern || e2e_fail "cannot prepare the display"
    e2e_log "Xvfb on $DISPLAY"
}

# start_jack [RATE] [PERIOD]: a JACK dummy server named after this test, no realtime.
start_jack()
{
    local rate=${1:-48000} period=${2:-256}
    e2e_spawn jackd jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r "$rate" -p "$period" -C 2 -P 2
    E2E_JACK_PID=$E2E_PID
    e2e_wait_until 20 "the JACK server $JACK_DEFAULT_SERVER" timeout 5 jack_lsp
    e2e_log "JACK server $JACK_DEFAULT_SERVER at $rate Hz, $period frames"
}

# write_settings [MUTE_INPUT 0|1] [FILTER_STATE]: the wrapper's settings file,
# selecting JACK's "system" ports for input and output.
write_settings()
{
    local mute=${1:-0} state=${2:-}
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo '<PROPERTIES>'
        echo '  <VALUE name="audioSetup">'
        echo '    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system"'
        echo '                 audioDeviceInChans="11" audioDeviceOutChans="11"/>'
        echo '  </VALUE>'
        echo "  <VALUE name=\"shouldMuteInput\" val=\"$mute\"/>"
        [ -z "$state" ] || echo "  <VALUE name=\"filterState\" val=\"$state\"/>"
        echo '</PROPERTIES>'
    } > "$E2E_SETTINGS"
}

# settings_value NAME: the plain value of NAME in the settings file ("" when missing).
settings_value()
{
    sed -n "s/.*<VALUE name=\"$1\" val=\"\([^\"]*\)\".*/\1/p" "$E2E_SETTINGS" | head -n 1
}

# encode_state W H BANDS MODE: a "filterState" value holding these four state values.
encode_state() { "$MORVANTA_E2E_BIN/morvanta_state_tool" encode "$@"; }

# decode_filter_state: the state element stored in the settings file, as one line of XML.
decode_filter_state() { "$MORVANTA_E2E_BIN/morvanta_state_tool" decode "$E2E_SETTINGS"; }

# start_app: the application, on this display and this JACK server.
start_app()
{
    e2e_spawn app "$MORVANTA_APP"
    E2E_APP_PID=$E2E_PID
    e2e_log "application started (pid $E2E_APP_PID)"
}

e2e_find_window() { xdotool search --onlyvisible --name "^$E2E_APP_NAME\$" 2> /dev/null | head -n 1; }
e2e_has_window() { [ -n "$(e2e_find_window)" ]; }

# wait_for_window: waits for the visible main window; sets APP_WINDOW.
wait_for_window()
{
    e2e_wait_until 60 "the main window" e2e_has_window
    APP_WINDOW=$(e2e_find_window)
    e2e_log "main window $APP_WINDOW"
}

# wait_for_ports: waits until the application's JACK ports are active.
wait_for_ports()
{
    e2e_wait_until 60 "the application's JACK ports" bash -c "jack_lsp -c | grep -q '^$E2E_APP_NAME:out_2'"
}

# play_and_record [PROBE OPTIONS]: plays noise into the application, records its
# output and compares it with the input (see JackProbe.cpp for the options).
play_and_record()
{
    timeout 90 "$MORVANTA_E2E_BIN/morvanta_jack_probe" --target "$E2E_APP_NAME" --timeout 60 "$@"
}

# screenshot NAME: the main window as $E2E_OUT/NAME.png.
screenshot() { import -window "$APP_WINDOW" "$E2E_OUT/$1.png"; }

# click X Y / mouse_down X Y / mouse_up: the left button, in window coordinates.
click() { xdotool mousemove --window "$APP_WINDOW" "$1" "$2" click 1; }
mouse_down() { xdotool mousemove --window "$APP_WINDOW" "$1" "$2" mousedown 1; }
mouse_up() { xdotool mouseup 1; }

# e2e_running PID: true while PID runs (an exited child that was not waited for does not count).
e2e_running() { [ -n "$(ps -o stat= -p "$1" 2> /dev/null | grep -v '^Z')" ]; }

# close_app: asks the main window to close as the window manager does for the
# close button, and waits for the application to exit with status 0.
close_app()
{
    "$MORVANTA_E2E_BIN/morvanta_close_window" "$APP_WINDOW" || e2e_fail "cannot send the close request"
    local deadline=$((SECONDS + 30))
    while e2e_running "$E2E_APP_PID"; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the application did not exit after the close request"
        sleep 0.1
    done
    local status=0
    wait "$E2E_APP_PID" || status=$?
    [ "$status" -eq 0 ] || e2e_fail "the application exited with status $status"
    e2e_log "application closed"
}
