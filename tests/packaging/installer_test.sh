#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer under Wine, in Wine prefixes of its own, as users meet
# it over time:
# - installed for the user (the default): where it goes, the uninstall entry,
#   the Start-menu entry started as a user starts it, the user's own entries
#   kept through an update; while Merivane runs, neither an update nor the
#   uninstaller changes anything; an older version is refused unless asked
#   for; the uninstaller leaves only the edited entry file;
# - installed with /D into a folder of the user's choice, then updated: it
#   stays there, one copy;
# - each earlier release installed (built from its commit), then this one
#   over it: one copy, one uninstall entry, one Start-menu folder "Merivane",
#   the user's entries untouched, nothing of the earlier layout left;
# - clicked through as a user does: the finish page opens tavrel.txt in
#   Notepad when asked to;
# - installed for every user with /AllUsers.
#   installer_test.sh SOURCE_DIR SETUP NEWER_SETUP OLDER_SETUP [EARLIER_SETUP...]
set -euo pipefail
source_dir="$1" setup="$2" newer="$3" older="$4"
shift 4
wine_run="$source_dir/scripts/wine-run"
source "$source_dir/scripts/session.sh"
source "$source_dir/tests/e2e/program.sh"
merivane_session_start
fail() {
    echo "FAIL [installer, $scene]: $*" >&2
    exit 1
}
scene="start"
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Merivane'
version_of() {
    local name="${1##*merivane-}"
    echo "${name%-win64-setup.exe}"
}

# A fresh Wine prefix for each scene, its server ended with the test.
new_prefix() {
    scene="$1"
    if [ -n "${MERIVANE_WINEPREFIX:-}" ]; then
        env WINEPREFIX="$MERIVANE_WINEPREFIX" wineserver -k 2>/dev/null || true
    fi
    export MERIVANE_WINEPREFIX="$work/prefix-${scene// /-}"
    merivane_at_exit env WINEPREFIX="$MERIVANE_WINEPREFIX" wineserver -k
    user_programs="$(folder_of LOCALAPPDATA)/Programs"
    user_start_menu="$(folder_of APPDATA)/Microsoft/Windows/Start Menu/Programs"
    all_start_menu="$(folder_of ProgramData)/Microsoft/Windows/Start Menu/Programs"
    program_files="$(folder_of ProgramW6432)"
    [ -d "${user_programs%/Programs}" ] && [ -d "$program_files" ] ||
        fail "no user or program folders in the prefix: \"$user_programs\", \"$program_files\""
}
# A Windows folder of the prefix, by its environment variable, as a Unix path.
folder_of() {
    local windows
    windows="$("$wine_run" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')"
    "$wine_run" winepath -u "$windows" 2>/dev/null | tr -d '\r'
}
# A value of the uninstall entry in HKCU or HKLM, as "REG_DWORD 0x1", or nothing.
# (Read up to three times: once in a loaded two-core run, one of a row of
# reads came back empty and the next read of the same value had it.)
reg_value() {
    local value="" _
    for _ in 1 2 3; do
        value="$("$wine_run" reg query "$1\\$uninstall_key" /v "$2" 2>/dev/null | tr -d '\r' |
            awk -v name="$2" '$1 == name { $1 = ""; sub(/^ +/, ""); print }')"
        [ -z "$value" ] || break
    done
    printf '%s\n' "$value"
}
reg_key_exists() {
    "$wine_run" reg query "$1" >/dev/null 2>&1
}
# The files of a Start menu's Merivane folders, sorted, on one line.
start_menu_files() {
    (cd "$1" 2>/dev/null && find . -mindepth 1 -path './Merivane*' | sort | tr '\n' ' ')
}
files_in() {
    (cd "$1" 2>/dev/null && find . -mindepth 1 | sort | tr '\n' ' ')
}
# Runs a setup or uninstaller silently; prints its exit status.
run_silently() {
    local status=0
    "$wine_run" "$@" >/dev/null 2>&1 || status=$?
    echo "$status"
}
shortcuts="./Merivane ./Merivane/Merivane.lnk ./Merivane/Uninstall.lnk "

