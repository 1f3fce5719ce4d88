#!/usr/bin/env bash
# The window of the real program in a real X server, used with the keyboard, the clipboard and the screen the
# way a person uses it. Each case starts the program afresh, with nothing stored.
#
# usage: window_e2e.sh PATH-TO-PRISMEL

# The cases run through run_case, and start_prismel's arguments are optional.
# shellcheck disable=SC2317,SC2119
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# The sample label, in client-area pixels, and points of it that the centred text never covers.
readonly SAMPLE_BOX=(13 144 263 33)
readonly SAMPLE_CORNERS=("15 146" "273 146" "15 175" "273 175")

start_fresh() {
    forget_settings
    start_prismel
}

expect_sample_background() {
    local colour=$1 what=$2 corner
    for corner in "${SAMPLE_CORNERS[@]}"; do
        # shellcheck disable=SC2086 # a corner is two numbers
        expect_pixel $corner "$colour" "$what"
    done
}

case_window_is_mapped_with_its_caption_and_size() {
    start_fresh
    local info
    info=$(xwininfo -id "$PRISMEL_WINDOW")
    grep -q 'Map State: IsViewable' <<<"$info" || fail "expected the window to be viewable; xwininfo says:
$info"
    local x y w h
    read -r x y w h < <(window_geometry)
    [ "${w}x${h}" = "${CLIENT_WIDTH}x${CLIENT_HEIGHT}" ] ||
        fail "expected a client area of ${CLIENT_WIDTH}x${CLIENT_HEIGHT}, saw ${w}x${h}"
    # A fixed size: the smallest and the largest size the window accepts are both the client size.
    local hints bound
    hints=$(xprop -id "$PRISMEL_WINDOW" WM_NORMAL_HINTS)
    for bound in minimum maximum; do
        grep -q "specified $bound size: $CLIENT_WIDTH by $CLIENT_HEIGHT" <<<"$hints" ||
            fail "expected a $bound size of $CLIENT_WIDTH by $CLIENT_HEIGHT in WM_NORMAL_HINTS, saw:
$hints"
    done
    local property seen
    for property in _NET_WM_NAME WM_NAME; do
        seen=$(xprop -id "$PRISMEL_WINDOW" "$property" | sed -n 's/^[^=]*= *"\(.*\)"$/\1/p')
        [ "$seen" = "$PRISMEL_CAPTION" ] || fail "expected $property '$PRISMEL_CAPTION', saw '$seen'"
    done
}

case_first_focus_is_the_red_slider() {
    start_fresh
    # Home and End bring the slider to a known value whatever it starts at; each arrow key then steps by 1.
    press Home Right
    expect_pair red 01 "Home, Right on the first focus"
    press alt+r Right
    expect_pair red 02 "Alt+R, Right"
    press alt+r End Left
    expect_pair red FE "Alt+R, End, Left"
}

# Each row: Tab presses after Alt+R (the red slider), keys pressed there, text typed there, the channel whose pair
# shows the effect (or "code" for the whole code) and what it reads then.
readonly TAB_ORDER_CASES=(
    "1|Home Right Right Right||green|03"
    "2|Home Right Right Right Right||blue|04"
    "3|ctrl+a|200|red|C8"
    "5|ctrl+a|17|blue|11"
    "6|ctrl+a|7f|red|7F"
    "8|ctrl+a|5|blue|05"
    "9|ctrl+a|#123456|code|#123456"
    "14|Home Right||red|01"
)

case_tab_moves_the_focus_in_order() {
    start_fresh
    local row tabs keys text channel expected
    for row in "${TAB_ORDER_CASES[@]}"; do
        IFS='|' read -r tabs keys text channel expected <<<"$row"
        press alt+r
        local i
        for ((i = 0; i < tabs; i++)); do
            press Tab
        done
        # shellcheck disable=SC2086 # a list of key names
        [ -z "$keys" ] || press $keys
        [ -z "$text" ] || type_text "$text"
        if [ "$channel" = code ]; then
            expect_code "$expected" "$tabs Tab presses from the red slider, then '$keys' '$text'"
        else
            expect_pair "$channel" "$expected" "$tabs Tab presses from the red slider, then '$keys' '$text'"
        fi
    done
}

case_code_typed_pasted_and_recased() {
    start_fresh
    press alt+c ctrl+a
    type_text '#1e90ff'
    expect_code '#1E90FF' "typing #1e90ff into the code field"

    own_clipboard '#abcdef'
    press alt+c ctrl+a ctrl+v
    expect_code '#ABCDEF' "pasting #abcdef into the code field"

    press alt+l
    expect_code '#abcdef' "Alt+L (lower case on)"
    press alt+c ctrl+a
    type_text '#1E90FF'
    expect_code '#1e90ff' "typing #1E90FF with lower case on"
    press alt+l
    expect_code '#1E90FF' "Alt+L again (lower case off)"
}

# Each row: the keys that focus a field and select all of it, what is typed over it, the keys that move the cursor
# then, what is typed there, the channel whose pair shows the effect (or "code") and what it reads then. A full
# field takes nothing wherever the cursor stands; after a deletion it takes a character again.
readonly FULL_FIELD_CASES=(
    "alt+d ctrl+a|255|Home|1|red|FF"
    "alt+d ctrl+a|255|Home Right|9|red|FF"
    "alt+h ctrl+a|FF|Home|0|red|FF"
    "alt+c ctrl+a|#FFFFFF|Home Right|0|code|#FFFFFF"
    "alt+d ctrl+a|255|End BackSpace|0|red|FA"
)

