#!/usr/bin/env bash
# The settings file in hostile places and sessions: one case per environment, each run against the real program
# under Xvfb, each asserting on what is left on disk afterwards (type, owner, mode and contents of every file in the
# folders involved, so that nothing else was touched) and on the exit status and the one line said on stderr.
#
#   a chain of two links        the links stay links, the real file at the end is replaced in place, its mode kept
#   a link to a device          the device node is neither read nor replaced
#   a FIFO in the file's place  the start does not hang, the FIFO is left alone
#   another user's file         (as root) never read, taken over, re-owned or re-moded, nor a link planted there
#   mode 000                    said at the start, not overwritten at the close
#   a garbage lock, a folder    a dead lock is taken at once; a folder at the lock's place is named
#   a live lock                 the close waits for it with the window hidden, then saves
#   stale scratch files         the next save removes the program's own
#   relative XDG_CONFIG_HOME    ignored; the file goes to ~/.config, made 0700, the file 0600
#   HOME unset                  (as root, for a user of the test's own) the account's home is used
#   a folder of 0775            (as root, for a user of the test's own, in the user's own group, as a umask of 002
#                               makes it) saved as usual: no other user can write there; refused in one line when
#                               the group is also another user's own
#   no home at all              (as root, no HOME and no entry in the password database, as in a bare container)
#                               the program runs, one line says that no folder can be found, nothing is written
#   another user racing         (as root, the racing user the real nobody, swapping links and folders in a tight
#                               loop through 8 closes each) a configuration folder of 0777 or 1777 with the lock and
#                               the file swapped for links to root's and nobody's files: every close refused in one
#                               line naming the folder and why, nothing of root's made there, neither file changed;
#                               a path through nobody's folder flipped to root's folder and back: every close
#                               refused, nobody's files as they were, nothing of root's left with them, root's
#                               folder untouched
#   no display                  one line naming DISPLAY and WAYLAND_DISPLAY, status 1, no file touched
#   standard error closed, a broken pipe, a full pipe   the program runs and saves as usual
#   a flood of SIGTERMs         (1,000 at once, and kill in a loop) it closes at once and saves once, whole
#   the X server killed         the settings are saved with the last position
#   the Wayland compositor killed   natively on Wayland, the settings are saved as well
#
# Cases that need another user run only as root, with a user made for the test by useradd (and removed after).
#
# usage: hostile_environments.sh PATH-TO-PRISMEL

# The cases run through run_case, and start_prismel's arguments are optional.
# shellcheck disable=SC2317,SC2119
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/x_session.sh"
# shellcheck source=racer.sh
source "$(dirname "${BASH_SOURCE[0]}")/racer.sh"

TEST_USER=
if [ "$(id -u)" -eq 0 ]; then
    TEST_USER=prismel-fault-$$
    useradd --system --home-dir "$E2E_DIR/test-user-home" --no-create-home --shell /usr/sbin/nologin "$TEST_USER"
    on_exit 'userdel "$TEST_USER"'
    # A second user, made only by the case that needs one, whose own group is the test user's too.
    SHARING_USER=prismel-share-$$
    on_exit '! id "$SHARING_USER" >/dev/null 2>&1 || userdel "$SHARING_USER"'
    mkdir -m 755 "$E2E_DIR/test-user-home"
    chown "$TEST_USER:" "$E2E_DIR/test-user-home"
fi

# needs_root: ends a case that needs another user, with a note, when the test does not run as root.
needs_root() {
    [ -n "$TEST_USER" ] && return 0
    note "skipped: this case needs another user, and only root can make one for the test"
    return 1
}

# adjusted_env [--without-home] env -i NAME=VALUE... PROGRAM: runs the clean environment that start_prismel gives
# the program with a session bus address that leads nowhere, so that the toolkit starts no bus of its own for the
# test's user (it would outlive the program), and without HOME and XDG_CONFIG_HOME when asked.
adjusted_env() {
    local without_home=0 args=() arg
    if [ "$1" = --without-home ]; then
        without_home=1
        shift
    fi
    for arg in "$@"; do
        if ((without_home)) && [[ $arg == HOME=* || $arg == XDG_CONFIG_HOME=* ]]; then
            continue
        fi
        args+=("$arg")
        [ "$arg" != -i ] || args+=("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent")
    done
    exec "${args[@]}"
}

# as_test_user [--without-home]: the program is to run as the test's user.
as_test_user() {
    RUNNER=(setpriv --reuid="$TEST_USER" --regid="$TEST_USER" --clear-groups
        bash -c "$(declare -f adjusted_env); adjusted_env \"\$@\"" adjusted-env "$@")
}

