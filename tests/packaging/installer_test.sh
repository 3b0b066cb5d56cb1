#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer under Wine, in Wine prefixes of its own, as users meet
# it over time:
# - installed for the user (the default): where it goes, the uninstall entry,
#   the one Start-menu shortcut started as a user starts it, the user's own
#   entries kept through an update; while Merivane runs, neither an update
#   nor the registered silent uninstall changes anything (status 4), nor
#   the uninstaller when Merivane is started after its first page opened;
#   a copy running from another folder blocks nothing; an older version is
#   refused unless asked for; the registered silent uninstall returns once
#   everything but the edited entry file is gone;
# - installed with /D into a folder of the user's choice, then updated: it
#   stays there, one copy;
# - each earlier release installed (built from its commit), then this one
#   over it: one copy, one uninstall entry, one Start-menu shortcut, the
#   user's entries untouched, nothing of the earlier layout left;
# - clicked through as a user does, into a folder given with /D: the
#   finish page opens tavrel.txt in Notepad when asked to;
# - installed for every user with /AllUsers; /CurrentUser then updates that
#   copy, the one there is;
# - the MSI installed, upgraded by a newer one (the edited entries kept), an
#   older one refused, and removed, silently with msiexec.
#   installer_test.sh SOURCE_DIR SETUP NEWER_SETUP OLDER_SETUP MSI NEWER_MSI OLDER_MSI [EARLIER_SETUP...]
set -euo pipefail
source_dir="$1" setup="$2" newer="$3" older="$4" msi="$5" newer_msi="$6" older_msi="$7"
shift 7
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
shortcuts="./Merivane.lnk "
# A Windows program started beside the test, straight with Wine: wine-run
# would wait for the prefix that a running setup holds.
wine_start() {
    env WINEPREFIX="$MERIVANE_WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wine "$@" \
        >>"$work/out" 2>&1 &
    merivane_track $!
}
windows_path() {
    "$wine_run" winepath -w "$1" 2>/dev/null | tr -d '\r'
}

