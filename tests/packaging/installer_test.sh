#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer under Wine, in a Wine prefix of its own: a silent
# install, the installed program started from where it was installed (it must
# show an entry), the entry file edited by the user, then a silent uninstall,
# after which nothing may be left but that edited entry file.
#   installer_test.sh SETUP_EXE SOURCE_DIR
set -euo pipefail
setup="$1" source_dir="$2"
wine_run="$source_dir/scripts/wine-run"
source "$source_dir/scripts/session.sh"
source "$source_dir/tests/e2e/program.sh"
merivane_session_start
export MERIVANE_WINEPREFIX="$work/prefix"
merivane_at_exit env WINEPREFIX="$MERIVANE_WINEPREFIX" wineserver -k
fail() { echo "FAIL [installer]: $*" >&2; exit 1; }

merivane_xserver_start 1024x768x24
"$wine_run" "$setup" /S >/dev/null 2>&1 || fail "the installer failed"
installed="$MERIVANE_WINEPREFIX/drive_c/Program Files/Merivane"
for file in merivane.exe tavrel.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
    platforms/qwindows.dll Uninstall.exe; do
    [ -f "$installed/$file" ] || fail "not installed: $file ($(ls "$installed" 2>&1 | tr '\n' ' '))"
done

"$wine_run" "$installed/merivane.exe" >"$work/out" 2>&1 &
app=$!
if ! window="$(merivane_wait_window Merivane "$app" 300 0.1)"; then
    kill -0 "$app" 2>/dev/null ||
        fail "the installed program ended before showing its window: $(cat "$work/out")"
    fail "the installed program showed no window"
fi
# The box holds an entry of the installed file: copied from it, the text
# (without its opening line break) stands in the file as it is. The keys go
# again while the window is not yet ready to take them.
installed_text="$(tr -d '\r' <"$installed/tavrel.txt")"
body=""
for _ in $(seq 5); do
    xdotool windowfocus --sync "$window" key --delay 100 Tab Tab ctrl+a ctrl+c
    shown="$(merivane_clipboard_text 20 0.1; echo x)"
    shown="${shown%x}"
    shown="${shown//$'\r'/}"
    body="${shown#$'\n'}"
    [ -n "${body//[$'\n ']/}" ] && break
done
[ -n "${body//[$'\n ']/}" ] || fail "nothing was copied from the box"
[[ "$installed_text" == *"$body"* ]] || fail "the box shows no entry of the installed file: $(printf "%q" "$shown")"
xdotool windowfocus --sync "$window" key Return
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill "$app" 2>/dev/null || true

# The user's own entries, then the uninstaller, which runs a copy of itself
# and returns at once: Wine says when every program has ended.
printf 'My own entry\r\n \r\n' >>"$installed/tavrel.txt"
edited="$(sha256sum <"$installed/tavrel.txt")"
"$wine_run" "$installed/Uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller failed"
left=""
for _ in $(seq 600); do
    left="$(cd "$installed" && find . -mindepth 1 | sort | tr '\n' ' ')"
    [ "$left" = "./tavrel.txt " ] && break
    sleep 0.1
done
[ "$left" = "./tavrel.txt " ] || fail "left after uninstalling: $left"
[ "$(sha256sum <"$installed/tavrel.txt")" = "$edited" ] || fail "the edited entries were changed"
echo "PASS [installer]"