# state PATH...: one line per path and per file below it: the path, type, owner, mode and a digest of the contents.
state() {
    local path
    for path in "$@"; do
        { find "$path" -printf '%p %y %u:%g %m\n' 2>/dev/null || true; } | LC_ALL=C sort | while read -r p y owner mode; do
            local digest=-
            [ "$y" = f ] && digest=$(sha256sum <"$p" | cut -c1-16)
            [ "$y" = l ] && digest=$(readlink "$p")
            echo "$p $y $owner $mode $digest"
        done
    done
}

expect_state() {
    local before=$1
    shift
    local after
    after=$(state "$@")
    [ "$before" = "$after" ] || fail "expected these files unchanged; before:
$before
after:
$after"
}

# expect_file PATH TYPE OWNER MODE: what stands at PATH.
expect_file() {
    local seen
    seen=$(stat -c '%F %U %a' "$1" 2>&1)
    [ "$seen" = "$2 $3 $4" ] || fail "expected $1 to be a $2 of $3, mode $4; it is: $seen"
}

type_code() {
    press alt+c ctrl+a
    type_text "$1"
    expect_code "$1" "typing $1"
}

# close_expecting STATUS: presses Esc and expects the program to end with that status.
close_expecting() {
    press Escape
    wait_prismel_exit
    [ "$PRISMEL_STATUS" -eq "$1" ] ||
        fail "expected exit status $1, saw $PRISMEL_STATUS; stderr: $(cat "$PRISMEL_STDERR")"
}

# expect_said PATTERN: one line on stderr matches the extended regular expression.
expect_said() {
    poll grep -qE "$1" "$PRISMEL_STDERR" || fail "expected a line matching '$1' on stderr, saw: '$(cat "$PRISMEL_STDERR")'"
    [ "$(grep -cE "$1" "$PRISMEL_STDERR")" -eq 1 ] || fail "expected '$1' once on stderr, saw: '$(cat "$PRISMEL_STDERR")'"
}

not_saved() {
    expect_said "^prismel: the settings could not be saved to $SETTINGS_FILE: $1"
}

RUNNER=()
ME=$(id -un)

case_link_chain() {
    use_profile chain
    mkdir "$HOME/dotfiles"
    printf '[Other]\nKey=kept\n\n[Prismel]\nRed=1\n' >"$HOME/dotfiles/Quenwick.ini"
    chmod 640 "$HOME/dotfiles/Quenwick.ini"
    ln -s Quenwick.ini "$HOME/dotfiles/middle.ini"
    ln -s "$HOME/dotfiles/middle.ini" "$SETTINGS_FILE"
    start_prismel
    type_code '#102030'
    close_expecting 0
    [ "$(readlink "$SETTINGS_FILE")" = "$HOME/dotfiles/middle.ini" ] || fail "the first link changed: $(ls -l "$SETTINGS_FILE")"
    [ "$(readlink "$HOME/dotfiles/middle.ini")" = Quenwick.ini ] || fail "the middle link changed: $(ls -l "$HOME/dotfiles")"
    expect_file "$HOME/dotfiles/Quenwick.ini" "regular file" "$ME" 640
    SETTINGS_FILE=$HOME/dotfiles/Quenwick.ini
    expect_setting Red 16
    expect_setting Blue 48
    grep -qx 'Key=kept' "$SETTINGS_FILE" || fail "the other section was lost: $(cat "$SETTINGS_FILE")"
    [ "$(ls -A "$HOME/dotfiles" | tr '\n' ' ')" = "Quenwick.ini middle.ini " ] || fail "files left: $(ls -A "$HOME/dotfiles")"
    [ "$(ls -A "$XDG_CONFIG_HOME")" = Quenwick.ini ] || fail "files left: $(ls -A "$XDG_CONFIG_HOME")"
}

case_device_link() {
    use_profile device
    local device=/dev/zero
    if [ "$(id -u)" -eq 0 ]; then
        # Root could replace the real one; a node of the same device of the test's own stands in for it.
        device=$E2E_DIR/zero
        mknod -m 666 "$device" c 1 5
    fi
    ln -s "$device" "$SETTINGS_FILE"
    local before
    before=$(state "$device" "$XDG_CONFIG_HOME")
    start_prismel
    type_code '#102030'
    close_expecting 1
    # As another user than root, the folder /dev already is no place of the user's.
    not_saved '(it is a device, not a regular file|its folder /dev belongs to another user)'
    expect_state "$before" "$device" "$XDG_CONFIG_HOME"
}

case_fifo() {
    use_profile fifo
    mkfifo -m 600 "$SETTINGS_FILE"
    local before
    before=$(state "$XDG_CONFIG_HOME")
    start_prismel
    close_expecting 1
    not_saved 'it is a FIFO, not a regular file'
    expect_state "$before" "$XDG_CONFIG_HOME"
}

