#!/usr/bin/env bash
# A test script whose one middle case fails in a chosen way, for scripts/test to show that a failing case turns
# CTest red in each kind of test script: PROBE_KIND=x-session runs on the X session harness (tests/e2e/x_session.sh),
# as the end-to-end and fault tests do, PROBE_KIND=plain on the case runner alone, as the package test does.
# PROBE_FAILURE says how the case fails: errexit (a command fails), fail (the harness's fail), pipe (the first
# command of a pipe fails) or none, and PROBE_END=exit makes the script end by "exit 0" instead of finish. Each
# clean-up here succeeds, so that the last command before the end is a success.
#
# usage: case_probe.sh PATH-TO-ANY-PROGRAM (which the X session harness asks for; it is never run)

if [ "${PROBE_KIND:-}" = x-session ]; then
    # shellcheck source=../e2e/x_session.sh
    source "$(dirname "${BASH_SOURCE[0]}")/../e2e/x_session.sh"
else
    # shellcheck source=cases.sh
    source "$(dirname "${BASH_SOURCE[0]}")/cases.sh"
fi

on_exit true

case_passes() {
    on_exit true
}

case_fails() {
    on_exit true
    case $PROBE_FAILURE in
    errexit)
        false
        ;;
    fail) fail "failing on purpose" ;;
    pipe)
        false | true
        ;;
    esac
    echo "the case went on after it failed" >&2
}

run_case "a passing case" case_passes
[ "$PROBE_FAILURE" = none ] || run_case "a case failing by $PROBE_FAILURE" case_fails
run_case "a passing case after it" case_passes
if [ "${PROBE_END:-}" = exit ]; then
    exit 0
fi
finish