# What an install in FOLDER under ROOT (HKCU or HKLM) with START_MENU must
# have: the files, one Start-menu folder and a whole uninstall entry of VERSION.
check_installed() {
    local folder="$1" root="$2" start_menu="$3" version="$4"
    for file in merivane.exe tavrel.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
        platforms/qwindows.dll notices/README.txt notices/Qt/third-party.txt Uninstall.exe; do
        [ -f "$folder/$file" ] || fail "not installed: $file ($(files_in "$folder"))"
    done
    compgen -G "$folder/styles/q*windows*style.dll" >/dev/null || fail "no Windows style installed ($(files_in "$folder"))"
    [ "$(start_menu_files "$start_menu")" = "$shortcuts" ] ||
        fail "the Start menu holds: $(start_menu_files "$start_menu")"
    local windows_folder
    windows_folder="$("$wine_run" winepath -w "$folder" 2>/dev/null | tr -d '\r')"
    for value in "NoModify REG_DWORD 0x1" "NoRepair REG_DWORD 0x1" "DisplayVersion REG_SZ $version" \
        "DisplayName REG_SZ Merivane" "InstallLocation REG_SZ $windows_folder"; do
        read -r name expected <<<"$value"
        [ "$(reg_value "$root" "$name")" = "$expected" ] ||
            fail "the uninstall entry's $name is \"$(reg_value "$root" "$name")\", not \"$expected\""
    done
    [[ "$(reg_value "$root" EstimatedSize)" =~ ^REG_DWORD\ 0x[0-9a-f]{4,}$ ]] ||
        fail "no size in KiB in the uninstall entry: $(reg_value "$root" EstimatedSize)"
    [[ "$(reg_value "$root" QuietUninstallString)" == *'Uninstall.exe" /S' ]] ||
        fail "no silent uninstall in the uninstall entry: $(reg_value "$root" QuietUninstallString)"
    local other=HKLM
    [ "$root" = HKLM ] && other=HKCU
    [ -z "$(reg_value "$other" DisplayName)" ] || fail "an uninstall entry in $other too"
}
# Uninstalls from FOLDER and checks that only the entry file, as SHA, is left.
check_uninstalled() {
    local folder="$1" root="$2" start_menu="$3" sha="$4"
    [ "$(run_silently "$folder/Uninstall.exe" /S)" = 0 ] || fail "the uninstaller failed"
    # It runs a copy of itself and returns at once.
    local left=""
    for _ in $(seq 600); do
        left="$(files_in "$folder")"
        [ "$left" = "./tavrel.txt " ] && break
        sleep 0.1
    done
    [ "$left" = "./tavrel.txt " ] || fail "left after uninstalling: $left"
    [ "$(sha256sum <"$folder/tavrel.txt")" = "$sha" ] || fail "the edited entries were changed"
    [ -z "$(start_menu_files "$start_menu")" ] || fail "left in the Start menu: $(start_menu_files "$start_menu")"
    [ -z "$(reg_value "$root" DisplayName)" ] || fail "the uninstall entry is left"
}
# The user's own entries, added to FOLDER's file; prints the file's sha.
edit_entries() {
    printf 'My own entry\r\n \r\n' >>"$1/tavrel.txt"
    sha256sum <"$1/tavrel.txt"
}
# The first visible window titled as TITLE (a regular expression; the
# program's own window unless told) says, waited for up to 30 s; prints its
# id, or nothing after the wait.
find_window() {
    local window=""
    for _ in $(seq 300); do
        window="$(xdotool search --onlyvisible --name "${1:-^Merivane\$}" 2>/dev/null | head -1 || true)"
        [ -n "$window" ] && break
        sleep 0.1
    done
    echo "$window"
}
wait_window() {
    local window
    window="$(find_window)"
    [ -n "$window" ] || fail "no window showed: $(cat "$work/out")"
    echo "$window"
}
close_window() {
    xdotool windowfocus --sync "$1" key Return
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name '^Merivane$' >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the window did not close"
}

merivane_xserver_start 1024x768x24
version="$(version_of "$setup")"
newer_version="$(version_of "$newer")"
older_version="$(version_of "$older")"

new_prefix "for the user"
[ "$(run_silently "$setup" /S)" = 0 ] || fail "the installer failed"
installed="$user_programs/Merivane"
check_installed "$installed" HKCU "$user_start_menu" "$version"
[ -z "$(start_menu_files "$all_start_menu")" ] || fail "all users' Start menu holds: $(start_menu_files "$all_start_menu")"
[ ! -e "$program_files/Merivane" ] || fail "installed into Program Files too"

