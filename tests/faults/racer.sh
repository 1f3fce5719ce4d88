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
