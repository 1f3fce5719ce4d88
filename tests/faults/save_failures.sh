#!/usr/bin/env bash
# Closes that cannot save: a read-only configuration folder, a full disk (a tiny full file system where mounting
# is allowed, and a file-size limit), a folder where the file should be, and the file a symbolic link to nowhere.
# Each time the program must end with a non-zero status, not by a signal, say on stderr that the settings could
# not be saved, naming the file and why, and leave what stood at the file's path exactly as it was.
#
# usage: save_failures.sh PATH-TO-PRISMEL

# The cases run through run_case, and start_prismel's arguments are optional.
# shellcheck disable=SC2317,SC2119
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/x_session.sh"

# The full-disk case mounts a file system over its profile's configuration folder; should the case end before it
# unmounts it, the script does, before the harness removes its files.
FULL_DISK_CONFIG="$E2E_DIR/full-disk/config"
unmount_full_disk() {
    ! mountpoint -q "$FULL_DISK_CONFIG" || umount "$FULL_DISK_CONFIG" || umount -l "$FULL_DISK_CONFIG"
}
on_exit unmount_full_disk

type_code() {
    press alt+c ctrl+a
    type_text "$1"
}

# The previous settings: an ordinary run that saves, its file kept for the comparison.
save_previous() {
    start_prismel "$@"
    type_code '#405060'
    expect_code '#405060' "typing #405060"
    close_with_escape
    expect_settings_file
    cp -p "$SETTINGS_FILE" "$E2E_DIR/previous.ini"
}

expect_previous_file() {
    cmp "$E2E_DIR/previous.ini" "$SETTINGS_FILE" ||
        fail "expected the previous settings file unchanged, byte for byte; before:
$(cat "$E2E_DIR/previous.ini")
after:
$(cat "$SETTINGS_FILE")"
}

