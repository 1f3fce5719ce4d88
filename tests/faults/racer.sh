# shellcheck shell=bash
# The racing user for the fault scripts: sourced. Starts tests/faults/racer.py as the real second user nobody and
# stops it again; the racer also ends with the shell that started it (the case's), however that ends.
#
#   start_racer OUTPUT-FOLDER MODE PATH...   starts the racer (see racer.py for the modes) and waits until it runs
#   stop_racer                               stops it and says how many rounds of swaps it made
#
# Needs root, setpriv and the system's Python (which nobody can run).

RACER_SCRIPT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/racer.py"
RACER_PYTHON=/usr/bin/python3
RACER_PID=
RACER_FOLDER=

start_racer() {
    [ -z "$RACER_PID" ] || fail "start_racer: a racer already runs (pid $RACER_PID)"
    RACER_FOLDER=$1
    mkdir -m 700 "$RACER_FOLDER"
    chown nobody: "$RACER_FOLDER"
    # The script is read by root and given to nobody's Python on its standard input: nobody need not reach it.
    setpriv --reuid=nobody --regid=nogroup --clear-groups --pdeathsig TERM "$RACER_PYTHON" - "${@:2:1}" \
        "$RACER_FOLDER/ready" "${@:3}" <"$RACER_SCRIPT" >"$RACER_FOLDER/out" 2>&1 &
    RACER_PID=$!
    local i
    for ((i = 0; i < 100; i++)); do
        [ -e "$RACER_FOLDER/ready" ] && return 0
        kill -0 "$RACER_PID" 2>/dev/null || break
        sleep 0.05
    done
    fail "the racing user did not start: $(cat "$RACER_FOLDER/out")"
}

stop_racer() {
    [ -n "$RACER_PID" ] || return 0
    kill "$RACER_PID" 2>/dev/null || true
    wait "$RACER_PID" 2>/dev/null || true
    RACER_PID=
    echo "--- the racing user made $(cat "$RACER_FOLDER/out" 2>/dev/null) rounds of swaps"
    rm -rf "$RACER_FOLDER"
}

# The racers' fixtures, for scripts that define state PATH... (one line per file: path, type, owner, mode, contents).

# race_victims FOLDER: the files a link may be aimed at, FOLDER/roots.txt of root's and FOLDER/theirs.txt of
# nobody's, both 0644.
race_victims() {
    mkdir -m 755 "$1"
    printf 'root\n' >"$1/roots.txt"
    printf 'theirs\n' >"$1/theirs.txt"
    chmod 644 "$1/roots.txt" "$1/theirs.txt"
    chown nobody: "$1/theirs.txt"
}

# race_flip_folders THEIRS ROOTS: root's configuration folder ROOTS (0700, its settings file 0600), and nobody's
# folder THEIRS with THEIRS/config in it, which holds their settings file and lock (0644) and is the one they flip.
race_flip_folders() {
    mkdir -m 700 "$2"
    printf '[Prismel]\nRed=1\n' >"$2/Quenwick.ini"
    chmod 600 "$2/Quenwick.ini"
    mkdir -m 755 "$1" "$1/config"
    printf '[Prismel]\nRed=9\n' >"$1/config/Quenwick.ini"
    : >"$1/config/Quenwick.ini.lock"
    chmod 644 "$1/config/Quenwick.ini" "$1/config/Quenwick.ini.lock"
    chown -R nobody: "$1"
}

# race_their_state THEIRS: the state of THEIRS/config at whichever of its two places the racer left it, the folder
# itself named FOLDER.
race_their_state() {
    local place=$1/config
    [ -d "$place" ] && [ ! -L "$place" ] || place=$1/config.aside
    state "$place" | sed "s|^$place|FOLDER|"
}

# expect_only_nobodys FOLDER: nothing below FOLDER belongs to anyone but nobody.
expect_only_nobodys() {
    local others
    others=$(find "$1" -mindepth 1 ! -user nobody)
    [ -z "$others" ] || fail "files of root's were left in nobody's $1: $(ls -laR "$1")"
}