case_other_users_file() {
    needs_root || return 0
    use_profile other-user "$TEST_USER:"
    chown root: "$XDG_RUNTIME_DIR"
    printf '[Prismel]\nRed=1\n' >"$SETTINGS_FILE"
    chown "$TEST_USER:" "$SETTINGS_FILE"
    chmod 600 "$SETTINGS_FILE"
    local before
    before=$(state "$XDG_CONFIG_HOME")
    start_prismel
    type_code '#102030'
    close_expecting 1
    not_saved '(it|its folder .*) belongs to another user'
    expect_state "$before" "$XDG_CONFIG_HOME"

    # A link planted in the user's folder to a file only root may read.
    rm "$SETTINGS_FILE"
    printf '[Prismel]\nRed=2\n' >"$E2E_DIR/root-only.ini"
    chmod 600 "$E2E_DIR/root-only.ini"
    ln -s "$E2E_DIR/root-only.ini" "$SETTINGS_FILE"
    chown -h "$TEST_USER:" "$SETTINGS_FILE"
    before=$(state "$XDG_CONFIG_HOME" "$E2E_DIR/root-only.ini")
    start_prismel
    type_code '#102030'
    close_expecting 1
    not_saved '(it|its folder .*) belongs to another user'
    expect_state "$before" "$XDG_CONFIG_HOME" "$E2E_DIR/root-only.ini"
    [ ! -e "$E2E_DIR/root-only.ini.unreadable" ] || fail "a copy of the root-only file was made"

    # The user's home without ~/.config, and root's environment pointing there.
    local home=$HOME
    XDG_CONFIG_HOME=
    SETTINGS_FILE=$home/.config/Quenwick.ini
    before=$(state "$home")
    start_prismel
    close_expecting 1
    not_saved '(it|its folder .*) belongs to another user'
    expect_state "$before" "$home"
}

case_mode_000() {
    local owner
    if [ -n "$TEST_USER" ]; then
        use_profile unreadable "$TEST_USER:"
        as_test_user
        owner=$TEST_USER
    else
        use_profile unreadable
        owner=$(id -un)
    fi
    printf '[Prismel]\nRed=1\n' >"$SETTINGS_FILE"
    chown "$owner:" "$SETTINGS_FILE"
    chmod 000 "$SETTINGS_FILE"
    local before
    before=$(state "$XDG_CONFIG_HOME")
    start_prismel "${RUNNER[@]}"
    expect_said "^prismel: $SETTINGS_FILE cannot be read \(Permission denied\)"
    type_code '#102030'
    close_expecting 1
    not_saved 'it could not be read when the program started \(Permission denied\), so it is not overwritten'
    expect_state "$before" "$XDG_CONFIG_HOME"
}

case_dead_locks() {
    use_profile locks
    printf '[Prismel]\nRed=1\n' >"$SETTINGS_FILE"
    chmod 600 "$SETTINGS_FILE"
    for lock in '' 'garbage' $'999999999\nprismel\nsomewhere-else\n'; do
        printf '%s' "$lock" >"$SETTINGS_FILE.lock"
        start_prismel
        type_code '#102030'
        # Before, a close waited 15 s for a lock nobody held and then did not save.
        close_expecting 0
        expect_setting Red 16
        expect_file "$SETTINGS_FILE" "regular file" "$ME" 600
        [ "$(ls -A "$XDG_CONFIG_HOME")" = Quenwick.ini ] || fail "files left: $(ls -A "$XDG_CONFIG_HOME")"
    done
    mkdir "$SETTINGS_FILE.lock"
    local before
    before=$(state "$XDG_CONFIG_HOME")
    start_prismel
    type_code '#405060'
    close_expecting 1
    not_saved "its lock file $SETTINGS_FILE.lock cannot be taken: a folder stands there"
    expect_state "$before" "$XDG_CONFIG_HOME"
}

# hold_lock LOCK READY RELEASE: holds the lock the way a copy of the program holds it while it saves (an flock on the
# lock file, which it removes before letting go) until RELEASE exists; READY tells that it is held.
hold_lock() {
    exec python3 -c '
import fcntl, os, socket, sys, time
lock, ready, release = sys.argv[1:]
fd = os.open(lock, os.O_RDWR | os.O_CREAT | os.O_EXCL, 0o600)
fcntl.flock(fd, fcntl.LOCK_EX)
# What a lock file of the toolkit holds: the process number, program and host of the holder.
os.write(fd, ("%d\n%s\n%s\n" % (os.getpid(), os.readlink("/proc/self/exe"), socket.gethostname())).encode())
open(ready, "w").close()
while not os.path.exists(release):
    time.sleep(0.05)
os.unlink(lock)
os.close(fd)' "$@"
}

