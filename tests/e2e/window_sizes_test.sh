#!/usr/bin/env bash
# The application at its smallest, default and largest sizes, with the controls
# unfolded by a click on the handle and 62 bands: at each size the window shows,
# pixel for pixel, what the same editor renders off screen, where the interface
# tests check that every text reads in full.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/editor_lib.sh"

e2e_setup window_sizes
start_xvfb 2560x1400x24
start_jack 48000 1024

for size in 480x220 820x380 2400x1200; do
    w=${size%x*} h=${size#*x}
    write_settings 0 "$(encode_state "$w" "$h" 62 0)"
    open_app
    expect_editor "$size-folded" "$w" "$h" 62 0 0
    click_at "$w" "$h" 62 handle
    expect_editor "$size" "$w" "$h" 62 0 1
    close_app
done
