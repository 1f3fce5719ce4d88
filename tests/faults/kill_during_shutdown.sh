#!/usr/bin/env bash
# The settings file when the program is killed while it shuts down, and when several copies close at once.
#
# - Many shut-downs, each killed with SIGKILL a random 0 to 50 ms after the close was asked for (Esc, or SIGTERM,
#   which the program takes as a close): the file must afterwards hold either the whole previous set of the ten
#   keys, byte for byte, or the whole new one, never a mix; and whatever a killed save leaves beside the file must
#   not stop the next start from reading and saving it.
# - Eight copies closed in the same instant: every copy saves, and the file holds the whole set of one of them.
#
# For speed the program runs here without a window manager (it saves all the same); each start moves the window
# and types a new colour code, so that five of the ten keys change at every shut-down.
#
# usage: kill_during_shutdown.sh PATH-TO-PRISMEL
#   FAULT_KILLS (default 200) shut-downs, FAULT_SEED (default 20261222) for the random delays.

# The cases run through run_case.
# shellcheck disable=SC2317
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/x_session.sh"

readonly KILLS=${FAULT_KILLS:-200}
readonly SEED=${FAULT_SEED:-20261222}
readonly KEYS=(Top Left OnTop LowerCase Foreground Background Red Green Blue OtherColour)

e2e_end_process "$OPENBOX_PID"
OPENBOX_PID=

# ten_keys FILE: the ten keys of [Prismel] in FILE as KEY=VALUE lines in a fixed order, "KEY" alone when absent.
ten_keys() {
    local key
    for key in "${KEYS[@]}"; do
        awk -v key="$key" '
            /^\[.*\][[:space:]]*$/ { in_section = ($0 ~ /^\[Prismel\]/); next }
            in_section {
                eq = index($0, "=")
                if (eq > 0 && substr($0, 1, eq - 1) == key) { print key "=" substr($0, eq + 1); found = 1; exit }
            }
            END { if (!found) print key }' "$1"
    done
}

# launch OUT ERR: starts a copy in the harness's clean environment; sets LAUNCHED to its process id.
launch() {
    env -i PATH=/usr/bin:/bin HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
        DISPLAY="$DISPLAY" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$PRISMEL_BINARY" >"$1" 2>"$2" &
    LAUNCHED=$!
}

# window_of PID: prints the visible window of that process once it is mapped.
window_of() {
    local deadline=$((SECONDS + E2E_TIMEOUT)) found
    while true; do
        found=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | tail -1) || true
        [ -n "$found" ] && break
        kill -0 "$1" 2>/dev/null || fail "the program (pid $1) ended before its window appeared: $(cat "$E2E_DIR"/*.err)"
        ((SECONDS < deadline)) || fail "no window of pid $1 within ${E2E_TIMEOUT} s"
        sleep 0.02
    done
    echo "$found"
}

# change WINDOW X Y CODE: moves the window's top left to X, Y and types CODE into the code field.
change() {
    timeout 5 xdotool windowfocus --sync "$1"
    timeout 5 xdotool windowmove --sync "$1" "$2" "$3"
    xdotool key --delay 0 alt+c ctrl+a
    xdotool type --delay 0 "$4"
}

# expected_set CODE X Y: the ten keys that a close after change with these values saves.
expected_set() {
    local code=$1 x=$2 y=$3
    printf '%s\n' "Top=$((y * TWIPS_PER_PIXEL))" "Left=$((x * TWIPS_PER_PIXEL))" OnTop=0 LowerCase=0 \
        Foreground=False Background=True "Red=$((16#${code:1:2}))" "Green=$((16#${code:3:2}))" \
        "Blue=$((16#${code:5:2}))" "OtherColour=#000000"
}

