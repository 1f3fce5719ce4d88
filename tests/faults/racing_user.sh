#!/usr/bin/env bash
# Another user racing the save. The saves run as root (as a user may run the program with sudo and their own
# configuration folder), the racing user is a real second user, nobody, swapping links and folders in a tight loop
# while 200 saves run one after another (settings_save_driver, the program's own store without a window). Each
# case then asserts the owner, mode and contents of every file involved, root's and the other user's, and the fault
# injector (syscall_trace.cpp) proves that no save made, wrote, renamed, removed or re-moded anything in root's
# folder that the race points at.
#
#   a configuration folder of mode 0777      the lock swapped for a link to a file of root's or of the other user's:
#   or 1777                                  every save is refused, naming the folder; nothing is made there and
#                                            neither file changes
#   a path through the other user's folder   their folder flipped between a folder of theirs (with their settings
#   flipped to root's folder and back        file and lock) and a link to root's folder: every save is refused;
#                                            their files are as they were, nothing of root's is left with them,
#                                            and root's folder is untouched
#   root's own folder in a sticky folder     the other user tries to move it, remove it and plant links beside it:
#                                            every save succeeds, root's file 0600 with the new contents
#
# Runs only as root; otherwise says why and passes.
#
# usage: racing_user.sh PATH-TO-SETTINGS-SAVE-DRIVER PATH-TO-THE-INJECTOR

# The cases run through run_case, and the clean-ups are texts run when the script ends.
# shellcheck disable=SC2317,SC2016
# shellcheck source=../lib/cases.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/cases.sh"

DRIVER=${1:-}
INJECTOR=${2:-}
if [ ! -x "$DRIVER" ] || [ ! -f "$INJECTOR" ]; then
    echo "usage: $0 PATH-TO-SETTINGS-SAVE-DRIVER PATH-TO-THE-INJECTOR" >&2
    exit 2
fi
DRIVER=$(readlink -f "$DRIVER")
INJECTOR=$(readlink -f "$INJECTOR")
ROUNDS=200

if [ "$(id -u)" -ne 0 ]; then
    echo "--- skipped: these cases need root, to save as root while another user (nobody) races the save"
    echo "0 passed, 0 failed"
    exit 0
fi
for tool in setpriv /usr/bin/python3; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/prismel-race.XXXXXX")
chmod 755 "$WORK"
on_exit 'rm -rf "$WORK"'
# Each case's racer stops when the case ends, however it ends.
after_each_case stop_racer

# race_case NAME COMMAND...: runs one case in a folder of its own, CASE.
CASES=0
race_case() {
    CASES=$((CASES + 1))
    CASE=$WORK/case-$CASES
    mkdir -m 755 "$CASE"
    run_case "$@"
}

# shellcheck source=racer.sh
source "$(dirname "${BASH_SOURCE[0]}")/racer.sh"

# saves FILE TRACED-FOLDER: the rounds of saves of Red=2, with every call that changes the traced folder recorded.
saves() {
    : >"$WORK/trace"
    env PRISMEL_TRACE_DIR="$2" PRISMEL_TRACE="$WORK/trace" LD_PRELOAD="$INJECTOR" \
        "$DRIVER" "$1" "$ROUNDS" Red 2 >"$WORK/saves.out" 2>&1 || true
    [ "$(grep -c . "$WORK/saves.out")" -eq "$ROUNDS" ] || fail "expected $ROUNDS results, saw: $(cat "$WORK/saves.out")"
}

# expect_every_save PATTERN: every round said a line matching the extended regular expression.
expect_every_save() {
    local others
    others=$(grep -vE "$1" "$WORK/saves.out" || true)
    [ -z "$others" ] || fail "expected every save to say '$1', these did not: $(sort "$WORK/saves.out" | uniq -c)"
}

expect_untouched_by_saves() {
    [ ! -s "$WORK/trace" ] || fail "a save changed files in $1: $(tr '\n' ';' <"$WORK/trace")"
}