# failed_close REASON-PATTERN [RUNNER...]: starts the program, changes the colour and presses Esc; the program must
# end with status 1 and the message "the settings could not be saved to FILE: REASON" on stderr. Sets REASON.
failed_close() {
    local pattern=$1
    shift
    start_prismel "$@"
    type_code '#708090'
    expect_code '#708090' "typing #708090"
    press Escape
    wait_prismel_exit
    local stderr
    stderr=$(cat "$PRISMEL_STDERR")
    ((PRISMEL_STATUS < 128)) || fail "the program was ended by signal $((PRISMEL_STATUS - 128)); stderr: '$stderr'"
    [ "$PRISMEL_STATUS" -eq 1 ] || fail "expected exit status 1 when the settings cannot be saved, saw $PRISMEL_STATUS; stderr: '$stderr'"
    ! grep -q 'Sanitizer\|runtime error' "$PRISMEL_STDERR" || fail "the program reported: $stderr"
    local prefix="prismel: the settings could not be saved to $SETTINGS_FILE: "
    # Through a pipe (see limited), the message may come a moment after the program has ended.
    poll grep -qF "$prefix" "$PRISMEL_STDERR" ||
        fail "expected a line '${prefix}...' on stderr, saw: '$(cat "$PRISMEL_STDERR")'"
    stderr=$(cat "$PRISMEL_STDERR")
    local line
    line=$(grep -F "$prefix" "$PRISMEL_STDERR" | head -1)
    REASON=${line#"$prefix"}
    [ -n "$REASON" ] || fail "the message gives no reason: '$line'"
    note "status $PRISMEL_STATUS: $line"
    [[ "$REASON" =~ $pattern ]]
}

case_read_only_folder() {
    # Permissions bind only an unprivileged user, so as root the program runs as nobody.
    local runner=()
    if [ "$(id -u)" -eq 0 ]; then
        use_profile read-only nobody:nogroup
        runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    else
        use_profile read-only
    fi
    save_previous "${runner[@]}"
    chmod 555 "$XDG_CONFIG_HOME"
    failed_close 'Permission denied' "${runner[@]}" || fail "expected the reason 'Permission denied', saw '$REASON'"
    chmod 755 "$XDG_CONFIG_HOME"
    expect_previous_file
}

case_full_disk() {
    use_profile full-disk
    save_previous
    [ "$XDG_CONFIG_HOME" = "$FULL_DISK_CONFIG" ] || fail "the full-disk profile is not at $FULL_DISK_CONFIG"
    if ! mount -t tmpfs -o size=16k,mode=755 prismel-full "$XDG_CONFIG_HOME" 2>"$E2E_DIR/mount.err"; then
        note "no full file system: mounting is not allowed here ($(cat "$E2E_DIR/mount.err")); the file-size limits stand in for it"
        return 0
    fi
    cp -p "$E2E_DIR/previous.ini" "$SETTINGS_FILE"
    # Fill every block that is left.
    dd if=/dev/zero of="$XDG_CONFIG_HOME/filler" bs=1k 2>/dev/null || true
    note "free on the full file system: $(df --output=avail -k "$XDG_CONFIG_HOME" | tail -1 | tr -d ' ') KiB"
    failed_close 'No space left on device|disk is full' ||
        fail "expected a full disk to be named as the reason, saw: $REASON"
    expect_previous_file
    [ "$(find "$XDG_CONFIG_HOME" -mindepth 1 -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')" = "Quenwick.ini filler " ] ||
        fail "the failed save left files behind: $(ls -A "$XDG_CONFIG_HOME")"
    umount "$XDG_CONFIG_HOME"
}

# A file-size limit fails every write past it, as a full disk does, when the signal it raises is ignored (else the
# signal ends any program; a full disk raises none). Stderr goes through a pipe, which the limit does not bind.
limited() {
    # shellcheck disable=SC2016 # expanded by the inner shell
    LIMITED=(bash -c 'exec 2> >(exec cat >&2); trap "" XFSZ; exec prlimit --fsize="$0" -- "$@"' "$1")
}

# padded_file KEYS-TEXT BYTES: a settings file with the given [Prismel] lines and a section of another program of
# about BYTES bytes, which a save keeps; the previous file of the comparison.
padded_file() {
    printf '%s[Notes]\nText=%s\n' "$1" "$(head -c "$2" /dev/zero | tr '\0' x)" >"$SETTINGS_FILE"
    cp -p "$SETTINGS_FILE" "$E2E_DIR/previous.ini"
}

case_file_size_limit() {
    use_profile size-limit
    save_previous
    # No byte can be written, not even the lock file.
    limited 0
    failed_close 'File too large|disk|space' "${LIMITED[@]}" ||
        fail "expected the file-size limit to be named as the reason, saw: $REASON"
    expect_previous_file
    # Room for the lock file, not for the copy of a 2 KiB file that the new one is made from.
    padded_file "$(sed -n '/^\[Prismel\]/,/^$/p' "$E2E_DIR/previous.ini")"$'\n' 2000
    limited 1024
    failed_close 'File too large|disk|space' "${LIMITED[@]}" ||
        fail "expected the file-size limit to be named as the reason, saw: $REASON"
    expect_previous_file
    # Room for that copy of a file holding one key, not for the new file with all ten.
    padded_file $'[Prismel]\nRed=64\n' 1000
    limited $(($(stat -c %s "$SETTINGS_FILE") + 50))
    failed_close 'File too large|disk|space|full' "${LIMITED[@]}" ||
        fail "expected a reason that names the size or the disk, saw '$REASON'"
    expect_previous_file
}

case_folder_in_the_files_place() {
    use_profile folder
    mkdir "$SETTINGS_FILE"
    echo "kept" >"$SETTINGS_FILE/inside"
    failed_close 'folder' || fail "expected a reason that names the folder, saw '$REASON'"
    { [ -d "$SETTINGS_FILE" ] && [ "$(ls -A "$SETTINGS_FILE")" = inside ] && [ "$(cat "$SETTINGS_FILE/inside")" = kept ]; } ||
        fail "expected the folder $SETTINGS_FILE and its one file unchanged: $(ls -lA "$SETTINGS_FILE" 2>&1)"
    [ "$(ls -A "$XDG_CONFIG_HOME")" = Quenwick.ini ] || fail "the failed save left files behind: $(ls -A "$XDG_CONFIG_HOME")"
}

case_dangling_link() {
    use_profile dangling-link
    local target="$E2E_DIR/gone/Quenwick.ini"
    ln -s "$target" "$SETTINGS_FILE"
    failed_close 'link' || fail "expected a reason that names the link, saw '$REASON'"
    { [ -L "$SETTINGS_FILE" ] && [ "$(readlink "$SETTINGS_FILE")" = "$target" ]; } ||
        fail "expected $SETTINGS_FILE still a link to $target: $(ls -l "$SETTINGS_FILE" 2>&1)"
    [ ! -e "$E2E_DIR/gone" ] || fail "the failed save made $E2E_DIR/gone"
    [ "$(ls -A "$XDG_CONFIG_HOME")" = Quenwick.ini ] || fail "the failed save left files behind: $(ls -A "$XDG_CONFIG_HOME")"
}

run_case "a read-only configuration folder" case_read_only_folder
run_case "a full disk" case_full_disk
run_case "a file-size limit" case_file_size_limit
run_case "a folder where the file should be" case_folder_in_the_files_place
run_case "the file a symbolic link to nowhere" case_dangling_link
finish
