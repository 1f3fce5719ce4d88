#!/usr/bin/env bash
# The settings of the real program across runs: what a first start shows, what closing stores in
# $XDG_CONFIG_HOME/Quenwick.ini, what the next start restores, and what happens when the program is killed or
# cannot write its file. Each case begins with a profile of its own.
#
# usage: settings_e2e.sh PATH-TO-PRISMEL

# The cases run through run_case, and start_prismel's arguments are optional.
# shellcheck disable=SC2317,SC2119
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# Client-area points of the sample label that its centred text never covers, and the label itself.
readonly SAMPLE_CORNER=(15 146)
readonly SAMPLE_BOX=(13 144 263 33)

# within_one A B: the two whole numbers differ by at most 1.
within_one() {
    local d=$(($1 - $2))
    ((d >= -1 && d <= 1))
}

# expect_frame_at X Y WHAT: the window's outer frame stands at X, Y on the screen, within a pixel.
expect_frame_at() {
    local fx fy fw fh
    read -r fx fy fw fh < <(frame_geometry)
    if ! within_one "$fx" "$1" || ! within_one "$fy" "$2"; then
        fail "$3: expected the frame's top left at $1,$2 (within 1 pixel), saw $fx,$fy"
    fi
}

# expect_stored_position X Y: Left and Top hold twips that, at 15 to the pixel, name the frame position X, Y.
expect_stored_position() {
    local fx=$1 fy=$2 key value pixels
    for key in Left Top; do
        value=$(ini_value "$key")
        [[ "$value" =~ ^-?[0-9]+(\.[0-9]+)?$ ]] || fail "expected $key to be a number of twips, saw '$value'"
        pixels=$(awk -v t="$value" -v p="$TWIPS_PER_PIXEL" 'BEGIN { printf "%d", (t >= 0 ? t / p + 0.5 : t / p - 0.5) }')
        local expected=$fx
        [ "$key" = Top ] && expected=$fy
        within_one "$pixels" "$expected" ||
            fail "expected $key/15 to be the frame's $([ "$key" = Left ] && echo x || echo y), $expected (within 1 pixel); $key=$value gives $pixels"
    done
}

# type_code CODE: replaces the code field's text by typing CODE.
type_code() {
    press alt+c ctrl+a
    type_text "$1"
}

case_first_start_then_restored() {
    start_prismel
    [ ! -e "$SETTINGS_FILE" ] || fail "expected no settings file while the first run is open, found $SETTINGS_FILE"
    local fx fy fw fh
    read -r fx fy fw fh < <(frame_geometry)
    # Twice the offset from the centre is an exact integer, also when the free space is odd.
    local dx=$((2 * fx - (SCREEN_WIDTH - fw))) dy=$((2 * fy - (SCREEN_HEIGHT - fh)))
    ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) ||
        fail "expected the ${fw}x${fh} frame centred on the ${SCREEN_WIDTH}x${SCREEN_HEIGHT} screen, at about $(((SCREEN_WIDTH - fw) / 2)),$(((SCREEN_HEIGHT - fh) / 2)); its top left is at $fx,$fy"
    expect_code '#FFFFFF' "the first start"
    expect_pixel "${SAMPLE_CORNER[@]}" FFFFFF "the sample's background at the first start"

    type_code '#102030'
    expect_code '#102030' "typing #102030"
    read -r fx fy fw fh < <(frame_geometry)
    close_with_escape

    expect_setting Red 16
    expect_setting Green 32
    expect_setting Blue 48
    expect_setting Foreground False
    expect_setting Background True
    expect_setting OtherColour '#000000'
    expect_setting OnTop 0
    expect_setting LowerCase 0
    expect_stored_position "$fx" "$fy"

    start_prismel
    expect_frame_at "$fx" "$fy" "the second start"
    expect_code '#102030' "the second start"
    expect_pixel "${SAMPLE_CORNER[@]}" 102030 "the sample's background at the second start"
    close_with_escape
}

case_moved_window_is_restored_where_it_stood() {
    start_prismel
    move_window 100 200
    close_with_escape
    expect_stored_position 100 200

    start_prismel
    expect_frame_at 100 200 "the start after the window was moved to 100,200"
    close_with_escape
}

