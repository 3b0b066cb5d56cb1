#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows edition end to end, under Wine on a private X server: the
# program with its libraries copied into a fresh folder beside a fixture.
#   wine.sh BIN_DIR CASE     CASE: shows-entry-and-enter-ends | missing-file | fixed-frame
set -euo pipefail
bin="$1"
case_name="$2"
source "$(dirname "$0")/../../scripts/session.sh"
source "$(dirname "$0")/program.sh"
wine_run="$(dirname "$0")/../../scripts/wine-run"

app_pid=""
merivane_session_start
# A Wine prefix of its own: its server dies with this run's X server, and no
# other run's is touched.
export MERIVANE_WINEPREFIX="$work/prefix"
merivane_at_exit env WINEPREFIX="$MERIVANE_WINEPREFIX" wineserver -k
fail() {
    echo "FAIL [wine $case_name]: $*" >&2
    [ -s "$work/out" ] && { echo "--- the program's output:" >&2; cat "$work/out" >&2; }
    exit 1
}

merivane_xserver_start 1024x768x24
if [ "$case_name" = fixed-frame ]; then
    # A window manager, as a desktop has, to pass the focus between windows.
    merivane_window_manager _NET_ACTIVE_WINDOW openbox || fail "openbox did not start"
fi
# A folder whose name is not in the ANSI code page, as a user's may be.
app="$work/Zitate-日本語"
mkdir "$app"
cp "$bin"/merivane.exe "$bin"/*.dll "$app/"
cp -r "$bin/platforms" "$app/"
[ -d "$bin/styles" ] && cp -r "$bin/styles" "$app/"
case "$case_name" in
shows-entry-and-enter-ends | fixed-frame) printf 'Alpha\r\n \r\nBeta' >"$app/tavrel.txt" ;;
missing-file) ;;
*) fail "unknown case" ;;
esac

# What Windows knows of the window titled $1: its style bits, outer frame,
# screen, extended style and the size of a title bar's icon, as "STYLE LEFT
# TOP RIGHT BOTTOM WIDTH HEIGHT EXSTYLE ICON_SIZE". The program runs in this
# run's own prefix beside the program under test.
facts() {
    local line
    line="$(WINEPREFIX="$MERIVANE_WINEPREFIX" WINEDEBUG=-all wine "$bin/windowfacts.exe" "$1" | tr -d '\r')" ||
        fail "no window titled $1 for Windows"
    sed 's/^style \(0x[0-9a-f]*\) rect \(.*\) screen \(.*\) exstyle \(.*\) icon \(.*\)$/\1 \2 \3 \4 \5/' <<<"$line"
}
# The images of X window $1's icon, which Wine makes from the window's own
# small and big icons, as "SIZE BLENDED" lines: BLENDED counts the pixels that
# are neither transparent nor one of the grid's four colours, which a smooth
# rescale makes.
icon_images() {
    xprop -id "$1" -notype 32c _NET_WM_ICON | sed -n 's/^_NET_WM_ICON = //p' | tr -d ' ' | tr ',' '\n' |
        awk 'BEGIN { ok["4278190080"] = ok["4278190208"] = ok["4294967040"] = ok["4294967295"] = 1 }
            state == 0 { width = $1; state = 1; next }
            state == 1 { left = width * $1; blended = 0; state = 2; next }
            state == 2 {
                if ($1 + 0 >= 16777216 && !($1 in ok)) blended++
                if (--left == 0) { print width, blended; state = 0 }
            }'
}

# A fixed dialog frame: caption, system menu and close box only, no sizing
# border; the outer frame centred on the screen, within a pixel.
check_frame() {
    local title="$1" centred="$2" style left top right bottom width height exstyle wanted _
    # The program centres its window once Windows has told it the frame:
    # read again until it stands centred, for up to 5 s.
    for _ in $(seq 50); do
        read -r style left top right bottom width height exstyle wanted <<<"$(facts "$title")"
        [ "$centred" = centred ] || break
        local dx=$((2 * left - (width - (right - left)))) dy=$((2 * top - (height - (bottom - top))))
        [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] && break
        sleep 0.1
    done
    [ $((style & 0x00040000)) -eq 0 ] || fail "$title has a sizing frame (style $style)"
    [ $((style & 0x00030000)) -eq 0 ] || fail "$title has a minimise or maximise box (style $style)"
    [ $((style & 0x00C80000)) -eq $((0x00C80000)) ] || fail "$title has no caption or system menu (style $style)"
    if [ "$centred" = centred ]; then
        local dx=$((2 * left - (width - (right - left)))) dy=$((2 * top - (height - (bottom - top))))
        [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] ||
            fail "$title is not centred: $left,$top to $right,$bottom on $width x $height"
    fi
    case "${3:-}" in
    # The icon's own image at the size a title bar wants, every pixel one of
    # the grid's.
    own-icon)
        local images
        images="$(icon_images "$4")"
        grep -qx "$wanted 0" <<<"$images" ||
            fail "$title has no sharp $wanted-pixel icon for its title bar; its icon's sizes and blended pixels: $(tr '\n' ';' <<<"$images")"
        ;;
    # None at all: not the program's, and not the generic one that Windows
    # draws for a window without an icon unless its frame is a dialog's.
    # (Wine gives the X window its own logo whatever the style.)
    no-icon)
        [ $((exstyle & 0x1)) -eq 1 ] || fail "$title would get the generic icon (extended style $exstyle)"
        ! icon_images "$4" | grep -q ' 0$' || fail "$title has the program's icon: $(icon_images "$4" | tr '\n' ';')"
        ;;
    esac
}

"$wine_run" "$app/merivane.exe" >"$work/out" 2>&1 &
app_pid=$!
merivane_track "$app_pid"
if ! window="$(merivane_wait_window Merivane "$app_pid" 300 0.1)"; then
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before showing a window"
    fail "no window titled Merivane within 30 s"
fi
# Wine names the X window before it maps it: input and facts wait for the map.
for _ in $(seq 100); do
    xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable' && break
    sleep 0.1
done

if [ "$case_name" = shows-entry-and-enter-ends ]; then
    # Focus starts on OK; into the text box, all of it to the clipboard.
    xdotool windowfocus --sync "$window" key --delay 100 Tab Tab Tab ctrl+a ctrl+c
    text="$(merivane_clipboard_text 30 0.2; echo x)"
    text="${text%x}"
    text="${text//$'\r'/}"
    if [ "$text" != $'\nBeta' ] && [ "$text" != $'\nAlpha\n \n' ]; then
        fail "unexpected text: $(printf '%q' "$text")"
    fi
fi
if [ "$case_name" = fixed-frame ]; then
    check_frame Merivane centred own-icon "$window"
    # From OK to About..., which opens the About window.
    xdotool windowactivate --sync "$window" key --delay 100 Tab Return
    about="$(merivane_wait_window About "$app_pid" 100 0.1)" || fail "no About window"
    check_frame About placed no-icon "$about"
    xdotool windowactivate --sync "$about" key Return
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^About$' >/dev/null 2>&1 || break
        sleep 0.1
    done
    # The focus is back on About...; OK is one step back.
    xdotool windowactivate --sync "$window" key shift+Tab
fi
if [ "$case_name" = missing-file ]; then
    # The failure box, centred by its frame as the main window is.
    check_frame Merivane centred
fi
xdotool windowfocus --sync "$window" key Return
merivane_wait_end "$app_pid" || fail "the program did not end"
app_pid=""
if [ "$case_name" = missing-file ]; then
    [ "$status" -ne 0 ] || fail "exit status 0 after a failure"
    # The line on standard error names the folder with its own letters.
    grep -q 'Zitate-日本語\\tavrel.txt”: it does not exist' "$work/out" ||
        fail "standard error does not name the file as it is"
else
    [ "$status" -eq 0 ] || fail "exit status $status"
fi
echo "PASS [wine $case_name]"
