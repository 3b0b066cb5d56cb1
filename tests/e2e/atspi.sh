#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Screen readers: the real program on a private X server and session bus with
# an accessibility bus; its windows, buttons, heading, icon and entry must show
# on AT-SPI with names and roles, and the entry as read-only text with its
# face, size, weight, style and colours.
#   atspi.sh PROGRAM
set -euo pipefail
program="$1"

unset QT_QPA_PLATFORM
source "$(dirname "$0")/../../scripts/session.sh"
merivane_own_bus "$0" "$@"
source "$(dirname "$0")/program.sh"

merivane_session_start
merivane_xserver_start 1024x768x24
fail() { echo "FAIL [atspi]: $*" >&2; echo "$tree" >&2; exit 1; }
app_pid=""

merivane_place_program "$program" "$work/merivane"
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
    "panel|Entry" \
    'text|Entry|\nKnowledge is power.\n	-- Francis Bacon|read-only|bg-color:0,255,255;family-name:"liberation sans";fg-color:0,0,0;size:8;style:normal;weight:bold'; do
    grep -qF -- "$expected" <<<"$tree" || fail "no \"$expected\" in: $tree"
done
# The window's controls in the order a sighted user reads them.
order="$(sed -n 's/^    \([a-z_][a-z_]*\)|\([^|]*\).*/\1|\2/p' <<<"$tree" | tr '\n' ';')"
[ "$order" = "image|Merivane icon;label|Merivane:;panel|Entry;push_button|OK;push_button|About...;" ] ||
    fail "reading order: $order"

xdotool windowfocus --sync "$window" key Tab Return
tree_with '^ *push_button\|Cool$'
for expected in "alert|About" "push_button|Cool" "label|32-bit v1.0" "image|Merivane icon"; do
    grep -qF -- "$expected" <<<"$tree" || fail "About window: no \"$expected\""
done
# The title once: its offset shadow is for the eye only.
titles="$(grep -c '^ *label|Merivane$' <<<"$tree" || true)"
[ "$titles" -eq 1 ] || fail "About window: the title is read $titles times"
# Cool, then OK (the focus is back on About... once the About window closes).
xdotool key Return
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^About$' >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool windowfocus --sync "$window" key shift+Tab Return
merivane_wait_end "$app_pid" || fail "the program did not end"

# A paragraph the box wraps: a screen reader's lines are the rows on screen,
# one after another, each a row lower (AT-SPI's line at an offset, and where
# its first and last characters stand).
paragraph=""
for _ in $(seq 12); do
    paragraph+="Every wave that breaks on the shore was once far out at sea. "
done
printf '%s' "$paragraph" >"$work/tavrel.txt"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/merivane" 2>/dev/null &
app_pid=$!
merivane_track "$app_pid"
merivane_wait_window Merivane "$app_pid" 100 0.1 >/dev/null || fail "no window"
tree_with '^ *text\|Entry\|\\nEvery'
tree="$(/usr/bin/python3 "$(dirname "$0")/atspi_lines.py")"
rows="$(wc -l <<<"$tree")"
[ "$rows" -ge 5 ] || fail "the wrapped paragraph came as $rows lines"
awk -v size="${#paragraph}" '
    NR > 1 && $1 != expected { print "line " NR " starts at " $1 ", not " expected; bad = 1 }
    $3 != $4 { print "line " NR " spans rows " $3 " and " $4; bad = 1 }
    NR > 1 && $3 <= top { print "line " NR " is not below the one before"; bad = 1 }
    { expected = $2; top = $3 }
    END { if (expected != size + 1) { print "the lines end at " expected; bad = 1 }; exit bad }' \
    <<<"$tree" >"$work/lines" || fail "lines: $(cat "$work/lines")"
joined="$(cut -d' ' -f5- <<<"$tree" | tr -d '\n')"
[ "$joined" = "$paragraph" ] || fail "the lines do not make up the paragraph: $joined"
xdotool key Return
echo "PASS [atspi]"