e2e_window_hidden() {
    [ -z "$(xdotool search --onlyvisible --name "^${PRISMEL_CAPTION}\$" 2>/dev/null)" ]
}

# Another copy saving while this one closes: the close waits, out of sight, and saves once the lock is let go.
case_live_lock() {
    use_profile live-lock
    printf '[Prismel]\nRed=1\n' >"$SETTINGS_FILE"
    chmod 600 "$SETTINGS_FILE"
    start_prismel
    type_code '#102030'
    hold_lock "$SETTINGS_FILE.lock" "$E2E_DIR/lock-held" "$E2E_DIR/lock-release" >"$E2E_DIR/holder.log" 2>&1 &
    local holder=$!
    on_exit "kill $holder 2>/dev/null"
    poll test -e "$E2E_DIR/lock-held" || fail "the stand-in copy did not take the lock"
    local before
    before=$(state "$SETTINGS_FILE")
    press Escape
    poll e2e_window_hidden || fail "the window stayed on screen while the close waited for the lock"
    sleep 1.5
    kill -0 "$PRISMEL_PID" 2>/dev/null ||
        fail "the program ended while another copy held the lock; stderr: $(cat "$PRISMEL_STDERR")"
    expect_state "$before" "$SETTINGS_FILE"
    touch "$E2E_DIR/lock-release"
    wait "$holder"
    wait_prismel_exit
    [ "$PRISMEL_STATUS" -eq 0 ] || fail "expected exit status 0, saw $PRISMEL_STATUS; stderr: $(cat "$PRISMEL_STDERR")"
    expect_setting Red 16
    expect_file "$SETTINGS_FILE" "regular file" "$ME" 600
    [ "$(ls -A "$XDG_CONFIG_HOME")" = Quenwick.ini ] || fail "files left: $(ls -A "$XDG_CONFIG_HOME")"
}

case_stale_scratch() {
    use_profile scratch
    printf '[Prismel]\nRed=1\n' >"$SETTINGS_FILE"
    local name
    for name in .Quenwick-AbCd12.new .Quenwick-XyZ789.ini .Quenwick-XyZ789.ini.lock .Quenwick-Probe1.probe; do
        echo stale >"$XDG_CONFIG_HOME/$name"
    done
    # Not the program's: another name, another user's.
    echo mine >"$XDG_CONFIG_HOME/.Quenwick-notes.txt"
    if [ -n "$TEST_USER" ]; then
        echo theirs >"$XDG_CONFIG_HOME/.Quenwick-Theirs.new"
        chown "$TEST_USER:" "$XDG_CONFIG_HOME/.Quenwick-Theirs.new"
    fi
    start_prismel
    close_expecting 0
    local expected=".Quenwick-notes.txt Quenwick.ini "
    [ -z "$TEST_USER" ] || expected=".Quenwick-Theirs.new $expected"
    [ "$(ls -A "$XDG_CONFIG_HOME" | LC_ALL=C sort | tr '\n' ' ')" = "$expected" ] ||
        fail "expected only '$expected' left, saw: $(ls -A "$XDG_CONFIG_HOME")"
}

case_relative_config_home() {
    use_profile relative
    rmdir "$XDG_CONFIG_HOME"
    mkdir "$E2E_DIR/relative/start"
    (
        cd "$E2E_DIR/relative/start"
        XDG_CONFIG_HOME=config
        start_prismel
        close_expecting 0
    )
    [ -z "$(ls -A "$E2E_DIR/relative/start")" ] || fail "a relative folder was made: $(ls -A "$E2E_DIR/relative/start")"
    expect_file "$HOME/.config" directory "$ME" 700
    expect_file "$HOME/.config/Quenwick.ini" "regular file" "$ME" 600
    SETTINGS_FILE=$HOME/.config/Quenwick.ini
    expect_setting Red 255
}

case_home_unset() {
    needs_root || return 0
    local home=$E2E_DIR/test-user-home root_config_before
    root_config_before=$(state /.config)
    as_test_user --without-home
    use_profile home-unset "$TEST_USER:"
    start_prismel "${RUNNER[@]}"
    close_expecting 0
    expect_file "$home/.config" directory "$TEST_USER" 700
    expect_file "$home/.config/Quenwick.ini" "regular file" "$TEST_USER" 600
    [ "$(state /.config)" = "$root_config_before" ] || fail "/.config changed: $(ls -ld /.config)"
    [ -z "$(ls -A "$XDG_CONFIG_HOME")" ] || fail "the unused XDG_CONFIG_HOME got files: $(ls -A "$XDG_CONFIG_HOME")"
}