# What an install in FOLDER under ROOT (HKCU or HKLM) with START_MENU must
# have: the files, one Start-menu folder and a whole uninstall entry of VERSION.
check_installed() {
    local folder="$1" root="$2" start_menu="$3" version="$4"
    for file in merivane.exe tavrel.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
        platforms/qwindows.dll notices/README.txt notices/Qt/third-party.txt Uninstall.exe remove.exe; do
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
    [ "$(reg_value "$root" QuietUninstallString)" = "REG_SZ \"$windows_folder\\Uninstall.exe\" /S" ] ||
        fail "no silent uninstall of this folder in the uninstall entry: $(reg_value "$root" QuietUninstallString)"
    local other=HKLM
    [ "$root" = HKLM ] && other=HKCU
    [ -z "$(reg_value "$other" DisplayName)" ] || fail "an uninstall entry in $other too"
}
# Runs the uninstall entry's silent uninstall of ROOT as a deployment tool
# does, the command as it stands; prints its exit status.
quiet_uninstall() {
    local command program arguments
    command="$(reg_value "$1" QuietUninstallString)"
    command="${command#REG_SZ }"
    [[ "$command" =~ ^\"([^\"]+)\"\ (.*)$ ]] || fail "the silent uninstall is no quoted program: $command"
    program="${BASH_REMATCH[1]}" arguments="${BASH_REMATCH[2]}"
    # shellcheck disable=SC2086 # the arguments, split as Windows splits them
    run_silently "$program" $arguments
}
# Uninstalls from FOLDER and checks that, when the uninstall returns, only the
# entry file, as SHA, is left.
check_uninstalled() {
    local folder="$1" root="$2" start_menu="$3" sha="$4" status
    status="$(quiet_uninstall "$root")"
    [ "$status" = 0 ] || fail "the silent uninstall ended with status $status"
    local left
    left="$(files_in "$folder")"
    [ "$left" = "./tavrel.txt " ] || fail "left when the silent uninstall returned: $left"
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

# The wizard's pixels, to tell one page from the next: no call into Wine may
# be made while the setup runs, as each call waits for the prefix.
# The window is looked for each time (Wine may make it anew), and import,
# which asks for a click when its window has gone, gets 5 s.
wizard_title='^Merivane Setup'
pixels() {
    wizard="$(xdotool search --onlyvisible --name "$wizard_title" 2>/dev/null | head -1 || true)"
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
        [ "$before" != none ] || fail "the wizard's window has gone before $*: $(cat "$work/setup-out")"
        xdotool windowfocus --sync "$wizard" key --delay 100 "$@"
        changed "$before" 5 30 && return 0
    done
    fail "the wizard's page did not change on $*: $(cat "$work/setup-out")"
}
new_prefix "for the user"
[ "$(run_silently "$setup" /S)" = 0 ] || fail "the installer failed"
installed="$user_programs/Merivane"
check_installed "$installed" HKCU "$user_start_menu" "$version"
[ -z "$(start_menu_files "$all_start_menu")" ] || fail "all users' Start menu holds: $(start_menu_files "$all_start_menu")"
[ ! -e "$program_files/Merivane" ] || fail "installed into Program Files too"
notices="$(files_in "$installed/notices")"

# Started from the Start menu, as a user starts it; the shell returns at once.
"$wine_run" cmd /c start "" "$(windows_path "$user_start_menu/Merivane.lnk")" \
    >"$work/out" 2>&1 || fail "the Start-menu shortcut did not start: $(cat "$work/out")"
window="$(wait_window)"
# The box holds an entry of the installed file: copied from it, the text
# (without its opening line break) stands in the file as it is. The keys go
# again while the window is not yet ready to take them.
# (Its last line end kept: the last entry is shown with it.)
installed_text="$(tr -d '\r' <"$installed/tavrel.txt"; echo x)"
installed_text="${installed_text%x}"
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

# While it runs: the update and the registered silent uninstall refuse with
# status 4, and change nothing.
edited="$(edit_entries "$installed")"
program_sha="$(sha256sum <"$installed/merivane.exe")"
status="$(run_silently "$newer" /S)"
[ "$status" = 4 ] || fail "an update while Merivane runs ended with status $status, not 4"
[ "$(reg_value HKCU DisplayVersion)" = "REG_SZ $version" ] || fail "the update while running recorded $(reg_value HKCU DisplayVersion)"
[ "$(sha256sum <"$installed/merivane.exe")" = "$program_sha" ] || fail "the update while running replaced merivane.exe"
status="$(quiet_uninstall HKCU)"
[ "$status" = 4 ] || fail "the silent uninstall while Merivane runs ended with status $status, not 4"
check_installed "$installed" HKCU "$user_start_menu" "$version"
close_window "$window"

# The uninstaller's first page open, Merivane started, then Uninstall: it
# sees Merivane then, says so, and Cancel leaves everything (status 4).
wizard_title='^Merivane Uninstall'
program="$(windows_path "$installed/merivane.exe")"
"$wine_run" "$installed/Uninstall.exe" >"$work/setup-out" 2>&1 &
uninstall_pid=$!
merivane_track "$uninstall_pid"
wizard="$(find_window "$wizard_title")"
[ -n "$wizard" ] || fail "no uninstaller window: $(cat "$work/setup-out")"
changed "" 5 300 || fail "the uninstaller's first page did not hold still"
wine_start "$program"
window="$(wait_window)"
# A click brings the uninstaller back to the front, as a user's would: Wine
# gives the keyboard to the window it made last.
xdotool mousemove --window "$wizard" 20 20 click 1
press Return
box=""
for _ in $(seq 300); do
    box="$(xdotool search --onlyvisible --name "$wizard_title" 2>/dev/null | grep -vx "$wizard" | head -1 || true)"
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || fail "the uninstaller did not say that Merivane runs: $(cat "$work/setup-out")"
xdotool mousemove --window "$box" 5 5 click 1 windowfocus --sync "$box" key Escape
merivane_wait_end "$uninstall_pid" || fail "the uninstaller did not end on Cancel"
[ "$status" = 4 ] || fail "the uninstaller cancelled while Merivane runs ended with status $status, not 4"
check_installed "$installed" HKCU "$user_start_menu" "$version"
[ "$(files_in "$installed/notices")" = "$notices" ] || fail "the cancelled uninstall removed notices: $(files_in "$installed/notices")"
close_window "$window"

# A copy unpacked elsewhere (as from the zip) runs: the installed copy's
# update and uninstall go on as if it did not.
portable="$(folder_of SystemDrive)/Portable"
cp -r "$installed" "$portable"
wine_start "$(windows_path "$portable/merivane.exe")"
window="$(wait_window)"

# An update keeps the user's entries, the one Start-menu shortcut and the one
# uninstall entry; an older version is refused (status 3) unless asked for.
[ "$(run_silently "$newer" /S)" = 0 ] || fail "the newer installer failed (a copy running in C:\\Portable)"
check_installed "$installed" HKCU "$user_start_menu" "$newer_version"
[ "$(sha256sum <"$installed/tavrel.txt")" = "$edited" ] || fail "the update changed the edited entries"
status="$(run_silently "$older" /S)"
[ "$status" = 3 ] || fail "an older version over a newer one ended with status $status, not 3"
[ "$(reg_value HKCU DisplayVersion)" = "REG_SZ $newer_version" ] || fail "the refused downgrade recorded $(reg_value HKCU DisplayVersion)"
[ "$(run_silently "$older" /S /AllowDowngrade)" = 0 ] || fail "the downgrade asked for failed"
check_installed "$installed" HKCU "$user_start_menu" "$older_version"
check_uninstalled "$installed" HKCU "$user_start_menu" "$edited"
close_window "$window"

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

# Clicked through as a user does (Enter takes each page's default button),
# into a folder given with /D, which every page keeps: the finish page offers
# to open the entry file in Notepad. Asked for (Alt+O), and Merivane not
# started (Alt+R), Finish opens it there.
new_prefix "interactive"
clicked="$(folder_of SystemDrive)/Tools/Clicked"
wizard_title='^Merivane Setup'
"$wine_run" "$setup" '/D=C:\Tools\Clicked' >"$work/setup-out" 2>&1 &
setup_pid=$!
merivane_track "$setup_pid"
wizard="$(find_window "$wizard_title")"
[ -n "$wizard" ] || fail "no setup window: $(cat "$work/setup-out")"
changed "" 5 300 || fail "the setup's first page did not hold still"
# Welcome, licences, for whom (Wine's user is an administrator), folder:
# Next, Next, Next, Install; the files go in and the finish page comes.
for _ in 1 2 3 4; do
    press Return
done
# Its Start-menu shortcut comes last but for the registry: then the finish
# page, once it holds still for a second.
for _ in $(seq 300); do
    [ -f "$user_start_menu/Merivane.lnk" ] && break
    sleep 0.1
done
[ -f "$clicked/tavrel.txt" ] || fail "the clicked-through setup did not install into C:\\Tools\\Clicked, given with /D: $(files_in "$user_programs")"
changed "" 10 300 || fail "the finish page did not hold still"
# Each box's tick changes the page; Finish closes it.
press alt+r
press alt+o
pixels >/dev/null
xdotool windowfocus --sync "$wizard" key Return
[ -n "$(find_window '^tavrel\.txt - Notepad$')" ] || fail "the finish page did not open tavrel.txt in Notepad"
! xdotool search --onlyvisible --name '^Merivane$' >/dev/null 2>&1 || fail "Merivane started, though not asked to"
merivane_wait_end "$setup_pid" || fail "the setup did not end after Finish"

# One copy whatever the switches: /CurrentUser over an install for every
# user updates that one.
new_prefix "for every user"
[ "$(run_silently "$setup" /S /AllUsers)" = 0 ] || fail "the installer failed"
check_installed "$program_files/Merivane" HKLM "$all_start_menu" "$version"
[ -z "$(start_menu_files "$user_start_menu")" ] || fail "the user's Start menu holds: $(start_menu_files "$user_start_menu")"
[ "$(run_silently "$newer" /S /CurrentUser)" = 0 ] || fail "the newer installer with /CurrentUser failed"
check_installed "$program_files/Merivane" HKLM "$all_start_menu" "$newer_version"
[ ! -e "$user_programs/Merivane" ] || fail "/CurrentUser made a second copy: $(files_in "$user_programs/Merivane")"
[ -z "$(start_menu_files "$user_start_menu")" ] || fail "the user's Start menu holds: $(start_menu_files "$user_start_menu")"

# The MSI, as a deployment tool runs it: installed for every user, upgraded
# in place by a newer one, an older one refused, removed; the edited entries
# kept throughout, and left on removal.
new_prefix "msi"
# msiexec's status; how many uninstall entries say Merivane; their version.
msiexec_silently() {
    run_silently msiexec "$1" "$(windows_path "$2")" /qn
}
msi_products() {
    "$wine_run" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | awk '$1 == "DisplayName" && $3 == "Merivane" { n++ } END { print n + 0 }'
}
msi_version() {
    "$wine_run" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s /v DisplayVersion 2>/dev/null |
        tr -d '\r' | awk '$1 == "DisplayVersion" { print $3 }'
}
status="$(msiexec_silently /i "$msi")"
[ "$status" = 0 ] || fail "msiexec /i ended with status $status"
installed="$program_files/Merivane"
for file in merivane.exe tavrel.txt "Writing entries.txt" Qt6Core.dll platforms/qwindows.dll notices/README.txt; do
    [ -f "$installed/$file" ] || fail "not installed: $file ($(files_in "$installed"))"
done
# One shortcut: Windows puts it in every user's Start menu (ALLUSERS is 1),
# Wine's msiexec in the user's whatever ALLUSERS says.
in_start_menus="$(start_menu_files "$all_start_menu")$(start_menu_files "$user_start_menu")"
[ "$in_start_menus" = "$shortcuts" ] || fail "the Start menus hold: $in_start_menus"
[ "$(msi_products)" = 1 ] || fail "$(msi_products) uninstall entries named Merivane, not 1"
edited="$(edit_entries "$installed")"
status="$(msiexec_silently /i "$newer_msi")"
[ "$status" = 0 ] || fail "the newer MSI ended with status $status"
[ "$(msi_products)" = 1 ] || fail "after the upgrade, $(msi_products) uninstall entries named Merivane, not 1"
[ "$(msi_version)" = "$newer_version" ] || fail "after the upgrade the version is $(msi_version), not $newer_version"
[ "$(sha256sum <"$installed/tavrel.txt")" = "$edited" ] || fail "the upgrade changed the edited entries"
[ -f "$installed/merivane.exe" ] || fail "the upgrade left no merivane.exe: $(files_in "$installed")"
status="$(msiexec_silently /i "$older_msi")"
[ "$status" != 0 ] || fail "an older MSI over a newer one was taken"
[ "$(msi_version)" = "$newer_version" ] || fail "the refused older MSI left version $(msi_version)"
status="$(msiexec_silently /x "$newer_msi")"
[ "$status" = 0 ] || fail "msiexec /x ended with status $status"
[ "$(files_in "$installed")" = "./tavrel.txt " ] || fail "left after msiexec /x: $(files_in "$installed")"
[ "$(sha256sum <"$installed/tavrel.txt")" = "$edited" ] || fail "the removal changed the edited entries"
in_start_menus="$(start_menu_files "$all_start_menu")$(start_menu_files "$user_start_menu")"
[ -z "$in_start_menus" ] || fail "left in the Start menus: $in_start_menus"
[ "$(msi_products)" = 0 ] || fail "an uninstall entry named Merivane is left"
echo "PASS [installer]"
