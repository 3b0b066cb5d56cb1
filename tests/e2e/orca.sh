#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real screen reader: Orca, headless in a session of its own (D-Bus,
# accessibility bus, X display, window manager, home and runtime folders),
# with its speech read from its debug log. What it says is compared with what
# the program shows:
#   - the main window, as it opens: its name, then the heading and the entry
#     (read back through the clipboard), then the focused OK;
#   - Down, line by line, through a paragraph the box wraps: each line on its
#     own, together the paragraph, in order;
#   - the About window, as it opens: every text of it, in reading order, once;
#   - a failure box, as it opens: its words, as the program also writes
#     them; and Ctrl+C copies them exactly.
#   orca.sh PROGRAM
set -euo pipefail
program="$1"

unset QT_QPA_PLATFORM
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/session.sh"
merivane_own_bus "$0" "$@"
source "$here/program.sh"

# Orca runs once a user: it will not start beside another Orca of the user's,
# and its --replace would kill that one, which may be the user's own screen
# reader. Two runs of this test take turns; a user's own Orca is left alone
# and the test skipped.
exec 9>>"${TMPDIR:-/tmp}/merivane-orca-$(id -u).lock"
flock -w 150 9 || { echo "FAIL [orca]: another run of this test kept on for 150 s" >&2; exit 1; }
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "SKIP [orca]: an Orca of this user's runs already, and is left alone"
    exit 77
fi

merivane_session_start
app_pid=""
fail() {
    echo "FAIL [orca]: $*" >&2
    echo "--- Orca said:" >&2
    spoken >&2 || true
    if [ -s "$work/stderr" ]; then
        echo "--- the program's standard error:" >&2
        tail -n 60 "$work/stderr" >&2
    fi
    exit 1
}

merivane_xserver_start 1024x768x24
merivane_window_manager _NET_ACTIVE_WINDOW openbox || fail "openbox did not start"

# Orca keeps its settings and caches under HOME and XDG_RUNTIME_DIR: its own.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$work/orca"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Orca writes its log through a buffer; written line by line instead, the
# log can be polled as Orca speaks (Orca runs this file once it has started).
cat >"$work/orca/orca-customizations.py" <<'EOF'
import orca.debug
if orca.debug.debugFile is not None:
    orca.debug.debugFile.flush()
    orca.debug.debugFile = open(orca.debug.debugFile.name, "a", buffering=1,
                                encoding="utf-8")
EOF
cat >"$work/orca/user-settings.conf" <<'EOF'
{"general": {"enableTutorialMessages": false, "enableKeyEcho": false}, "keybindings": {},
 "pronunciations": {}, "profiles": {"default": {"profile": ["Default", "default"],
 "enableTutorialMessages": false, "enableKeyEcho": false}}}
EOF
log="$work/orca.log"
spoken() { /usr/bin/python3 "$here/orca_speech.py" "$log"; }

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
merivane_track $!
# No sound device here: the speech server could not start, and Orca's second
# try at it can stall Orca; failing at once, Orca goes on and still logs.
SPEECHD_CMD=/bin/false orca -u "$work/orca" --debug-file="$log" >"$work/orca.out" 2>&1 &
merivane_track $!

# Waits up to 20 s, polling, until Orca has said something matching `$1`
# (grep -E, or as the grep options `$3` say) after its first `$2`
# utterances; prints what it said after them.
said_after() {
    local pattern="$1" from="$2" how="${3:--E}" _
    for _ in $(seq 200); do
        if spoken 2>/dev/null | tail -n +"$((from + 1))" | grep -q "$how" -- "$pattern"; then
            spoken | tail -n +"$((from + 1))"
            return 0
        fi
        sleep 0.1
    done
    fail "Orca did not say anything like \"$pattern\""
}
count() { spoken 2>/dev/null | wc -l; }
# How many of the utterances in `$2` hold `$1`.
times_in() { grep -cF -- "$1" <<<"$2" || true; }
# (Orca 43 says "push button", Orca 48 "button".)

said_after '^Screen reader on\.$' 0 >/dev/null

merivane_place_program "$program" "$work/merivane"
# A desktop tells Qt that a screen reader is on through its settings store;
# Qt's own switch stands in for it.
start() {
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/merivane" >"$work/stdout" 2>"$work/stderr" &
    app_pid=$!
    merivane_track "$app_pid"
}
finish() {
    merivane_wait_end "$app_pid" || fail "the program did not end"
    app_pid=""
}
collapsed() { tr -s ' \t\r\n' '    ' | sed 's/^ //; s/ $//'; }

# --- The main window as it opens, and Down through a wrapped paragraph.
paragraph=""
for word in Tides turn and ships sail out while harbours sleep, and every \
    sailor counts the stars that guide them home across the grey and patient \
    sea, which keeps no record of their passing and forgets each wake before \
    the morning comes, so that the next ship finds the water new again.; do
    paragraph+="$word "
done
paragraph="${paragraph% }"
printf '%s\r\n\t-- A harbour song' "$paragraph" >"$work/tavrel.txt"
before="$(count)"
start
window="$(merivane_wait_window Merivane "$app_pid" 100 0.1)" || fail "no window"
heard="$(said_after '^OK (push )?button\.$' "$before")"
name_line="$(grep -nx 'Merivane dialog.*' <<<"$heard" | head -1 | cut -d: -f1)"
ok_line="$(grep -nxE 'OK (push )?button\.' <<<"$heard" | head -1 | cut -d: -f1)"
[ -n "$name_line" ] && [ "$name_line" -lt "$ok_line" ] ||
    fail "the window's name was not said before OK"