# As root with neither HOME nor an entry in the password database: a mount namespace of the program's own in which
# the database is a copy of the files without root, and systemd's module, which makes up an entry for root, is off.
case_no_home() {
    needs_root || return 0
    use_profile no-home
    local fake=$E2E_DIR/no-home/etc
    mkdir -p "$fake"
    grep -v '^root:' /etc/passwd >"$fake/passwd"
    sed 's/^passwd:.*/passwd: files/' /etc/nsswitch.conf >"$fake/nsswitch.conf"
    RUNNER=(unshare --mount bash -c "$(declare -f adjusted_env)
        mount --bind $fake/passwd /etc/passwd && mount --bind $fake/nsswitch.conf /etc/nsswitch.conf &&
            ! getent passwd 0 >/dev/null && adjusted_env --without-home \"\$@\"" no-home)
    # The places a store without a home wrote to: the root of the file system and the folders named from it.
    local spots=(/Quenwick.ini /Quenwick.ini.lock /.config /.local /.cache "$HOME" "$XDG_CONFIG_HOME")
    local before roots_before
    before=$(state "${spots[@]}")
    roots_before=$(ls -A /)
    start_prismel "${RUNNER[@]}"
    type_code '#102030'
    close_expecting 1
    expect_said '^prismel: the settings could not be saved: no folder can be found for them \(neither HOME nor the password database names a home folder\)$'
    [ "$(grep -c . "$PRISMEL_STDERR")" -eq 1 ] || fail "expected one line on stderr, saw: $(cat "$PRISMEL_STDERR")"
    expect_state "$before" "${spots[@]}"
    [ "$(ls -A /)" = "$roots_before" ] || fail "the root of the file system changed: $(ls -A /)"
    [ -z "$(find . -maxdepth 1 -name 'Quenwick*')" ] || fail "a settings file was made in the working folder $PWD"
}

# Where a user's own group holds no one else, a umask of 002 makes their folders 0775 (as many systems set it up):
# no other user can write there, so the settings are saved as usual. (Run before the next case, which gives the group
# a second user.)
case_private_group_folder() {
    needs_root || return 0
    as_test_user
    use_profile private-group "$TEST_USER:"
    chmod 775 "$HOME" "$XDG_CONFIG_HOME"
    [ "$(stat -c %G "$XDG_CONFIG_HOME")" = "$TEST_USER" ] && [ -z "$(getent group "$TEST_USER" | cut -d: -f4)" ] ||
        fail "expected the test's user to have a group of their own: $(getent group "$TEST_USER")"
    start_prismel "${RUNNER[@]}"
    type_code '#102030'
    close_expecting 0
    expect_setting Red 16
    expect_file "$SETTINGS_FILE" "regular file" "$TEST_USER" 600
    expect_file "$XDG_CONFIG_HOME" directory "$TEST_USER" 775
}

# The same folder when the group is also another user's own: that user could write there, so nothing is saved.
case_shared_group_folder() {
    needs_root || return 0
    useradd --system --gid "$TEST_USER" --no-create-home --shell /usr/sbin/nologin "$SHARING_USER"
    as_test_user
    use_profile shared-group "$TEST_USER:"
    chmod 775 "$XDG_CONFIG_HOME"
    printf '[Prismel]\nRed=1\n' >"$SETTINGS_FILE"
    chown "$TEST_USER:" "$SETTINGS_FILE"
    chmod 600 "$SETTINGS_FILE"
    local before
    before=$(state "$XDG_CONFIG_HOME")
    start_prismel "${RUNNER[@]}"
    type_code '#102030'
    close_expecting 1
    not_saved "its folder $XDG_CONFIG_HOME can be written by other users \(mode 0775\)$"
    expect_state "$before" "$XDG_CONFIG_HOME"
}

RACE_CLOSES=8

# race_closes PATTERN: the program started, given a colour and closed RACE_CLOSES times while the racer runs, each
# close refused in one line that matches the extended regular expression.
race_closes() {
    local close
    for ((close = 1; close <= RACE_CLOSES; close++)); do
        start_prismel
        type_code '#102030'
        close_expecting 1
        not_saved "$1"
    done
}