# The colour and the position of shut-down N: every key that can change, changes from one to the next.
code_of() {
    printf '#%02X%02X%02X' $(((37 * $1 + 11) % 256)) $(((53 * $1 + 101) % 256)) $(((71 * $1 + 203) % 256))
}
x_of() { echo $((40 + ($1 % 2) * 300 + $1 % 97)); }
y_of() { echo $((60 + ($1 % 3) * 200 + $1 % 89)); }

leftovers() {
    find "$XDG_CONFIG_HOME" -mindepth 1 -maxdepth 1 ! -name Quenwick.ini | sort
}

case_killed_while_shutting_down() {
    RANDOM=$SEED
    local previous="$E2E_DIR/previous.ini" window pid delay code x y how
    local old=0 new=0 ended=0 esc=0 term=0

    # A first, ordinary run leaves a whole file to begin with.
    launch "$E2E_DIR/run.out" "$E2E_DIR/run.err"
    pid=$LAUNCHED
    PRISMEL_PID=$pid
    window=$(window_of "$pid")
    change "$window" "$(x_of 0)" "$(y_of 0)" "$(code_of 0)"
    xdotool key Escape
    wait_prismel_exit
    [ "$PRISMEL_STATUS" -eq 0 ] || fail "the first run ended with status $PRISMEL_STATUS: $(cat "$E2E_DIR/run.err")"
    diff <(ten_keys "$SETTINGS_FILE") <(expected_set "$(code_of 0)" "$(x_of 0)" "$(y_of 0)") >&2 ||
        fail "the first run did not save what it showed"

    local n
    for ((n = 1; n <= KILLS; n++)); do
        cp -p "$SETTINGS_FILE" "$previous"
        code=$(code_of "$n")
        x=$(x_of "$n")
        y=$(y_of "$n")
        launch "$E2E_DIR/run.out" "$E2E_DIR/run.err"
        pid=$LAUNCHED
        PRISMEL_PID=$pid
        window=$(window_of "$pid")
        change "$window" "$x" "$y" "$code"
        delay=$((RANDOM % 51))
        if ((RANDOM % 2 == 0)); then
            how=Esc
            esc=$((esc + 1))
            xdotool key Escape
        else
            # The keys typed must reach the program before the signal does: Esc is queued behind them, a signal
            # is not. A round trip through the clipboard waits for the code field to show the code.
            how=SIGTERM
            term=$((term + 1))
            PRISMEL_WINDOW=$window
            expect_code "$code" "shut-down $n, before SIGTERM"
            kill -TERM "$pid"
        fi
        sleep "0.0$(printf '%02d' "$delay")"
        # The program may end by itself at any moment, also between a look and the kill, and the shell may have
        # reaped it already: the kill may find no process, and the status says which came first.
        kill -9 "$pid" 2>/dev/null || true
        local killed=true status=0
        wait "$pid" 2>/dev/null || status=$?
        PRISMEL_PID=
        if [ "$status" -ne $((128 + 9)) ]; then
            killed=false
            ended=$((ended + 1))
        fi
        if ! $killed && [ "$status" -ne 0 ]; then
            fail "shut-down $n ($how): the program ended before the kill with status $status: $(cat "$E2E_DIR/run.err")"
        fi
        # No start-up warning about the file and no failed save: the previous kill left nothing in the way.
        if grep -q 'prismel:\|Sanitizer\|runtime error' "$E2E_DIR/run.err"; then
            fail "shut-down $n ($how, killed after $delay ms): the program reported: $(cat "$E2E_DIR/run.err")"
        fi

        [ -f "$SETTINGS_FILE" ] || fail "shut-down $n ($how, killed after $delay ms): $SETTINGS_FILE is gone"
        if cmp -s "$previous" "$SETTINGS_FILE"; then
            $killed || fail "shut-down $n ($how): the program ended by itself and left the previous file"
            old=$((old + 1))
        elif diff -q <(ten_keys "$SETTINGS_FILE") <(expected_set "$code" "$x" "$y") >/dev/null; then
            new=$((new + 1))
        else
            fail "shut-down $n ($how, killed after $delay ms): the file is neither the previous one nor the whole new set; expected
$(expected_set "$code" "$x" "$y")
previous:
$(cat "$previous")
now:
$(cat "$SETTINGS_FILE")"
        fi
    done
    note "$KILLS shut-downs (seed $SEED; $esc by Esc, $term by SIGTERM): $old left the previous file, $new the new" \
        "one, $ended had ended before the kill; files left beside it: $(leftovers | wc -l)"
    leftovers | sed 's/^/    /'

    # Whatever the kills left behind, an ordinary run still reads the file and saves.
    code=$(code_of 9999)
    local restored
    restored=$(printf '#%02X%02X%02X' "$(ini_value Red)" "$(ini_value Green)" "$(ini_value Blue)")
    launch "$E2E_DIR/run.out" "$E2E_DIR/run.err"
    pid=$LAUNCHED
    PRISMEL_PID=$pid
    window=$(window_of "$pid")
    PRISMEL_WINDOW=$window
    timeout 5 xdotool windowfocus --sync "$window"
    expect_code "$restored" "the start after the kills"
    change "$window" 123 234 "$code"
    xdotool key Escape
    wait_prismel_exit
    [ "$PRISMEL_STATUS" -eq 0 ] || fail "the run after the kills ended with status $PRISMEL_STATUS: $(cat "$E2E_DIR/run.err")"
    diff <(ten_keys "$SETTINGS_FILE") <(expected_set "$code" 123 234) >&2 ||
        fail "the run after the kills did not save what it showed"
}