# state PATH...: the path, type, owner, mode and contents (or link target) of each path and of all below it.
state() {
    local path
    for path in "$@"; do
        find "$path" -printf '%p %y %u:%g %m\n' | LC_ALL=C sort | while read -r p y owner mode; do
            local digest=-
            [ "$y" = f ] && digest=$(sha256sum <"$p" | cut -c1-16)
            [ "$y" = l ] && digest=$(readlink "$p")
            echo "$p $y $owner $mode $digest"
        done
    done
}

expect_state() {
    local before=$1 after
    shift
    after=$(state "$@")
    [ "$before" = "$after" ] || fail "expected these files unchanged; before:
$before
after:
$after"
}

# open_folder MODE: a configuration folder of root's that anyone can write, raced by links to the victims.
open_folder() {
    race_victims "$CASE/victims"
    local folder=$CASE/open-$1
    mkdir "$folder"
    chmod "$1" "$folder"
    local before
    before=$(state "$CASE/victims")
    start_racer "$WORK/racer" links "$folder" "$CASE/victims/roots.txt" "$CASE/victims/theirs.txt"
    saves "$folder/Quenwick.ini" "$folder"
    stop_racer
    expect_every_save "^not saved: its folder $folder can be written by other users \(mode $1\)$"
    expect_untouched_by_saves "$folder"
    expect_state "$before" "$CASE/victims"
    expect_only_nobodys "$folder"
}

case_folder_0777() {
    open_folder 0777
}

case_folder_1777() {
    open_folder 1777
}

case_flipped_folder() {
    local theirs=$CASE/them rootconf=$CASE/rootconf
    race_flip_folders "$theirs" "$rootconf"
    local root_before their_before
    root_before=$(state "$rootconf")
    their_before=$(race_their_state "$theirs")
    start_racer "$WORK/racer" flip "$theirs/config" "$theirs/config.aside" "$rootconf"
    saves "$theirs/config/Quenwick.ini" "$rootconf"
    stop_racer
    expect_every_save "^not saved: its (folder $theirs|symbolic link $theirs/config) belongs to another user \(uid $(id -u nobody)\)$"
    expect_untouched_by_saves "$rootconf"
    expect_state "$root_before" "$rootconf"
    [ "$(race_their_state "$theirs")" = "$their_before" ] || fail "the other user's files changed: $(ls -laR "$theirs")"
    expect_only_nobodys "$theirs"
}

case_sticky_parent() {
    race_victims "$CASE/victims"
    local sticky=$CASE/sticky
    mkdir -m 1777 "$sticky"
    mkdir -m 700 "$sticky/mine"
    printf '[Other]\nKey=kept\n[Prismel]\nRed=1\n' >"$sticky/mine/Quenwick.ini"
    chmod 600 "$sticky/mine/Quenwick.ini"
    local before
    before=$(state "$CASE/victims")
    start_racer "$WORK/racer" sticky "$sticky/mine" "$CASE/victims/roots.txt"
    saves "$sticky/mine/Quenwick.ini" "$CASE/victims"
    stop_racer
    expect_every_save '^saved$'
    expect_untouched_by_saves "$CASE/victims"
    expect_state "$before" "$CASE/victims"
    [ "$(stat -c '%F %U %a' "$sticky/mine" "$sticky/mine/Quenwick.ini" | tr '\n' ';')" = \
        "directory root 700;regular file root 600;" ] || fail "root's folder or file changed: $(ls -laR "$sticky")"
    grep -qx 'Red=2' "$sticky/mine/Quenwick.ini" && grep -qx 'Key=kept' "$sticky/mine/Quenwick.ini" ||
        fail "root's file does not hold the save: $(cat "$sticky/mine/Quenwick.ini")"
    [ "$(ls -A "$sticky/mine")" = Quenwick.ini ] || fail "files were left in root's folder: $(ls -A "$sticky/mine")"
}

race_case "a configuration folder of mode 0777 with the lock swapped for links" case_folder_0777
race_case "a configuration folder of mode 1777 with the lock swapped for links" case_folder_1777
race_case "a path through the other user's folder, flipped to root's folder and back" case_flipped_folder
race_case "root's own folder in a sticky folder the other user races in" case_sticky_parent
finish
