# Running the cases of a test script: sourced, directly or through tests/e2e/x_session.sh, by every script under
# tests/ that CTest runs.
#
#   run_case NAME COMMAND...   runs one case in a subshell with errexit; prints "ok: NAME" or "not ok: NAME"
#   on_exit COMMAND            a clean-up, run when the script ends or, called inside a case, when that case ends
#   after_each_case COMMAND    a clean-up run at the end of every case of the script
#   finish                     ends the script: 1 when a case failed, else 0
#   fail MESSAGE               says why and ends the case (or, outside a case, the script) with status 1
#
# However the script ends, it prints the tally and the names of the failed cases, and its exit status is settled
# before any clean-up runs, and no clean-up can change it: 1 when any case failed (also when the script ends some
# other way than by finish), else the status the script ended with. Clean-ups
# run last registered first, each with errexit off; a failing one is reported and the next still runs. A script
# takes no EXIT trap of its own (trap refuses one): an EXIT trap would run in place of these clean-ups.

set -euo pipefail

CASES_PASSED=0
CASES_FAILED=0
CASES_FAILURES=()
# The clean-ups of the script, or of the running case inside its subshell, as command texts.
CASES_CLEANUPS=()
CASES_EACH=()

on_exit() {
    CASES_CLEANUPS+=("$1")
}

after_each_case() {
    CASES_EACH+=("$1")
}

# Runs the clean-ups, newest first, and ends the shell with STATUS.
cases_end() {
    local status=$1 i
    set +e
    for ((i = ${#CASES_CLEANUPS[@]} - 1; i >= 0; i--)); do
        eval "${CASES_CLEANUPS[$i]}" || echo "warning: the clean-up '${CASES_CLEANUPS[$i]}' failed" >&2
    done
    CASES_CLEANUPS=()
    builtin exit "$status"
}

cases_script_ended() {
    local status=$?
    if ((CASES_FAILED > 0 && status == 0)); then
        status=1
    fi
    if ((CASES_PASSED + CASES_FAILED > 0)); then
        echo "${CASES_PASSED} passed, ${CASES_FAILED} failed"
        ((CASES_FAILED == 0)) || printf 'failed: %s\n' "${CASES_FAILURES[@]}"
    fi
    cases_end "$status"
}
builtin trap cases_script_ended EXIT
builtin trap 'exit 130' INT
builtin trap 'exit 143' TERM

trap() {
    local signal
    if [[ ${1:-} != -* ]]; then
        for signal in "${@:2}"; do
            if [[ $signal == EXIT || $signal == SIGEXIT || $signal == 0 ]]; then
                echo "FAIL: $0 sets an EXIT trap; its clean-up goes to on_exit, which runs it after the status is settled" >&2
                exit 2
            fi
        done
    fi
    builtin trap "$@"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run_case NAME COMMAND...: runs one case in a subshell; a failing case is reported and the script goes on.
run_case() {
    local name=$1 status
    echo "--- $name"
    # Not part of an || list or a condition: there the shell would ignore errexit in the case.
    set +e
    (
        set -e
        CASES_CLEANUPS=("${CASES_EACH[@]}")
        builtin trap 'cases_end $?' EXIT
        "${@:2}"
    )
    status=$?
    set -e
    if [ "$status" -eq 0 ]; then
        CASES_PASSED=$((CASES_PASSED + 1))
        echo "ok: $name"
    else
        CASES_FAILED=$((CASES_FAILED + 1))
        CASES_FAILURES+=("$name")
        echo "not ok: $name (status $status)"
    fi
}

finish() {
    ((CASES_FAILED == 0)) || exit 1
    exit 0
}