case_target_and_options_are_restored() {
    start_prismel
    type_code '#102030'
    expect_code '#102030' "typing #102030 with the background target"
    press alt+f
    expect_code '#000000' "Alt+F brings the other colour"
    type_code '#a0b0c0'
    expect_code '#A0B0C0' "typing #a0b0c0 with the foreground target"
    press alt+k
    poll e2e_state_has _NET_WM_STATE_ABOVE || fail "expected _NET_WM_STATE_ABOVE after Alt+K"
    press alt+l
    expect_code '#a0b0c0' "Alt+L (lower case on)"
    close_with_escape

    expect_setting Red 160
    expect_setting Green 176
    expect_setting Blue 192
    expect_setting Foreground True
    expect_setting Background False
    expect_setting OtherColour '#102030'
    expect_setting OnTop 1
    expect_setting LowerCase 1

    start_prismel
    poll e2e_state_has _NET_WM_STATE_ABOVE ||
        fail "expected the restarted window to keep on top (_NET_WM_STATE_ABOVE), _NET_WM_STATE is: $(window_state | tr '\n' ' ')"
    expect_code '#a0b0c0' "the start with the foreground target and lower case stored"
    expect_pixel "${SAMPLE_CORNER[@]}" 102030 "the sample's background (the colour set aside) after the restart"
    local deadline=$((SECONDS + E2E_TIMEOUT)) count
    while true; do
        count=$(count_colour "${SAMPLE_BOX[@]}" A0B0C0)
        ((count >= 50)) && break
        ((SECONDS < deadline)) ||
            fail "expected the sample's text in #A0B0C0 after the restart (at least 50 such pixels), found $count (screen kept as $(keep_screenshot))"
        sleep 0.2
    done
    close_with_escape
}

case_closed_by_the_window_manager() {
    start_prismel
    type_code '#405060'
    expect_code '#405060' "typing #405060"
    wmctrl -c "$PRISMEL_CAPTION"
    wait_prismel_exit
    [ "$PRISMEL_STATUS" -eq 0 ] ||
        fail "expected exit status 0 after the window manager closed the window, saw $PRISMEL_STATUS; stderr: $(cat "$PRISMEL_STDERR")"
    expect_setting Red 64
    expect_setting Green 80
    expect_setting Blue 96
}

case_killed_program_leaves_the_previous_settings() {
    start_prismel
    type_code '#405060'
    expect_code '#405060' "typing #405060"
    close_with_escape
    expect_settings_file
    cp -p "$SETTINGS_FILE" "$E2E_DIR/previous.ini"

    start_prismel
    type_code '#708090'
    expect_code '#708090' "typing #708090"
    kill_prismel
    cmp "$E2E_DIR/previous.ini" "$SETTINGS_FILE" ||
        fail "expected the settings of the previous run, byte for byte, after kill -9; before:
$(cat "$E2E_DIR/previous.ini")
after:
$(cat "$SETTINGS_FILE")"
}

case_read_only_folder_fails_the_close() {
    # The folder's permissions bind only an unprivileged user, so the program runs as one.
    local runner=()
    if [ "$(id -u)" -eq 0 ]; then
        use_profile read-only nobody:nogroup
        runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    else
        use_profile read-only
    fi

    start_prismel "${runner[@]}"
    if [ "${#runner[@]}" -gt 0 ]; then
        local user
        user=$(ps -o user= -p "$PRISMEL_PID" | tr -d ' ')
        [ "$user" = nobody ] || fail "expected the program to run as nobody, it runs as '$user'"
    fi
    type_code '#405060'
    expect_code '#405060' "typing #405060"
    close_with_escape
    expect_settings_file
    cp -p "$SETTINGS_FILE" "$E2E_DIR/previous.ini"

    chmod 555 "$XDG_CONFIG_HOME"
    start_prismel "${runner[@]}"
    type_code '#708090'
    expect_code '#708090' "typing #708090"
    press Escape
    wait_prismel_exit
    local stderr
    stderr=$(cat "$PRISMEL_STDERR")
    [ "$PRISMEL_STATUS" -ne 0 ] ||
        fail "expected a non-zero exit status when the settings cannot be saved, saw 0; stderr: '$stderr'"
    grep -qF "$SETTINGS_FILE" "$PRISMEL_STDERR" ||
        fail "expected a message naming $SETTINGS_FILE on stderr, saw: '$stderr'"
    cmp "$E2E_DIR/previous.ini" "$SETTINGS_FILE" ||
        fail "expected the old settings file unchanged, byte for byte; before:
$(cat "$E2E_DIR/previous.ini")
after:
$(cat "$SETTINGS_FILE")"
    note "status $PRISMEL_STATUS, stderr: $stderr"
}

# Each case begins with a profile of its own, so that no case sees what another stored.
fresh_case() {
    use_profile "$1"
    "$1"
}

run_case "nothing stored: centred and white; Esc stores the colour; the next start restores it" \
    fresh_case case_first_start_then_restored
run_case "a moved window starts where it stood" fresh_case case_moved_window_is_restored_where_it_stood
run_case "target, other colour, keep-on-top and lower case are restored" \
    fresh_case case_target_and_options_are_restored
run_case "closed by the window manager, the change is stored" fresh_case case_closed_by_the_window_manager
run_case "killed, the previous settings stay byte for byte" \
    fresh_case case_killed_program_leaves_the_previous_settings
run_case "a read-only configuration folder: a message, a failing status, the old file" \
    fresh_case case_read_only_folder_fails_the_close
finish
