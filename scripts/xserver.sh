# SPDX-License-Identifier: MIT
# A private X server for the scripts and tests that need one. Xvfb picks its
# own free display number and tells it once it is ready (-displayfd), so two
# servers started at the same moment never race for one number.
#   source scripts/xserver.sh
#   merivane_xserver_start [SCREEN] [DPI]   # sets DISPLAY; SCREEN as 1024x768x24
#   merivane_xserver_stop                   # also run on exit
# shellcheck shell=bash

MERIVANE_XSERVER_PID=""

merivane_xserver_start() {
    local screen="${1:-1024x768x24}" dpi="${2:-96}"
    local ready
    ready="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 "$screen" -dpi "$dpi" -nolisten tcp -noreset \
        3>"$ready" >/dev/null 2>&1 &
    MERIVANE_XSERVER_PID=$!
    local _
    for _ in $(seq 200); do
        [ -s "$ready" ] && break
        if ! kill -0 "$MERIVANE_XSERVER_PID" 2>/dev/null; then
            echo "Xvfb did not start" >&2
            rm -f "$ready"
            return 1
        fi
        sleep 0.05
    done
    if [ ! -s "$ready" ]; then
        echo "Xvfb did not say which display it took within 10 s" >&2
        rm -f "$ready"
        return 1
    fi
    DISPLAY=":$(head -1 "$ready")"
    export DISPLAY
    rm -f "$ready"
}

merivane_xserver_stop() {
    if [ -n "$MERIVANE_XSERVER_PID" ]; then
        kill "$MERIVANE_XSERVER_PID" 2>/dev/null || true
        wait "$MERIVANE_XSERVER_PID" 2>/dev/null || true
        MERIVANE_XSERVER_PID=""
    fi
}