# racing_open_folder MODE: root's configuration folder of that mode, in which nobody swaps the lock and the file for
# links to the victims. Before, the lock's mode was set by path, and nobody's link made its target 0600.
racing_open_folder() {
    needs_root || return 0
    use_profile "racing-$1"
    chmod "$1" "$XDG_CONFIG_HOME"
    local victims=$E2E_DIR/racing-$1/victims before
    race_victims "$victims"
    before=$(state "$victims")
    start_racer "$E2E_DIR/racing-$1/racer" links "$XDG_CONFIG_HOME" "$victims/roots.txt" "$victims/theirs.txt"
    race_closes "its folder $XDG_CONFIG_HOME can be written by other users \(mode $1\)$"
    stop_racer
    expect_state "$before" "$victims"
    expect_file "$XDG_CONFIG_HOME" directory root "${1#0}"
    expect_only_nobodys "$XDG_CONFIG_HOME"
}

case_racing_folder_0777() {
    racing_open_folder 0777
}

case_racing_folder_1777() {
    racing_open_folder 1777
}

# Root's XDG_CONFIG_HOME in nobody's folder, which nobody flips between a folder of theirs (with their settings file
# and lock) and a link to root's own configuration folder. Before, root's files were left with them, their file
# replaced by one of root's and their lock removed, and the lock's target made 0600.
case_racing_flipped_folder() {
    needs_root || return 0
    use_profile racing-flip
    local theirs=$E2E_DIR/racing-flip/them rootconf=$E2E_DIR/racing-flip/rootconf
    race_flip_folders "$theirs" "$rootconf"
    XDG_CONFIG_HOME=$theirs/config
    SETTINGS_FILE=$XDG_CONFIG_HOME/Quenwick.ini
    local root_before their_before
    root_before=$(state "$rootconf")
    their_before=$(race_their_state "$theirs")
    start_racer "$E2E_DIR/racing-flip/racer" flip "$theirs/config" "$theirs/config.aside" "$rootconf"
    race_closes "its (folder $theirs|symbolic link $theirs/config) belongs to another user \(uid $(id -u nobody)\)$"
    stop_racer
    expect_state "$root_before" "$rootconf"
    [ "$(race_their_state "$theirs")" = "$their_before" ] || fail "the other user's files changed: $(ls -laR "$theirs")"
    expect_only_nobodys "$theirs"
}

case_no_display() {
    use_profile no-display
    local before status=0
    before=$(state "$E2E_DIR/no-display")
    env -i PATH=/usr/bin:/bin HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
        LC_ALL=C.UTF-8 "$PRISMEL_BINARY" >"$E2E_DIR/no-display.out" 2>"$E2E_DIR/no-display.err" || status=$?
    [ "$status" -eq 1 ] || fail "expected status 1 without a display, saw $status: $(cat "$E2E_DIR/no-display.err")"
    [ "$(wc -l <"$E2E_DIR/no-display.err")" -eq 1 ] && grep -q 'DISPLAY=.*WAYLAND_DISPLAY=' "$E2E_DIR/no-display.err" ||
        fail "expected one line naming DISPLAY and WAYLAND_DISPLAY, saw: $(cat "$E2E_DIR/no-display.err")"
    expect_state "$before" "$E2E_DIR/no-display"
}

# standard_error_case NAME RUNNER...: with a line in the file that makes the start write a warning, the program
# runs through the runner, saves at its close, and keeps the unreadable file beside, as usual.
standard_error_case() {
    use_profile "$1"
    shift
    printf '[Prismel]\nRed=1\nTop=\x1b[2J\nLeft=x\\nprismel: forged\nnot a key and a value\n' >"$SETTINGS_FILE"
    chmod 640 "$SETTINGS_FILE"
    cp -p "$SETTINGS_FILE" "$E2E_DIR/original.ini"
    start_prismel "$@"
    type_code '#102030'
    close_expecting 0
    expect_setting Red 16
    expect_file "$SETTINGS_FILE" "regular file" "$ME" 640
    cmp -s "$SETTINGS_FILE.unreadable" "$E2E_DIR/original.ini" || fail "the unreadable file was not kept as it was"
    expect_file "$SETTINGS_FILE.unreadable" "regular file" "$ME" 640
}

case_closed_stderr() {
    standard_error_case closed-stderr bash -c 'exec 2>&-; exec "$@"' closed
}

case_broken_stderr() {
    # shellcheck disable=SC2016 # expanded by the inner shell
    standard_error_case broken-stderr bash -c 'exec 2> >(exec true); sleep 0.5; exec "$@"' broken
}

case_full_stderr() {
    standard_error_case full-stderr python3 -c '
import fcntl, os, sys
read, write = os.pipe()
flags = fcntl.fcntl(write, fcntl.F_GETFL)
fcntl.fcntl(write, fcntl.F_SETFL, flags | os.O_NONBLOCK)
try:
    while True:
        os.write(write, b"x" * 4096)
except BlockingIOError:
    pass
fcntl.fcntl(write, fcntl.F_SETFL, flags)
os.dup2(write, 2)
os.set_inheritable(read, True)  # held open and never read
os.execvp(sys.argv[1], sys.argv[1:])'
}

