#!/usr/bin/env bash
# A save is durable and its replace atomic: proved with a fault injector (syscall_trace.cpp, loaded with LD_PRELOAD)
# that records the calls that change the settings folder and can crash the save just before any one of them, with
# the contents of every file written and not yet flushed lost, as after a power cut.
#
#   the order of the calls   the new file is written and flushed before it is renamed over the old one, the
#                            folder is flushed after the rename, the old file is never removed or written in place,
#                            and the lock is made with its mode, not given one by path afterwards
#   a crash at every step    whichever call the save dies at, the file on disk is the old one whole or the new one
#                            whole, and the next save succeeds and leaves no scratch file or lock behind
#
# usage: durable_save.sh PATH-TO-SETTINGS-SAVE-DRIVER PATH-TO-THE-INJECTOR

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
INJECTOR=$(readlink -f "$INJECTOR")

WORK=$(mktemp -d "${TMPDIR:-/tmp}/prismel-durable.XXXXXX")
on_exit 'rm -rf "$WORK"'

OLD=$'[Other]\nKey=kept\n\n[Prismel]\nRed=1\n'

# fresh_folder NAME [CONTENTS]: a settings folder of 0700 with the old file in it, 0600, unless CONTENTS is "-".
fresh_folder() {
    FOLDER=$WORK/$1
    rm -rf "$FOLDER"
    mkdir -m 700 "$FOLDER"
    FILE=$FOLDER/Quenwick.ini
    if [ "${2:-}" != - ]; then
        printf '%s' "${2:-$OLD}" >"$FILE"
        chmod 600 "$FILE"
    fi
}

# traced_save TRACE [CRASH-AT]: one save of Red=2 under the injector; sets STATUS (137 when it was crashed).
traced_save() {
    STATUS=0
    # In the background, so that the shell does not tell of the kill.
    env PRISMEL_TRACE_DIR="$FOLDER" PRISMEL_TRACE="$1" PRISMEL_CRASH_AT="${2:-0}" LD_PRELOAD="$INJECTOR" \
        "$DRIVER" "$FILE" 1 Red 2 >"$WORK/driver.out" 2>&1 &
    { wait $! || STATUS=$?; } 2>/dev/null
}

# The calls of a save, with the scratch file's random name made plain.
plain_trace() {
    sed -E 's/\.Quenwick-[A-Za-z0-9]{6}/SCRATCH/g' "$1"
}

# line_of PATTERN TRACE: the number of the first line that matches the extended regular expression exactly.
line_of() {
    grep -nxE "$1" "$2" | head -1 | cut -d: -f1
}

case_order() {
    local contents
    for contents in "$OLD" - $'[Prismel]\nRed=1\nnot a key\n'; do
        fresh_folder order "$contents"
        traced_save "$WORK/order.trace"
        [ "$STATUS" -eq 0 ] || fail "the save failed: $(cat "$WORK/driver.out")"
        plain_trace "$WORK/order.trace" >"$WORK/order.plain"
        rm "$WORK/order.trace"
        local calls
        calls=$(tr '\n' ';' <"$WORK/order.plain")
        local last_write flush rename folder_flush
        last_write=$(grep -nx 'write SCRATCH.new' "$WORK/order.plain" | tail -1 | cut -d: -f1)
        flush=$(line_of 'fsync SCRATCH.new' "$WORK/order.plain")
        rename=$(line_of 'rename SCRATCH.new Quenwick.ini' "$WORK/order.plain")
        folder_flush=$(grep -nx 'fsync \.' "$WORK/order.plain" | tail -1 | cut -d: -f1)
        [ -n "$last_write" ] && [ -n "$rename" ] || fail "no write and rename of a new file: $calls"
        ((last_write < ${flush:-0} && ${flush:-0} < rename)) ||
            fail "the new file is not flushed between its last write and the rename: $calls"
        ((rename < ${folder_flush:-0})) || fail "the folder is not flushed after the rename: $calls"
        [ "$(grep -cx 'rename .*' "$WORK/order.plain")" -eq 1 ] || fail "more than one rename: $calls"
        ! grep -qxE '(unlink|write) Quenwick\.ini' "$WORK/order.plain" ||
            fail "the old file is removed or written in place: $calls"
        ! grep -q '^chmod ' "$WORK/order.plain" || fail "a mode is set by path: $calls"
        grep -qx 'create Quenwick.ini.lock 0600' "$WORK/order.plain" || fail "the lock is not made 0600: $calls"
        if [[ $contents == *"not a key"* ]]; then
            # The copy kept of an unreadable file is on the disk before the file is replaced.
            local kept
            kept=$(line_of 'fsync Quenwick.ini.unreadable' "$WORK/order.plain")
            ((${kept:-rename} < rename)) || fail "the kept copy is not flushed before the rename: $calls"
        fi
    done
}

# crash_everywhere CONTENTS: crashes a save at each of its calls in turn.
crash_everywhere() {
    local contents=$1
    fresh_folder expected "$contents"
    "$DRIVER" "$FILE" 1 Red 2 >/dev/null
    cp "$FILE" "$WORK/new.ini"
    local step crashes=0
    for ((step = 1; step <= 100; step++)); do
        fresh_folder crash "$contents"
        : >"$WORK/crash.trace"
        traced_save "$WORK/crash.trace" "$step"
        local crashed
        crashed=$(grep '^crash before' "$WORK/crash.trace" || true)
        if [ -z "$crashed" ]; then
            [ "$STATUS" -eq 0 ] || fail "the save failed without a crash: $(cat "$WORK/driver.out")"
            cmp -s "$FILE" "$WORK/new.ini" || fail "a save without a crash did not leave the new file"
            break
        fi
        crashes=$((crashes + 1))
        [ "$STATUS" -eq 137 ] || fail "expected the save killed at step $step ($crashed), it ended with $STATUS"
        if [ "$contents" = - ] && [ ! -e "$FILE" ]; then
            : # a first save that died: no file yet is the old state
        elif cmp -s "$FILE" "$WORK/new.ini"; then
            :
        elif [ "$contents" != - ] && cmp -s "$FILE" <(printf '%s' "$contents"); then
            :
        else
            fail "after a crash at step $step ($crashed) the file is neither the old one nor the new one: $(
                ls -la "$FOLDER"
                cat "$FILE" 2>&1
            )"
        fi
        # The next save mends what the crash left: the stale scratch file and the lock go.
        "$DRIVER" "$FILE" 1 Red 2 >"$WORK/driver.out" 2>&1 || fail "the save after a crash at step $step failed: $(cat "$WORK/driver.out")"
        cmp -s "$FILE" "$WORK/new.ini" || fail "the save after a crash at step $step did not leave the new file"
        local left
        left=$(ls -A "$FOLDER" | tr '\n' ' ')
        [ "$left" = "Quenwick.ini " ] || [ "$left" = "Quenwick.ini Quenwick.ini.unreadable " ] ||
            fail "after a crash at step $step and a save, files are left: $left"
    done
    ((crashes >= 5)) || fail "only $crashes steps were crashed at; the injector saw too few calls"
    echo "--- crashed at each of $crashes steps"
}

case_crash_replacing() {
    crash_everywhere "$OLD"
}

case_crash_first_save() {
    crash_everywhere -
}

case_crash_unreadable() {
    crash_everywhere $'[Prismel]\nRed=1\nnot a key\n'
}

run_case "the order of the calls of a save" case_order
run_case "a crash at each step of a save over an old file" case_crash_replacing
run_case "a crash at each step of a first save" case_crash_first_save
run_case "a crash at each step of a save that keeps an unreadable file" case_crash_unreadable
finish