case_full_field_refuses_what_is_typed() {
    start_fresh
    local row keys typed moves there channel expected what
    for row in "${FULL_FIELD_CASES[@]}"; do
        IFS='|' read -r keys typed moves there channel expected <<<"$row"
        # shellcheck disable=SC2086 # lists of key names
        press $keys
        type_text "$typed"
        # shellcheck disable=SC2086
        press $moves
        type_text "$there"
        what="'$typed' typed after '$keys', then '$there' after '$moves'"
        if [ "$channel" = code ]; then
            expect_code "$expected" "$what"
        else
            expect_pair "$channel" "$expected" "$what"
        fi
    done
}

# Each row: what is typed into the red decimal field (Alt+D), in turn, over the code #ABCDEF, and the code then.
# Typing 300 passes through 3 and 30; 300 itself is refused and leaves the code at 30.
readonly DECIMAL_CASES=(
    "16|#10CDEF"
    "255|#FFCDEF"
    "7|#07CDEF"
    "0|#00CDEF"
    "300|#1ECDEF"
)

case_red_decimal_field_drives_the_code() {
    start_fresh
    press alt+c ctrl+a
    type_text '#abcdef'
    expect_code '#ABCDEF' "typing #abcdef into the code field"
    local row typed expected
    for row in "${DECIMAL_CASES[@]}"; do
        IFS='|' read -r typed expected <<<"$row"
        press alt+d ctrl+a
        type_text "$typed"
        expect_code "$expected" "typing $typed into the red decimal field"
    done
}

case_sample_shows_both_colours() {
    start_fresh
    press alt+c ctrl+a
    type_text '#1e90ff'
    expect_code '#1E90FF' "typing #1e90ff with the background target"
    expect_sample_background 1E90FF "the sample's background with the background target"

    press alt+f
    expect_code_not '#1E90FF' "Alt+F (the foreground target)"
    note "the foreground target shows the other colour '$CODE_SEEN'"
    press alt+c ctrl+a
    type_text '#ff4500'
    expect_code '#FF4500' "typing #ff4500 with the foreground target"

    local deadline=$((SECONDS + E2E_TIMEOUT)) count
    while true; do
        count=$(count_colour "${SAMPLE_BOX[@]}" FF4500)
        ((count >= 50)) && break
        ((SECONDS < deadline)) ||
            fail "expected the sample's text in #FF4500 (at least 50 such pixels in the label), found $count (screen kept as $(keep_screenshot))"
        sleep 0.2
    done
    expect_sample_background 1E90FF "the sample's background after editing the foreground"

    # The colour set aside comes back with its target, and the edited one is set aside in turn.
    press alt+a
    expect_code '#1E90FF' "Alt+A (back to the background target)"
    press alt+f
    expect_code '#FF4500' "Alt+F (the foreground target again)"
}

case_keep_on_top_toggles_without_moving() {
    start_fresh
    local before between after
    before=$(window_geometry)
    e2e_state_lacks _NET_WM_STATE_ABOVE ||
        fail "expected no _NET_WM_STATE_ABOVE at the start, _NET_WM_STATE is: $(window_state | tr '\n' ' ')"

    press alt+k
    poll e2e_state_has _NET_WM_STATE_ABOVE ||
        fail "expected _NET_WM_STATE_ABOVE after Alt+K, _NET_WM_STATE is: $(window_state | tr '\n' ' ')"
    between=$(window_geometry)
    [ "$between" = "$before" ] ||
        fail "expected keep-on-top to leave the window where it was (x y w h: $before), it is at $between"

    press alt+k
    poll e2e_state_lacks _NET_WM_STATE_ABOVE ||
        fail "expected no _NET_WM_STATE_ABOVE after Alt+K again, _NET_WM_STATE is: $(window_state | tr '\n' ' ')"
    after=$(window_geometry)
    [ "$after" = "$before" ] ||
        fail "expected the window to stay where it was (x y w h: $before) after keep-on-top ended, it is at $after"
}

# Each row: where the focus is and what is being typed when Esc is pressed.
readonly ESCAPE_CASES=(
    "the first focus, the red slider||"
    "typing in the red decimal field|alt+d ctrl+a|12"
    "typing in the code field|alt+c ctrl+a|#12"
    "the lower-case check box|alt+l|"
)

case_escape_ends_the_program() {
    local row what keys text
    for row in "${ESCAPE_CASES[@]}"; do
        IFS='|' read -r what keys text <<<"$row"
        note "Esc from $what"
        start_fresh
        # shellcheck disable=SC2086 # a list of key names
        [ -z "$keys" ] || press $keys
        [ -z "$text" ] || type_text "$text"
        close_with_escape
    done
}

run_case "the window is mapped with its caption and client size" case_window_is_mapped_with_its_caption_and_size
run_case "the first focus is the red slider; arrows step by 1" case_first_focus_is_the_red_slider
run_case "Tab moves the focus in order" case_tab_moves_the_focus_in_order
run_case "a code typed, pasted and re-cased" case_code_typed_pasted_and_recased
run_case "a full field refuses what is typed, wherever the cursor stands" case_full_field_refuses_what_is_typed
run_case "the red decimal field drives the code" case_red_decimal_field_drives_the_code
run_case "the sample shows the background and the text colour" case_sample_shows_both_colours
run_case "keep-on-top toggles without moving the window" case_keep_on_top_toggles_without_moving
run_case "Esc ends the program with status 0" case_escape_ends_the_program
finish
