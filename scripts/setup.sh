#!/usr/bin/env bash
# Installs everything Morvanta needs to build, run and test on Debian 12:
# the apt packages and the "Iceland" typeface for the font manager.
# Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache git
    juce-modules-source
    libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev libgl-dev
    libpng-dev libjpeg-dev libflac-dev libvorbis-dev libogg-dev zlib1g-dev
    libgtest-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev
    jackd2 xvfb xauth xdotool x11-utils imagemagick
    fontconfig woff2
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# npm fetches the typeface; use the machine's own Node.js when it has one.
command -v npm > /dev/null || missing+=(nodejs npm)

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    # jackd2 asks whether to enable realtime scheduling; take the default.
    echo "jackd2 jackd/tweak_rt_limits boolean false" | as_root debconf-set-selections
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

font_dir=/usr/local/share/fonts/iceland
if ! fc-list 2>/dev/null | grep -qi "Iceland"; then
    echo "Installing the Iceland typeface"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    (cd "$work" && npm pack --silent @fontsource/iceland > /dev/null)
    tar -xzf "$work"/fontsource-iceland-*.tgz -C "$work"
    cp "$work/package/files/iceland-latin-400-normal.woff2" "$work/Iceland-Regular.woff2"
    woff2_decompress "$work/Iceland-Regular.woff2"
    as_root mkdir -p "$font_dir"
    as_root cp "$work/Iceland-Regular.ttf" "$font_dir/"
    as_root fc-cache -f "$font_dir" > /dev/null
fi