COPY_PIDS=()

end_copies() {
    local pid
    for pid in "${COPY_PIDS[@]}"; do
        e2e_end_process "$pid"
    done
}

case_eight_copies_close_at_once() {
    # Should the case fail half-way, every copy still running is ended, not only the harness's one program.
    on_exit end_copies
    local round copies=8
    for round in 1 2 3; do
        local pids=() windows=() codes=() i
        for ((i = 0; i < copies; i++)); do
            launch "$E2E_DIR/copy$i.out" "$E2E_DIR/copy$i.err"
            pids+=("$LAUNCHED")
            COPY_PIDS+=("$LAUNCHED")
        done
        for ((i = 0; i < copies; i++)); do
            windows+=("$(window_of "${pids[$i]}")")
            codes+=("$(code_of $((round * 100 + i)))")
            change "${windows[$i]}" 200 300 "${codes[$i]}"
            PRISMEL_WINDOW=${windows[$i]}
            timeout 5 xdotool windowfocus --sync "${windows[$i]}"
            expect_code "${codes[$i]}" "copy $i of round $round"
        done
        kill -TERM "${pids[@]}"
        local statuses=()
        for ((i = 0; i < copies; i++)); do
            local status=0
            wait "${pids[$i]}" || status=$?
            statuses+=("$status")
        done
        local saved matched=''
        saved=$(ten_keys "$SETTINGS_FILE")
        for ((i = 0; i < copies; i++)); do
            if [ "${statuses[$i]}" -ne 0 ] || grep -q 'prismel:\|Sanitizer\|runtime error' "$E2E_DIR/copy$i.err"; then
                fail "round $round: copy $i ended with status ${statuses[$i]}: $(cat "$E2E_DIR/copy$i.err")"
            fi
            if [ "$saved" = "$(expected_set "${codes[$i]}" 200 300)" ]; then
                matched=$i
            fi
        done
        [ -n "$matched" ] || fail "round $round: the file is the whole set of none of the $copies copies:
$(cat "$SETTINGS_FILE")"
        note "round $round: all $copies copies saved; the file holds the set of copy $matched (${codes[$matched]})"
    done
}

run_case "killed 0-50 ms into $KILLS shut-downs: the whole old or the whole new file, and the next start works" \
    case_killed_while_shutting_down
run_case "8 copies closed at once: the whole set of one of them" case_eight_copies_close_at_once
finish