# Texts of the file in the start's warnings: a terminal escape and a line feed that would forge a line are shown
# escaped.
case_escaped_messages() {
    standard_error_case escaped
    expect_said '^prismel: .* cannot be read whole \(line 5 is not "key=value"\)'
    expect_said '"Top" .*\(\\x1b\[2J\)'
    expect_said '"Left" .*\(x\\x0aprismel: forged\)'
    ! grep -q $'\x1b' "$PRISMEL_STDERR" || fail "a raw escape character reached stderr: $(cat -v "$PRISMEL_STDERR")"
    ! grep -q '^prismel: forged' "$PRISMEL_STDERR" || fail "a line was forged: $(cat "$PRISMEL_STDERR")"
}

# watch_saves FOLDER NAME COUNT-FILE: counts, in the background, the times a file NAME is put in place in FOLDER
# (renamed there or written and closed), writing the count so far to COUNT-FILE; sets WATCHER_PID once it watches.
watch_saves() {
    : >"$3.ready"
    # Ended with the case that started it, also when the case fails.
    setpriv --pdeathsig TERM python3 -c '
import ctypes, os, struct, sys
folder, name, count_file = sys.argv[1:4]
IN_CLOSE_WRITE, IN_MOVED_TO = 0x8, 0x80
libc = ctypes.CDLL(None, use_errno=True)
fd = libc.inotify_init()
if fd < 0 or libc.inotify_add_watch(fd, folder.encode(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0:
    sys.exit("inotify: " + os.strerror(ctypes.get_errno()))
count = 0
open(count_file, "w").write("0")
open(count_file + ".ready", "w").write("ready")
while True:
    data = os.read(fd, 65536)
    offset = 0
    while offset < len(data):
        _, mask, _, length = struct.unpack_from("iIII", data, offset)
        seen = data[offset + 16:offset + 16 + length].rstrip(b"\0").decode(errors="replace")
        offset += 16 + length
        if seen == name and mask & (IN_CLOSE_WRITE | IN_MOVED_TO):
            count += 1
            open(count_file, "w").write(str(count))' "$@" &
    WATCHER_PID=$!
    poll grep -q ready "$3.ready" || fail "the inotify watch did not start"
}

# flood_case NAME FLOOD: with a colour typed, the program is sent SIGTERM by FLOOD (a command given the process id)
# until it has ended; it must end within the usual bound, with status 0, having saved the file once and whole.
flood_case() {
    use_profile "$1"
    printf '[Other]\nKey=kept\n\n[Prismel]\nRed=1\n' >"$SETTINGS_FILE"
    chmod 600 "$SETTINGS_FILE"
    start_prismel
    type_code '#102030'
    watch_saves "$XDG_CONFIG_HOME" Quenwick.ini "$E2E_DIR/$1.saves"
    local started=$SECONDS
    "$2" "$PRISMEL_PID"
    wait_prismel_exit
    ((SECONDS - started <= E2E_TIMEOUT)) || fail "the program took $((SECONDS - started)) s to end"
    [ "$PRISMEL_STATUS" -eq 0 ] || fail "expected status 0, saw $PRISMEL_STATUS; stderr: $(cat "$PRISMEL_STDERR")"
    # The last event may still be on its way to the watch.
    sleep 0.5
    local saves
    saves=$(cat "$E2E_DIR/$1.saves")
    e2e_end_process "$WATCHER_PID"
    [ "$saves" = 1 ] || fail "expected the settings file to be saved once, it was saved $saves times"
    expect_file "$SETTINGS_FILE" "regular file" "$ME" 600
    expect_setting Red 16
    expect_setting Green 32
    expect_setting Blue 48
    local key
    for key in Top Left OnTop LowerCase Foreground Background OtherColour; do
        [ -n "$(ini_value "$key")" ] || fail "$key is missing from the saved file: $(cat "$SETTINGS_FILE")"
    done
    grep -qx 'Key=kept' "$SETTINGS_FILE" || fail "the other section was lost: $(cat "$SETTINGS_FILE")"
    [ "$(ls -A "$XDG_CONFIG_HOME")" = Quenwick.ini ] || fail "files left: $(ls -A "$XDG_CONFIG_HOME")"
    [ ! -s "$PRISMEL_STDERR" ] || fail "expected nothing on stderr, saw: $(cat "$PRISMEL_STDERR")"
}

# A thousand SIGTERMs in one burst, as fast as a process can send them.
burst_of_signals() {
    python3 -c '
import os, signal, sys
pid = int(sys.argv[1])
for _ in range(1000):
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        break' "$1"
}

# while kill PID; do :; done, bounded: an ended program stays a zombie until this shell waits for it, and kill
# goes on succeeding on a zombie.
kill_in_a_loop() {
    local i
    for ((i = 0; i < 200000; i++)); do
        kill -TERM "$1" 2>/dev/null || break
        if ((i % 500 == 0)) && [[ "$(ps -o stat= -p "$1" 2>/dev/null)" == Z* ]]; then
            break
        fi
    done
}

case_signal_burst() {
    flood_case signal-burst burst_of_signals
}

case_signal_loop() {
    flood_case signal-loop kill_in_a_loop
}

# Natively on Wayland (a headless weston of the test's own), where the toolkit finds the loss on a thread of its own.
case_compositor_killed() {
    command -v weston >/dev/null || {
        note "skipped: weston is not installed (scripts/setup installs it)"
        return 0
    }
    use_profile wayland
    setpriv --pdeathsig TERM weston --backend=headless-backend.so --socket=prismel-wayland --idle-time=0 \
        >"$E2E_DIR/weston.log" 2>&1 &
    local weston=$!
    poll test -S "$XDG_RUNTIME_DIR/prismel-wayland" || fail "weston did not start: $(cat "$E2E_DIR/weston.log")"
    env -i PATH=/usr/bin:/bin HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
        WAYLAND_DISPLAY=prismel-wayland QT_QPA_PLATFORM=wayland LC_ALL=C.UTF-8 "$PRISMEL_BINARY" \
        >"$E2E_DIR/wayland.out" 2>"$E2E_DIR/wayland.err" &
    PRISMEL_PID=$!
    PRISMEL_STDERR=$E2E_DIR/wayland.err
    # Neither the headless compositor nor the program tells when the window is up; the program shows it within a
    # fraction of a second.
    sleep 2
    kill -0 "$PRISMEL_PID" 2>/dev/null || fail "the program ended early: $(cat "$PRISMEL_STDERR")"
    kill "$weston"
    wait "$weston" 2>/dev/null || true
    wait_prismel_exit
    ((PRISMEL_STATUS < 128)) || fail "the program ended by signal $((PRISMEL_STATUS - 128)): $(cat "$PRISMEL_STDERR")"
    expect_setting Red 255
    expect_setting Background True
    expect_file "$SETTINGS_FILE" "regular file" "$ME" 600
}

case_x_server_killed() {
    use_profile x-killed
    start_prismel
    type_code '#102030'
    move_window 200 150
    # Started by the harness's shell, not this case's, so e2e_end_process would leave it alone.
    kill "$XVFB_PID"
    wait_prismel_exit
    ((PRISMEL_STATUS < 128)) || fail "the program ended by signal $((PRISMEL_STATUS - 128)): $(cat "$PRISMEL_STDERR")"
    expect_setting Red 16
    expect_setting Green 32
    expect_setting Blue 48
    expect_setting Left $((200 * TWIPS_PER_PIXEL))
    expect_setting Top $((150 * TWIPS_PER_PIXEL))
    expect_file "$SETTINGS_FILE" "regular file" "$ME" 600
}

run_case "a chain of two links" case_link_chain
run_case "a link to a device" case_device_link
run_case "a FIFO in the file's place" case_fifo
run_case "another user's file and folder, run as root" case_other_users_file
run_case "a file of mode 000" case_mode_000
run_case "locks that no one holds, and a folder in the lock's place" case_dead_locks
run_case "a lock held by another copy that is saving" case_live_lock
run_case "stale scratch files" case_stale_scratch
run_case "a relative XDG_CONFIG_HOME" case_relative_config_home
run_case "HOME unset" case_home_unset
run_case "no home at all, run as root" case_no_home
run_case "a configuration folder of 0775 in the user's own group" case_private_group_folder
run_case "a configuration folder of 0775 in a group another user has as theirs too" case_shared_group_folder
run_case "another user racing links in a configuration folder of mode 0777" case_racing_folder_0777
run_case "another user racing links in a configuration folder of mode 1777" case_racing_folder_1777
run_case "another user flipping their folder on the path to root's" case_racing_flipped_folder
run_case "no display" case_no_display
run_case "standard error closed" case_closed_stderr
run_case "standard error a pipe nobody reads" case_broken_stderr
run_case "standard error a full pipe" case_full_stderr
run_case "control characters in a message" case_escaped_messages
run_case "a thousand SIGTERMs at once" case_signal_burst
run_case "SIGTERM sent in a loop until the program has ended" case_signal_loop
# Last: it ends the X server.
run_case "the Wayland compositor killed while the window is open" case_compositor_killed
run_case "the X server killed while the window is open" case_x_server_killed
finish