opening="$(sed -n "${name_line}p" <<<"$heard")"
[ "$(times_in "Tides turn" "$heard")" -eq 1 ] ||
    fail "on opening, the entry was said $(times_in "Tides turn" "$heard") times"

# Past About... to the box's frame ("Entry panel", or with Orca 48 "Entry"),
# then into the box; then Down from its empty first line, through the
# paragraph, a line at a time, each heard before the next key.
before="$(count)"
xdotool windowfocus --sync "$window" key --delay 60 Tab Tab
said_after '^Entry( panel)?\.?$' "$before" >/dev/null
before="$(count)"
xdotool key Tab
said_after '^Entry read only text\.$' "$before" >/dev/null
lines=()
while :; do
    before="$(count)"
    xdotool key Down
    heard="$(said_after '.' "$before" | tail -1)"
    [ "${heard#--}" != "$heard" ] && break # the credit line, after the paragraph
    lines+=("$heard")
    [ "${#lines[@]}" -le 20 ] || fail "more than 20 lines: ${lines[*]}"
done

# What the box shows, as the clipboard gets it.
# Ctrl+C once the selection is made: X's primary selection holds it then.
# (Orca says "selected" only where it ties the change to the key in time,
# which it need not under load.)
xdotool key ctrl+a
[ -n "$(merivane_clipboard_text 200 0.1 primary)" ] || fail "Ctrl+A selected nothing"
xdotool key ctrl+c
shown="$(merivane_clipboard_text 30 0.1 | collapsed)"
[ -n "$shown" ] || fail "nothing came through the clipboard"
# Orca ends an utterance with a full stop of its own where it has none.
[ "${opening%.}" = "Merivane dialog Merivane: ${shown%.}" ] ||
    fail "on opening, Orca said \"$opening\"; the window shows \"Merivane: $shown\""
joined="$(printf '%s ' "${lines[@]}" | collapsed)"
[ "$joined" = "$(collapsed <<<"$paragraph")" ] ||
    fail "line by line, Orca said \"${lines[*]}\", not the paragraph shown"
[ "${#lines[@]}" -ge 3 ] || fail "the paragraph came in ${#lines[@]} lines: ${lines[*]}"
grep -qF -- "$(collapsed <<<"$paragraph")" <<<"$shown" || fail "the box shows \"$shown\""

# --- The About window as it opens: every text, in reading order, once.
before="$(count)"
xdotool key --delay 60 shift+Tab shift+Tab Return
heard="$(said_after '^Cool (push )?button\.$' "$before")"
grep -qx 'alert About\.' <<<"$heard" || fail "the About window's name and role were not said"
# The labels of the About window, as its accessible tree gives them.
texts="$(/usr/bin/python3 "$here/atspi_tree.py" | awk '
    /^ *alert\|About$/ { indent = match($0, /[^ ]/); inside = 1; next }
    inside && match($0, /[^ ]/) <= indent { inside = 0 }
    inside && /^ *label\|/ { sub(/^ *label\|/, ""); print }' | tr '\n' ' ' | collapsed)"
grep -qxF -- "$texts" <<<"$heard" ||
    fail "the About window shows \"$texts\"; Orca did not say that whole"
# Once: no utterance before Cool says any of it again, whole or in part.
[ "$(times_in "Written by" "$heard")" -eq 1 ] ||
    fail "the About window's words were said $(times_in "Written by" "$heard") times"
for text in "32-bit v1.0" "Written by"; do
    grep -qF -- "$text" <<<"$texts" || fail "the About window's labels lack \"$text\": $texts"
done
# Cool, then back on OK, which ends the program.
before="$(count)"
xdotool key Return
said_after '^About\.\.\. (push )?button\.$' "$before" >/dev/null
before="$(count)"
xdotool key shift+Tab
said_after '^OK (push )?button\.$' "$before" >/dev/null
xdotool key Return
finish
[ "$status" -eq 0 ] || fail "exit status $status"

# --- A failure box as it opens, and its words copied.
rm "$work/tavrel.txt"
before="$(count)"
start
box="$(merivane_wait_window Merivane "$app_pid" 100 0.1)" || fail "no failure box"
said_after '^OK (push )?button\.$' "$before" >/dev/null
words="$(sed -n 's/^merivane: //p' "$work/stderr" | head -1)"
[ -n "$words" ] || fail "the program wrote no words: $(cat "$work/stderr")"
# Orca may say the words after the button, once it has read the box whole.
heard="$(said_after "$words" "$before" -xF)"
grep -qx 'alert Merivane\.' <<<"$heard" || fail "the failure box's name and role were not said"
[ "$(times_in "$words" "$heard")" -eq 1 ] ||
    fail "the failure box's words were said $(times_in "$words" "$heard") times"
printf '' | xclip -selection clipboard
xdotool windowfocus --sync "$box" key ctrl+c
copied="$(merivane_clipboard_text 30 0.1)"
[ "$copied" = "$words" ] || fail "Ctrl+C copied \"$copied\", not \"$words\""
xdotool key Return
finish
[ "$status" -eq 1 ] || fail "exit status $status after a failure"
echo "PASS [orca]"
