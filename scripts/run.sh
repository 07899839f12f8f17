#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Tavilon (Release) and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVILON_BUILD_DIR:-$root/build}"

bash "$root/scripts/setup-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAVILON_SANITIZE=OFF
cmake --build "$build" --target tavilon -j "$(nproc)"
exec "$build/app/tavilon" "$@"