# Started from the Start menu, as a user starts it; the shell returns at once.
"$wine_run" cmd /c start "" "$("$wine_run" winepath -w "$user_start_menu/Merivane/Merivane.lnk" | tr -d '\r')" \
    >"$work/out" 2>&1 || fail "the Start-menu entry did not start: $(cat "$work/out")"
window="$(wait_window)"
# The box holds an entry of the installed file: copied from it, the text
# (without its opening line break) stands in the file as it is. The keys go
# again while the window is not yet ready to take them.
installed_text="$(tr -d '\r' <"$installed/tavrel.txt")"
body=""
for _ in $(seq 5); do
    xdotool windowfocus --sync "$window" key --delay 100 Tab Tab Tab ctrl+a ctrl+c
    shown="$(merivane_clipboard_text 20 0.1; echo x)"
    shown="${shown%x}"
    shown="${shown//$'\r'/}"
    body="${shown#$'\n'}"
    [ -n "${body//[$'\n ']/}" ] && break
done
[ -n "${body//[$'\n ']/}" ] || fail "nothing was copied from the box"
[[ "$installed_text" == *"$body"* ]] || fail "the box shows no entry of the installed file: $(printf "%q" "$shown")"

# While it runs: the update and the uninstaller refuse, silently with status
# 4, and change nothing.
edited="$(edit_entries "$installed")"
program_sha="$(sha256sum <"$installed/merivane.exe")"
status="$(run_silently "$newer" /S)"
[ "$status" = 4 ] || fail "an update while Merivane runs ended with status $status, not 4"
[ "$(reg_value HKCU DisplayVersion)" = "REG_SZ $version" ] || fail "the update while running recorded $(reg_value HKCU DisplayVersion)"
[ "$(sha256sum <"$installed/merivane.exe")" = "$program_sha" ] || fail "the update while running replaced merivane.exe"
status="$(run_silently "$installed/Uninstall.exe" /S "_?=$("$wine_run" winepath -w "$installed" | tr -d '\r')")"
[ "$status" = 4 ] || fail "the uninstaller while Merivane runs ended with status $status, not 4"
check_installed "$installed" HKCU "$user_start_menu" "$version"
close_window "$window"

# An update keeps the user's entries, the one Start-menu folder and the one
# uninstall entry; an older version is refused (status 3) unless asked for.
[ "$(run_silently "$newer" /S)" = 0 ] || fail "the newer installer failed"
check_installed "$installed" HKCU "$user_start_menu" "$newer_version"
[ "$(sha256sum <"$installed/tavrel.txt")" = "$edited" ] || fail "the update changed the edited entries"
status="$(run_silently "$older" /S)"
[ "$status" = 3 ] || fail "an older version over a newer one ended with status $status, not 3"
[ "$(reg_value HKCU DisplayVersion)" = "REG_SZ $newer_version" ] || fail "the refused downgrade recorded $(reg_value HKCU DisplayVersion)"
[ "$(run_silently "$older" /S /AllowDowngrade)" = 0 ] || fail "the downgrade asked for failed"
check_installed "$installed" HKCU "$user_start_menu" "$older_version"
check_uninstalled "$installed" HKCU "$user_start_menu" "$edited"

new_prefix "a folder of the user's choice"
[ "$(run_silently "$setup" /S '/D=C:\Tools\Merivane')" = 0 ] || fail "the installer failed"
chosen="$(folder_of SystemDrive)/Tools/Merivane"
check_installed "$chosen" HKCU "$user_start_menu" "$version"
edited="$(edit_entries "$chosen")"
[ "$(run_silently "$newer" /S)" = 0 ] || fail "the newer installer failed"
check_installed "$chosen" HKCU "$user_start_menu" "$newer_version"
[ ! -e "$user_programs/Merivane" ] || fail "the update made a second copy: $(files_in "$user_programs/Merivane")"
[ "$(sha256sum <"$chosen/tavrel.txt")" = "$edited" ] || fail "the update changed the edited entries"

