#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Tavilon
# need; asks apt only when one of them is missing.
set -euo pipefail

packages=(
    build-essential cmake g++                 # compiler and build
    qt6-base-dev qt6-qpa-plugins libgl-dev    # the GUI layer, offscreen and X11 platforms
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool xclip libx11-dev       # the program under a private X server
    fonts-dejavu-core                         # a font for the GUI layer to measure and draw
    wamerican imagemagick                     # word lists and screenshots for the tests and benchmarks
    procps                                    # ps, for the smoke scripts
)

missing=()
for package in "${packages[@]}"; do
    if [[ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" != "install ok installed" ]]; then
        missing+=("$package")
    fi
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

if ((EUID == 0)); then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "setup-deps.sh: missing packages (${missing[*]}) and no sudo to install them; run as root" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
