#!/usr/bin/env bash
# The application opens its editor at the stored default size of 820 x 380 with every
# view where the editor's layout puts it: the window shows, pixel for pixel, what the
# same editor renders off screen in silence.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/editor_lib.sh"

e2e_setup editor_layout
start_session
open_app

expect_editor opened 820 380 31 0 0
read -r width height < <(window_size)
[ "$width" -eq $((820 + 2 * ORIGIN_X)) ] || e2e_fail "window $width px wide for an editor of 820 at x $ORIGIN_X"
[ "$height" -eq $((380 + ORIGIN_Y + ORIGIN_X)) ] || e2e_fail "window $height px high for an editor of 380 at y $ORIGIN_Y"
close_app
