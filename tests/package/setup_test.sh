#!/usr/bin/env bash
# scripts/setup while another package manager, such as the automatic updates of a machine's first boot, holds
# apt's lock: it waits, saying so once on standard error, and installs when the lock is let go; a lock never let
# go ends the wait with a failure that says so, and no other try. apt-get and dpkg-query are stand-ins here, on
# PATH: nothing is installed.
#
# usage: setup_test.sh

# The cases run through run_case, and the clean-ups are texts run when a case ends.
# shellcheck disable=SC2317,SC2016
# shellcheck source=../lib/cases.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/cases.sh"
# shellcheck source=../../scripts/setup
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/setup"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/prismel-setup.XXXXXX")
on_exit 'rm -rf "$scratch"'
mkdir "$scratch/bin"
# Every package is missing.
printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/dpkg-query"
# Refuses as apt-get does while the other package manager, the process whose number the file HELD holds, runs;
# else succeeds. CALLS lists each call.
cat >"$scratch/bin/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >>"$CALLS"
if kill -0 "$(cat "$HELD")" 2>/dev/null; then
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process $(cat "$HELD") (unattended-upgr)" >&2
    echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
    exit 100
fi
echo "Setting up $*"
STUB
chmod +x "$scratch/bin/dpkg-query" "$scratch/bin/apt-get"
export PATH="$scratch/bin:$PATH" CALLS="$scratch/calls" HELD="$scratch/held"
as_root() {
    "$@"
}
package_lock_step=1

# install_while_held SECONDS: runs ensure_packages with the lock held for that long; sets STATUS, SAID and TRIES.
install_while_held() {
    : >"$CALLS"
    sleep "$1" >/dev/null 2>&1 &
    local holder=$!
    echo "$holder" >"$HELD"
    on_exit "kill $holder 2>/dev/null || true"
    STATUS=0
    ensure_packages xvfb weston 2>"$scratch/said" || STATUS=$?
    SAID=$(cat "$scratch/said")
    TRIES=$(grep -c '^install' "$CALLS" || true)
}

case_waits_for_the_lock() {
    package_lock_wait=60
    install_while_held 1.5
    [ "$STATUS" -eq 0 ] || fail "expected the install to succeed once the lock was let go, status $STATUS: $SAID"
    ((TRIES >= 2)) || fail "expected apt-get asked again while it waited, it was asked $TRIES times"
    [ "$(grep -c 'waiting for another package manager' <<<"$SAID")" -eq 1 ] ||
        fail "expected one line saying that it waits, saw: $SAID"
    grep -q "lock-frontend. It is held by process $(cat "$HELD") (unattended-upgr)" <<<"$SAID" ||
        fail "expected the line to name the lock and its holder, saw: $SAID"
    ! grep -q '^update' "$CALLS" || fail "a refusal for the lock was taken for missing package lists: $(cat "$CALLS")"
}

case_gives_up_after_the_wait() {
    package_lock_wait=1
    install_while_held 30
    [ "$STATUS" -ne 0 ] || fail "expected a failure while the lock was still held"
    grep -q 'gave up after 1 s: another package manager still holds the lock' <<<"$SAID" ||
        fail "expected it to say that it gave up, saw: $SAID"
    ! grep -q '^update' "$CALLS" || fail "after giving up it tried again: $(cat "$CALLS")"
}

run_case "another package manager holds the lock for a while: waited for, said once, then installed" \
    case_waits_for_the_lock
run_case "a lock held past the wait: a failure that says so, and no other try" case_gives_up_after_the_wait
finish
