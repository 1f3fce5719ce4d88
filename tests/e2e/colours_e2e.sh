#!/usr/bin/env bash
# Colours in and out of the real program in a real X server: Paste Colour by its shortcut and by both menus, drops
# from another program (dnd_peer) of text and of application/x-color, a drag of the sample into that program, Swap
# Text and Background, the Copy as entries read through the accessibility tree, and a clipboard with no colour.
#
# Recent Colours too: what comes in by each way is kept newest first in its file, chosen again from either menu, named
# in the selected letter case, cleared; the file is read at no start, and a damaged one is read line by line.
#
# usage: colours_e2e.sh PATH-TO-PRISMEL PATH-TO-DND-PEER

# The cases run through run_case, and start_prismel's arguments are optional.
# shellcheck disable=SC2317,SC2119
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

DND_PEER=${2:-}
[ -x "$DND_PEER" ] || fail "usage: $0 PATH-TO-PRISMEL PATH-TO-DND-PEER"
MENU_NAMES="$(dirname "${BASH_SOURCE[0]}")/menu_names.py"
DESCRIPTIONS="$(dirname "${BASH_SOURCE[0]}")/descriptions.py"

# Client-area points: inside the code field, a corner of the sample that its text never covers, a slider.
readonly CODE_POINT=(344 127) SAMPLE_POINT=(15 146) SLIDER_POINT=(150 60)
# The peer's window, on the screen.
readonly PEER_POINT=(790 160)

start_fresh() {
    forget_settings
    start_prismel
}

paste_colour() {
    press ctrl+shift+v
}

# drag_between X1 Y1 X2 Y2: presses the left button at one screen point, moves in steps and lets go at the other.
drag_between() {
    local i
    xdotool mousemove --sync "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    for ((i = 1; i <= 12; i++)); do
        xdotool mousemove "$(($1 + ($3 - $1) * i / 12))" "$(($2 + ($4 - $2) * i / 12))"
        sleep 0.08
    done
    sleep 0.3
    xdotool mouseup 1
    sleep 0.3
    # Reading the code takes the keyboard, which the other program may hold now.
    activate_prismel
}

# start_peer MODE [PAYLOAD]: the other program, ended with the case.
start_peer() {
    PEER_OUT="$E2E_DIR/peer.out"
    setpriv --pdeathsig TERM env -i PATH=/usr/bin:/bin HOME="$HOME" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
        XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" "$DND_PEER" "$@" >"$PEER_OUT" 2>"$E2E_DIR/peer.err" &
    PEER_PID=$!
    poll e2e_peer_shown || fail "the peer window did not appear; stderr: $(cat "$E2E_DIR/peer.err")"
    sleep 0.3
}

e2e_peer_shown() {
    xdotool search --onlyvisible --name '^Prismel e2e peer$' >/dev/null 2>&1
}

e2e_peer_said() {
    grep -qx -- "$1" "$PEER_OUT"
}

# Ending the case's own processes, by their ids; the accessibility bus ends with the session bus.
end_own() {
    [ -z "${PEER_PID:-}" ] || e2e_end_process "$PEER_PID"
    PEER_PID=
    [ -z "${BUS_PID:-}" ] || e2e_end_process "$BUS_PID"
    BUS_PID=
}

