#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer under Wine, in a Wine prefix of its own, as a user
# meets it: a silent install over what an older version left in the Start
# menu, the program started from its Start-menu entry (it must show an entry
# of the installed file), the uninstall entry's values, the entry file edited
# by the user, a newer version installed over it, then a silent uninstall,
# after which nothing may be left but that edited entry file.
#   installer_test.sh SETUP_EXE SOURCE_DIR NEWER_SETUP_EXE
set -euo pipefail
setup="$1" source_dir="$2" newer="$3"
wine_run="$source_dir/scripts/wine-run"
source "$source_dir/scripts/session.sh"
source "$source_dir/tests/e2e/program.sh"
merivane_session_start
export MERIVANE_WINEPREFIX="$work/prefix"
merivane_at_exit env WINEPREFIX="$MERIVANE_WINEPREFIX" wineserver -k
fail() { echo "FAIL [installer]: $*" >&2; exit 1; }
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
start_menu="$MERIVANE_WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
# The value's type and data, as "REG_DWORD 0x1", or nothing.
reg_value() {
    "$wine_run" reg query "$uninstall_key\\$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v name="$2" '$1 == name { $1 = ""; sub(/^ +/, ""); print }'
}
# The Start menu's files of any version of the program, sorted, on one line.
start_menu_files() {
    (cd "$start_menu" 2>/dev/null && find . -mindepth 1 -path './Merivane*' | sort | tr '\n' ' ')
}

merivane_xserver_start 1024x768x24
# What earlier installers left: an uninstall entry and a Start-menu folder
# with the version in their names.
"$wine_run" reg add "$uninstall_key\\Merivane 1.0" /v StartMenu /d "Merivane 1.0" /f >/dev/null 2>&1 ||
    fail "could not make the older version's uninstall entry"
mkdir -p "$start_menu/Merivane 1.0"
touch "$start_menu/Merivane 1.0/Merivane.lnk" "$start_menu/Merivane 1.0/Uninstall.lnk"

"$wine_run" "$setup" /S >/dev/null 2>&1 || fail "the installer failed"
installed="$MERIVANE_WINEPREFIX/drive_c/Program Files/Merivane"
for file in merivane.exe tavrel.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
    platforms/qwindows.dll Uninstall.exe; do
    [ -f "$installed/$file" ] || fail "not installed: $file ($(ls "$installed" 2>&1 | tr '\n' ' '))"
done

shortcuts="./Merivane ./Merivane/Merivane.lnk ./Merivane/Uninstall.lnk "
[ "$(start_menu_files)" = "$shortcuts" ] || fail "the Start menu holds: $(start_menu_files)"
reg_value "Merivane 1.0" StartMenu | grep -q . && fail "the older version's uninstall entry is left"
for value in "NoModify REG_DWORD 0x1" "NoRepair REG_DWORD 0x1" "DisplayVersion REG_SZ ${setup##*merivane-}"; do
    read -r name expected <<<"$value"
    expected="${expected%-win64-setup.exe}"
    [ "$(reg_value Merivane "$name")" = "$expected" ] ||
        fail "the uninstall entry's $name is \"$(reg_value Merivane "$name")\", not \"$expected\""
done
[[ "$(reg_value Merivane EstimatedSize)" =~ ^REG_DWORD\ 0x[0-9a-f]{4,}$ ]] ||
    fail "no size in KiB in the uninstall entry: $(reg_value Merivane EstimatedSize)"
[[ "$(reg_value Merivane QuietUninstallString)" == *'Uninstall.exe" /S' ]] ||
    fail "no silent uninstall in the uninstall entry: $(reg_value Merivane QuietUninstallString)"

# Started from the Start menu, as a user starts it; the shell returns at once.
"$wine_run" cmd /c start "" 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Merivane\Merivane.lnk' \
    >"$work/out" 2>&1 || fail "the Start-menu entry did not start: $(cat "$work/out")"
window=""
for _ in $(seq 300); do
    window="$(xdotool search --onlyvisible --name '^Merivane$' 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "the Start-menu entry showed no window: $(cat "$work/out")"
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
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Merivane$' >/dev/null 2>&1 || break
    sleep 0.1
done

# The user's own entries, then the uninstaller, which runs a copy of itself
# and returns at once: Wine says when every program has ended.
printf 'My own entry\r\n \r\n' >>"$installed/tavrel.txt"
edited="$(sha256sum <"$installed/tavrel.txt")"

# A newer version over it keeps the user's entries and the one Start-menu
# entry, under the one uninstall entry.
"$wine_run" "$newer" /S >/dev/null 2>&1 || fail "the newer installer failed"
newer_version="${newer##*merivane-}"
newer_version="${newer_version%-win64-setup.exe}"
[ "$(reg_value Merivane DisplayVersion)" = "REG_SZ $newer_version" ] ||
    fail "the uninstall entry is not the newer version's: $(reg_value Merivane DisplayVersion)"
[ "$(start_menu_files)" = "$shortcuts" ] || fail "after the upgrade the Start menu holds: $(start_menu_files)"
[ "$(sha256sum <"$installed/tavrel.txt")" = "$edited" ] || fail "the upgrade changed the edited entries"

"$wine_run" "$installed/Uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller failed"
left=""
for _ in $(seq 600); do
    left="$(cd "$installed" && find . -mindepth 1 | sort | tr '\n' ' ')"
    [ "$left" = "./tavrel.txt " ] && break
    sleep 0.1
done
[ "$left" = "./tavrel.txt " ] || fail "left after uninstalling: $left"
[ "$(sha256sum <"$installed/tavrel.txt")" = "$edited" ] || fail "the edited entries were changed"
[ -z "$(start_menu_files)" ] || fail "left in the Start menu: $(start_menu_files)"
[ -z "$(reg_value Merivane DisplayName)" ] || fail "the uninstall entry is left"
echo "PASS [installer]"
