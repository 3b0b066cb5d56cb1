#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Screen readers: the real program on a private X server and session bus with
# an accessibility bus; its windows, buttons, heading, icon and entry must show
# on AT-SPI with names and roles, and the entry as read-only text with its
# face, size, weight, style and colours.
#   atspi.sh PROGRAM
set -euo pipefail
program="$1"

if [ -z "${MERIVANE_ATSPI_INNER:-}" ]; then
    export MERIVANE_ATSPI_INNER=1
    exec dbus-run-session -- "$0" "$@" 2>&1
fi
unset QT_QPA_PLATFORM
source "$(dirname "$0")/../../scripts/session.sh"
source "$(dirname "$0")/program.sh"

merivane_session_start
merivane_xserver_start 1024x768x24
fail() { echo "FAIL [atspi]: $*" >&2; echo "$tree" >&2; exit 1; }
app_pid=""

cp "$program" "$work/merivane"
printf 'Knowledge is power.\r\n\t-- Francis Bacon' >"$work/tavrel.txt"

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
merivane_track $!
for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done

# The tree, once `$1` (a line of it, as grep -E sees it) is in it, looked for
# every 0.1 s for up to 10 s while the program runs: on a busy machine the
# bus and the program's bridge come up late.
tree=""
tree_with() {
    local _
    for _ in $(seq 100); do
        tree="$(/usr/bin/python3 "$(dirname "$0")/atspi_tree.py" 2>&1 || true)"
        grep -qE -- "$1" <<<"$tree" && return 0
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
        sleep 0.1
    done
    fail "no line like \"$1\" in the tree, as last read"
}

# A desktop tells Qt that a screen reader is on through its settings store,
# which this bare session lacks; Qt's own switch stands in for it.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/merivane" 2>/dev/null &
app_pid=$!
merivane_track "$app_pid"
window="$(merivane_wait_window Merivane "$app_pid" 100 0.1)" || fail "no window"
tree_with '^ *push_button\|About\.\.\.$'
for expected in \
    "dialog|Merivane" \
    "push_button|OK" \
    "push_button|About..." \
    "label|Merivane:" \
    "image|Merivane icon" \
    "panel|Entry panel" \
    'text|Entry|\nKnowledge is power.\n	-- Francis Bacon|read-only|bg-color:0,255,255;family-name:"liberation sans";fg-color:0,0,0;size:8;style:normal;weight:bold'; do
    grep -qF -- "$expected" <<<"$tree" || fail "no \"$expected\" in: $tree"
done
# The window's controls in the order a sighted user reads them.
order="$(sed -n 's/^    \([a-z_][a-z_]*\)|\([^|]*\).*/\1|\2/p' <<<"$tree" | tr '\n' ';')"
[ "$order" = "image|Merivane icon;label|Merivane:;panel|Entry panel;push_button|OK;push_button|About...;" ] ||
    fail "reading order: $order"

xdotool windowfocus --sync "$window" key Tab Return
tree_with '^ *push_button\|Cool$'
for expected in "dialog|About" "push_button|Cool" "label|32-bit v1.0" "image|Merivane icon"; do
    grep -qF -- "$expected" <<<"$tree" || fail "About window: no \"$expected\""
done
# The title once: its offset shadow is for the eye only.
titles="$(grep -c '^ *label|Merivane$' <<<"$tree" || true)"
[ "$titles" -eq 1 ] || fail "About window: the title is read $titles times"
echo "PASS [atspi]"