case_paste_each_form_by_shortcut() {
    start_fresh
    local form expected
    while IFS='|' read -r form expected; do
        own_clipboard "$form"
        press alt+r
        paste_colour
        expect_code "$expected" "Ctrl+Shift+V of '$form'"
    done <<'FORMS'
#abc|#AABBCC
#1e90ff80|#1E90FF
0a0b0c|#0A0B0C
0x102030|#102030
rgb(30, 144, 255)|#1E90FF
rgba(10 20 30 / 50%)|#0A141E
rgb(300, -5, 127.5)|#FF0080
hsl(210, 100%, 50%)|#0080FF
hsl(0.5turn 100% 25%)|#008080
DarkSlateGray|#2F4F4F
  color: tomato;|#FF6347
--color-red-500: oklch(63.7% 0.237 25.331);|#FB2C36
color(display-p3 1 0 0)|#FF0B0C
color-mix(in srgb, red 50%, blue)|#800080
rgb(from #1e90ff r g calc(b / 2))|#1E9080
FORMS
    # Lower case on: the code goes in lower case.
    press alt+l
    own_clipboard "rgb(255 0 170)"
    paste_colour
    expect_code "#ff00aa" "Ctrl+Shift+V with lower case on"
}

case_paste_by_the_code_fields_menu() {
    start_fresh
    own_clipboard "rgb(30 144 255)"
    right_click "${CODE_POINT[@]}"
    press o
    expect_code "#1E90FF" "Paste Colour (O) in the code field's menu"
}

case_paste_by_the_samples_menu() {
    start_fresh
    own_clipboard "background: hsl(210deg 100% 50%);"
    right_click "${SAMPLE_POINT[@]}"
    press o
    expect_code "#0080FF" "Paste Colour (O) in the sample's menu"
    expect_pixel "${SAMPLE_POINT[@]}" 0080FF "the sample's background after Paste Colour"
}

case_no_colour_in_the_clipboard() {
    start_fresh
    own_clipboard "nothing to see here"
    paste_colour
    poll e2e_tooltip_shown || fail "expected a tool tip after Paste Colour with no colour in the clipboard"
    expect_code "#FFFFFF" "Paste Colour with no colour"
    expect_pixel "${SAMPLE_POINT[@]}" FFFFFF "the sample after Paste Colour with no colour"
}

# Ten megabytes of text with a colour only at the end: the window stays responsive and nothing changes, since
# only the start of a text is looked at.
case_huge_clipboard() {
    start_fresh
    release_clipboard
    head -c $((10 << 20)) /dev/zero | tr '\0' 'x' >"$E2E_DIR/huge"
    printf ' #1e90ff' >>"$E2E_DIR/huge"
    xclip -quiet -selection clipboard -i "$E2E_DIR/huge" >/dev/null 2>&1 &
    CLIPBOARD_PID=$!
    sleep 0.5
    paste_colour
    poll e2e_tooltip_shown || fail "expected the no-colour tool tip after Paste Colour of a huge text"
    expect_code "#FFFFFF" "after Paste Colour of a huge text"
}

case_swap_text_and_background() {
    start_fresh
    own_clipboard "#1E90FF"
    paste_colour
    expect_code "#1E90FF"
    press ctrl+shift+x
    expect_code "#000000" "after Ctrl+Shift+X the fields show the text colour"
    expect_pixel "${SAMPLE_POINT[@]}" 000000 "the sample's background after the swap"
    press ctrl+shift+x
    expect_code "#1E90FF" "a second swap"
    expect_pixel "${SAMPLE_POINT[@]}" 1E90FF "the sample's background after the second swap"
    # The target stayed the background: closing stores it so.
    close_with_escape
    expect_setting Background True
    expect_setting OtherColour "#000000"
}

case_drop_of_text_from_another_program() {
    start_fresh
    start_peer text "border: 1px solid tomato;"
    local to
    to=$(screen_point "${SAMPLE_POINT[@]}")
    # shellcheck disable=SC2086 # two numbers
    drag_between "${PEER_POINT[@]}" $to
    expect_code "#FF6347" "a drop of text on the sample"
    poll e2e_peer_said "drag ended: copied" || fail "expected the peer to see its drag taken; it said: $(cat "$PEER_OUT")"
    end_own
}

case_drop_of_a_colour_from_another_program() {
    start_fresh
    start_peer colour "#1e90ff"
    local to
    to=$(screen_point "${SLIDER_POINT[@]}")
    # shellcheck disable=SC2086 # two numbers
    drag_between "${PEER_POINT[@]}" $to
    expect_code "#1E90FF" "a drop of application/x-color on the window"
    end_own
}

case_drop_of_text_without_a_colour_is_refused() {
    start_fresh
    start_peer text "no colour in this"
    local to
    to=$(screen_point "${CODE_POINT[@]}")
    # shellcheck disable=SC2086 # two numbers
    drag_between "${PEER_POINT[@]}" $to
    poll e2e_peer_said "drag ended: refused" || fail "expected the drop to be refused; the peer said: $(cat "$PEER_OUT")"
    expect_code "#FFFFFF" "after a refused drop"
    end_own
}

# drag_of_the_sample CODE [KEY]: with dodger blue pasted as the background, the target KEY selects (none: the
# background stays) takes CODE by paste; a drag of the sample into the other program carries CODE, the selected
# target's colour.
drag_of_the_sample() {
    start_fresh
    own_clipboard "#1E90FF"
    paste_colour
    expect_code "#1E90FF"
    if [ -n "${2:-}" ]; then
        press "$2"
        own_clipboard "$1"
        paste_colour
        expect_code "$1"
    fi
    start_peer target
    activate_prismel
    local from lower
    lower=$(tr 'A-F' 'a-f' <<<"$1")
    from=$(screen_point "${SAMPLE_POINT[@]}")
    # shellcheck disable=SC2086 # two numbers
    drag_between $from "${PEER_POINT[@]}"
    poll e2e_peer_said "text: $1" || fail "expected the peer to receive the code $1 as text; it said: $(cat "$PEER_OUT")"
    e2e_peer_said "colour: $lower" || fail "expected the peer to receive $1 as application/x-color; it said: $(cat "$PEER_OUT")"
    grep -q '^formats: .*application/x-color' "$PEER_OUT" || fail "expected application/x-color among: $(cat "$PEER_OUT")"
    end_own
}

case_drag_of_the_sample_into_another_program() {
    drag_of_the_sample "#1E90FF"
}

case_drag_of_the_sample_carries_the_text_colour_when_it_is_edited() {
    drag_of_the_sample "#FFA500" alt+f
}

RECENT_FILE="$HOME/.local/state/Quenwick/PrismelRecentColours.txt"

# keep_recent CODE...: the recent colours file holds these lines, newest first.
keep_recent() {
    mkdir -p "$(dirname "$RECENT_FILE")"
    printf '%s\n' "$@" >"$RECENT_FILE"
}

# expect_recent CODE...: the recent colours file comes to hold exactly these codes, newest first.
expect_recent() {
    local expected
    expected=$(printf '%s\n' "$@")
    poll e2e_recent_is "$expected" ||
        fail "expected the recent colours to be $*, the file holds: $(cat "$RECENT_FILE" 2>&1)"
}

e2e_recent_is() {
    [ "$(cat "$RECENT_FILE" 2>/dev/null)" = "$1" ]
}

# Every way in: Paste Colour by the shortcut and the menu, a drop, and the code at close; a colour that comes in
# again moves to the front, once.
case_recent_colours_keep_what_came_in() {
    rm -rf "$HOME/.local/state"
    start_fresh
    own_clipboard "#111111"
    paste_colour
    expect_code "#111111"
    expect_recent "#111111"
    own_clipboard "rgb(34 34 34)"
    right_click "${CODE_POINT[@]}"
    press o
    expect_code "#222222"
    start_peer text "tomato"
    local to
    to=$(screen_point "${SAMPLE_POINT[@]}")
    # shellcheck disable=SC2086 # two numbers
    drag_between "${PEER_POINT[@]}" $to
    expect_code "#FF6347"
    end_own
    own_clipboard "#111111"
    paste_colour
    expect_recent "#111111" "#FF6347" "#222222"
    # Typed codes are not kept until the close, which keeps the code shown.
    press alt+c ctrl+a
    type_text "#333333"
    expect_code "#333333"
    expect_recent "#111111" "#FF6347" "#222222"
    close_with_escape
    expect_recent "#333333" "#111111" "#FF6347" "#222222"
    [ "$(stat -c %a "$RECENT_FILE")" = 600 ] || fail "the recent colours file is $(stat -c %a "$RECENT_FILE"), not 600"
    [ "$(stat -c %a "$(dirname "$RECENT_FILE")")" = 700 ] || fail "its folder is not 700"
}

# Choosing an entry of either menu writes its code as the person's own edit would: the selected target takes it.
case_recent_colours_chosen_from_both_menus() {
    keep_recent "#1E90FF" "#FF6347" "#123456"
    start_fresh
    right_click "${CODE_POINT[@]}"
    press e Down Return
    expect_code "#FF6347" "the second entry of the code field's Recent Colours"
    expect_pixel "${SAMPLE_POINT[@]}" FF6347 "the sample's background"
    expect_recent "#FF6347" "#1E90FF" "#123456"
    right_click "${SAMPLE_POINT[@]}"
    press e Down Down Return
    expect_code "#123456" "the third entry of the sample's Recent Colours"
    expect_recent "#123456" "#FF6347" "#1E90FF"
    # The text colour stayed as it was.
    press alt+f
    expect_code "#000000" "the other target after the choices"
}

# The entries are named by their codes in the selected letter case, Clear Recent Colours last; clearing empties the
# file, and the menu then holds only "No Recent Colours".
case_recent_colours_named_and_cleared() {
    start_session_bus
    PRISMEL_ENV=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    keep_recent "#1E90FF" "#FF6347"
    start_fresh
    press alt+l
    right_click "${CODE_POINT[@]}"
    local names
    names=$(/usr/bin/python3 "$MENU_NAMES" "Down:Recent Colours" Right Down Down) ||
        fail "could not read the accessibility tree"
    [ "$(tail -3 <<<"$names")" = $'#1e90ff\n#ff6347\nClear Recent Colours' ] ||
        fail "expected the entries #1e90ff, #ff6347 and Clear Recent Colours; the items read were:
$names"
    press Return
    expect_recent
    [ -f "$RECENT_FILE" ] && [ ! -s "$RECENT_FILE" ] || fail "expected the recent colours file to be empty"
    # Only the disabled entry now: a choice does nothing.
    right_click "${SAMPLE_POINT[@]}"
    press e Return Escape Escape
    expect_code "#ffffff" "after choosing in an empty Recent Colours"
    end_own
}

# Twelve are kept, the oldest going; damaged and foreign lines are skipped, never a failed start.
case_recent_colours_twelve_kept_and_damage_skipped() {
    local codes=() i
    for ((i = 1; i <= 12; i++)); do
        codes+=("$(printf '#0000%02X' "$i")")
    done
    keep_recent "${codes[@]}"
    printf 'not a colour\n#12345\n[Prismel]\n\001\377\n' >>"$RECENT_FILE"
    start_fresh
    own_clipboard "#ABCDEF"
    paste_colour
    expect_code "#ABCDEF"
    expect_recent "#ABCDEF" "${codes[@]:0:11}"
    [ ! -s "$PRISMEL_STDERR" ] || fail "expected nothing on standard error, saw: $(cat "$PRISMEL_STDERR")"
}

# Nothing of the recent colours is looked at while the program starts; the first colour that comes in reads them.
case_recent_colours_not_read_at_start() {
    keep_recent "#1E90FF"
    forget_settings
    # The program ends with the tracer, whatever ends the case. A sanitizer build's leak check cannot run under a
    # tracer; the other cases check for leaks.
    PRISMEL_ENV+=(ASAN_OPTIONS=detect_leaks=0)
    start_prismel strace -f -qq -e trace=%file -o "$E2E_DIR/strace.log" setpriv --pdeathsig TERM
    ! grep -q RecentColours "$E2E_DIR/strace.log" ||
        fail "the recent colours were looked at during start-up: $(grep RecentColours "$E2E_DIR/strace.log")"
    own_clipboard "#ABCDEF"
    paste_colour
    expect_recent "#ABCDEF" "#1E90FF"
    grep -q RecentColours "$E2E_DIR/strace.log" || fail "the trace did not see the file at all"
    # Closed by the program's own way, so that the tracer ends with it.
    close_with_escape
}

case_copy_as_names_through_the_accessibility_tree() {
    start_session_bus
    PRISMEL_ENV=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    start_fresh
    own_clipboard "#1E90FF"
    paste_colour
    expect_code "#1E90FF"
    right_click "${CODE_POINT[@]}"
    # Up until "Copy as" has the focus and Right to open it; Down visits its six entries, and Left and Up go back
    # through the code field's own menu.
    local names
    names=$(/usr/bin/python3 "$MENU_NAMES" "Up:Copy as" Right Down Down Down Down Down Down Left Up Up Up Up Up Up Up Up Up \
        Up Up Up) || fail "could not read the accessibility tree"
    local expected
    for expected in "#1e90ff" "1E90FF" "rgb(30, 144, 255)" "hsl(209.6, 100%, 55.9%)" \
        "oklch(0.652 0.19 253.205)" "0x1E90FF"; do
        grep -qxF -- "$expected" <<<"$names" || fail "expected a menu item named '$expected'; the items read were:
$names"
    done
    grep -q '^Paste Colour' <<<"$names" || fail "expected a menu item named 'Paste Colour'; the items read were:
$names"
    press Escape Escape
    end_own
}

# The tool tips of the code field and the sample, as a screen reader reads them: what a right click offers, with
# the shortcuts, and the sample's codes in the chosen letter case with its grades in words.
case_tool_tips_through_the_accessibility_tree() {
    start_session_bus
    PRISMEL_ENV=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    start_fresh
    own_clipboard "#1E90FF"
    paste_colour
    expect_code "#1E90FF"
    release_clipboard
    press alt+l
    # The code field's tool tip is worked out when it is first focused or hovered.
    press alt+c
    local read
    read=$(timeout 30 /usr/bin/python3 "$DESCRIPTIONS" "$PRISMEL_PID") || fail "could not read the accessibility tree"
    local code_tip='Right click for Pick from Screen (Ctrl+Shift+P),\nPaste Colour (Ctrl+Shift+V) and Copy as'
    grep -qF -- "$code_tip" <<<"$read" || fail "expected the code field's tool tip '$code_tip'; read:
$read"
    local sample_tip
    sample_tip=$(grep -F "Sample$(printf '\t')" <<<"$read") || fail "expected the sample's description; read:
$read"
    local expected
    for expected in 'Text #000000 = black\non #1e90ff = dodger blue' 'AA for all text, AAA for large text only' \
        'Right click for Pick from Screen (Ctrl+Shift+P),\nPaste Colour (Ctrl+Shift+V), Copy Contrast,' \
        'Swap Text and Background (Ctrl+Shift+X),\nFix Contrast and Preview as'; do
        grep -qF -- "$expected" <<<"$sample_tip" || fail "expected the sample's tool tip to hold '$expected'; it reads:
$sample_tip"
    done
    end_own
}

# Pick from Screen's entry says in its tool tip that Shift also copies the code, read through the accessibility
# tree while the pointer rests on the entry (the last of the code field's menu).
case_pick_entry_tells_of_shift() {
    start_session_bus
    PRISMEL_ENV=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    start_fresh
    right_click "${CODE_POINT[@]}"
    poll e2e_menu_shown || fail "the code field's menu did not open"
    xdotool mousemove "$((MENU_X + 30))" "$((MENU_Y + MENU_HEIGHT - 12))"
    sleep 0.3
    xdotool mousemove "$((MENU_X + 32))" "$((MENU_Y + MENU_HEIGHT - 12))"
    local expected='Take a colour from anywhere on the screen; Shift with the click, Enter or Space also copies its code'
    poll e2e_tree_names "$expected" || fail "expected a tool tip '$expected'; the tree read:
$TREE_READ"
    press Escape
    end_own
}

# e2e_tree_names TEXT: an object of the program's accessibility tree is named TEXT; what was read is in TREE_READ.
e2e_tree_names() {
    TREE_READ=$(timeout 30 /usr/bin/python3 "$DESCRIPTIONS" "$PRISMEL_PID") || return 1
    grep -qxF -- "$1$(printf '\t')" <<<"$TREE_READ"
}

for case in $(declare -F | awk '$3 ~ /^case_/ { print $3 }'); do
    run_case "${case#case_}" "$case"
done
finish