for earlier in "$@"; do
    new_prefix "over ${earlier##*/earlier/}"
    [ "$(run_silently "$earlier" /S)" = 0 ] || fail "the earlier installer failed"
    installed="$program_files/Merivane"
    [ -f "$installed/merivane.exe" ] || fail "the earlier release is not in $installed: $(files_in "$program_files")"
    edited="$(edit_entries "$installed")"
    [ "$(run_silently "$setup" /S)" = 0 ] || fail "the installer failed"
    check_installed "$installed" HKLM "$all_start_menu" "$version"
    [ "$(sha256sum <"$installed/tavrel.txt")" = "$edited" ] || fail "the update changed the edited entries"
    [ ! -e "$user_programs/Merivane" ] || fail "a second copy for the user: $(files_in "$user_programs/Merivane")"
    [ -z "$(start_menu_files "$user_start_menu")" ] || fail "the user's Start menu holds: $(start_menu_files "$user_start_menu")"
    ! reg_key_exists 'HKLM\Software\The Merivane developers' || fail "the earlier release's registry key is left"
    check_uninstalled "$installed" HKLM "$all_start_menu" "$edited"
done

# Clicked through as a user does (Enter takes each page's default button):
# the finish page offers to open the entry file in Notepad. Asked for
# (Alt+O), and Merivane not started (Alt+R), Finish opens it there.
new_prefix "interactive"
# The wizard's pixels, to tell one page from the next: no call into Wine may
# be made while the setup runs, as each call waits for the prefix.
# The window is looked for each time (Wine may make it anew), and import,
# which asks for a click when its window has gone, gets 5 s.
pixels() {
    wizard="$(xdotool search --onlyvisible --name '^Merivane Setup' 2>/dev/null | head -1 || true)"
    if [ -z "$wizard" ]; then
        echo none
        return
    fi
    timeout 5 import -window "$wizard" rgb:- 2>/dev/null | md5sum
}
# Waits until the wizard shows something else than BEFORE, then until it
# holds still for STILL tenths of a second or for 2 s at the most (a caret
# may blink on a page): the next page, drawn. Fails after TRIES tenths
# without a change.
changed() {
    local before="$1" enough="$2" tries="$3" now last="" still=0 seen=0
    for _ in $(seq "$tries"); do
        now="$(pixels)"
        if [ "$now" != "$before" ]; then
            if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
            seen=$((seen + 1))
            [ "$still" -ge "$enough" ] || [ "$seen" -ge 20 ] && return 0
            last="$now"
        fi
        sleep 0.1
    done
    [ "$seen" -gt 0 ]
}
# Presses KEYS on the wizard until its page changes: a key that came while
# the page was not yet ready for it (seen: the first Enter on the welcome
# page) changed nothing, and goes again.
press() {
    local before _
    for _ in $(seq 10); do
        before="$(pixels)"
        [ "$before" != none ] || fail "the setup's window has gone before $*: $(cat "$work/setup-out")"
        xdotool windowfocus --sync "$wizard" key --delay 100 "$@"
        changed "$before" 5 30 && return 0
    done
    fail "the setup's page did not change on $*: $(cat "$work/setup-out")"
}
"$wine_run" "$setup" >"$work/setup-out" 2>&1 &
setup_pid=$!
merivane_track "$setup_pid"
wizard="$(find_window '^Merivane Setup$')"
[ -n "$wizard" ] || fail "no setup window: $(cat "$work/setup-out")"
changed "" 5 300 || fail "the setup's first page did not hold still"
# Welcome, licences, for whom, folder: Next, Next, Next, Install; the files
# go in and the finish page comes.
for _ in 1 2 3 4; do
    press Return
done
# Its Start-menu entries come last but for the registry: then the finish
# page, once it holds still for a second.
for _ in $(seq 300); do
    [ -f "$user_start_menu/Merivane/Uninstall.lnk" ] && break
    sleep 0.1
done
[ -f "$user_programs/Merivane/tavrel.txt" ] || fail "the clicked-through setup installed nothing"
changed "" 10 300 || fail "the finish page did not hold still"
# Each box's tick changes the page; Finish closes it.
press alt+r
press alt+o
pixels >/dev/null
xdotool windowfocus --sync "$wizard" key Return
[ -n "$(find_window '^tavrel\.txt - Notepad$')" ] || fail "the finish page did not open tavrel.txt in Notepad"
! xdotool search --onlyvisible --name '^Merivane$' >/dev/null 2>&1 || fail "Merivane started, though not asked to"
merivane_wait_end "$setup_pid" || fail "the setup did not end after Finish"

new_prefix "for every user"
[ "$(run_silently "$setup" /S /AllUsers)" = 0 ] || fail "the installer failed"
check_installed "$program_files/Merivane" HKLM "$all_start_menu" "$version"
[ -z "$(start_menu_files "$user_start_menu")" ] || fail "the user's Start menu holds: $(start_menu_files "$user_start_menu")"
echo "PASS [installer]"
