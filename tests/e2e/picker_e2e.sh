#!/usr/bin/env bash
# Picking a colour from the screen with the real program on X11: over stripes of known colours drawn by a window
# of the test's own, started by the shortcut and by each context menu, moved by the pointer and the arrow keys,
# picked by a click, Enter or Space, or cancelled by Esc or a right click. The result is read back from the code
# field, the red decimal and hexadecimal fields and the sample on the screen.
#
# usage: picker_e2e.sh PATH-TO-PRISMEL PATH-TO-STRIPES-WINDOW

# The cases run through run_case, and start_prismel's arguments are optional.
# shellcheck disable=SC2317,SC2119
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

STRIPES_BINARY=${2:-}
[ -x "$STRIPES_BINARY" ] || fail "usage: $0 PATH-TO-PRISMEL PATH-TO-STRIPES-WINDOW"

# Four stripes 90 pixels wide from x 880, y 10 to 110, above the window at scale 1 and 2: each row's x is where its
# pointer goes, y is always 60.
readonly STRIPE_COLOURS=(1E90FF FF4500 00FF00 123456)
"$STRIPES_BINARY" 880 10 90 100 "${STRIPE_COLOURS[@]}" >"$E2E_DIR/stripes.log" 2>&1 &
STRIPES_PID=$!
trap 'e2e_end_process "$STRIPES_PID"; e2e_cleanup' EXIT

stripes_shown() {
    [ "$(pixel_on_screen 1245 60)" = 000000 ] && [ "$(pixel_on_screen 885 60)" = 1E90FF ]
}

# pixel_on_screen X Y: the colour RRGGBB of a pixel of the whole screen.
pixel_on_screen() {
    screenshot "$E2E_DIR/screen.png"
    "$E2E_CONVERT" "$E2E_DIR/screen.png" -depth 8 -format "%[hex:p{$1,$2}]" info: | cut -c1-6 |
        tr '[:lower:]' '[:upper:]'
}
poll stripes_shown || fail "the stripes window did not show: $(cat "$E2E_DIR/stripes.log")"

# read_field KEY: sets FIELD_SEEN to the text of the field that KEY (alt+d, alt+h) gives the focus to.
read_field() {
    local marker="(prismel-e2e: nothing copied $RANDOM)"
    own_clipboard "$marker"
    press "$1" ctrl+a ctrl+c
    FIELD_SEEN=
    if poll e2e_clipboard_differs "$marker"; then
        FIELD_SEEN=$CLIPBOARD_SEEN
    fi
    release_clipboard
}

# client_click BUTTON X Y: clicks at a point of the client area given at scale 1.
client_click() {
    local x y w h
    read -r x y w h < <(window_geometry)
    xdotool mousemove $((x + $2 * SCALE)) $((y + $3 * SCALE)) click "$1"
}

# start_pick HOW: starts picking by the shortcut, the code field's context menu or the sample's.
start_pick() {
    case $1 in
    shortcut) press ctrl+shift+p ;;
    code-menu)
        client_click 3 344 127
        sleep 0.5
        press k
        ;;
    sample-menu)
        client_click 3 16 147
        sleep 0.5
        press k
        ;;
    *) fail "start_pick: no way '$1'" ;;
    esac
}

# end_pick HOW: picks by a click, Enter or Space, or cancels by Esc or a right click.
end_pick() {
    case $1 in
    click) xdotool click 1 ;;
    right-click) xdotool click 3 ;;
    *) press "$1" ;;
    esac
}

# Each row: scale, lower case (0 or 1), how picking starts, where the pointer goes, the keys pressed then, how the
# pick ends, and the code the field shows afterwards (#FFFFFF, the start, when nothing is picked).
readonly PICK_CASES=(
    "1|0|shortcut|900||click|#1E90FF"
    "1|0|shortcut|1000||Return|#FF4500"
    "1|0|shortcut|1100||space|#00FF00"
    "1|0|code-menu|1200||click|#123456"
    "1|0|sample-menu|1000||Return|#FF4500"
    "1|0|shortcut|964|Right Right Right Right Right|Return|#1E90FF"
    "1|0|shortcut|964|Right Right Right Right Right Right|Return|#FF4500"
    "1|0|shortcut|1049|shift+Right|space|#FF4500"
    "1|0|shortcut|1051|shift+Right|space|#00FF00"
    "1|0|shortcut|1051|shift+Right Left Left|space|#FF4500"
    "1|0|shortcut|900||Escape|#FFFFFF"
    "1|0|code-menu|900||right-click|#FFFFFF"
    "1|1|shortcut|1100||click|#00ff00"
    "2|0|shortcut|969||click|#1E90FF"
    "2|0|shortcut|969|Right|Return|#FF4500"
    "2|0|sample-menu|1150||click|#123456"
)

case_picks_and_cancels() {
    local row scale lower how x keys ending expected
    for row in "${PICK_CASES[@]}"; do
        IFS='|' read -r scale lower how x keys ending expected <<<"$row"
        note "scale $scale, lower case $lower: $how, pointer at $x, then '$keys', $ending: $expected"
        SCALE=$scale
        PRISMEL_ENV=(QT_SCALE_FACTOR="$scale")
        forget_settings
        start_prismel
        [ "$lower" = 0 ] || press alt+l
        start_pick "$how"
        sleep 0.3
        xdotool mousemove "$x" 60
        sleep 0.3
        # shellcheck disable=SC2086 # a list of key names
        [ -z "$keys" ] || press $keys
        end_pick "$ending"
        expect_code "$expected" "$how, pointer at $x, '$keys', $ending"
        # Esc cancelled the pick only: the program still runs.
        kill -0 "$PRISMEL_PID" 2>/dev/null || fail "the program ended while picking ($ending)"
        local code=${expected#\#}
        read_field alt+h
        [ "$FIELD_SEEN" = "${code:0:2}" ] || [ "$FIELD_SEEN" = "$(printf '%X' "0x${code:0:2}")" ] ||
            fail "expected the red hexadecimal field to show the red of $expected, saw '$FIELD_SEEN'"
        read_field alt+d
        [ "$FIELD_SEEN" = "$((16#${code:0:2}))" ] ||
            fail "expected the red decimal field to read $((16#${code:0:2})), saw '$FIELD_SEEN'"
        if [ "$scale" = 1 ]; then
            expect_pixel 15 146 "$(tr '[:lower:]' '[:upper:]' <<<"$code")" "the sample's background after the pick"
        fi
        close_with_escape
    done
}

case_picks_over_its_own_window() {
    SCALE=1
    PRISMEL_ENV=()
    forget_settings
    start_prismel
    press alt+c ctrl+a
    type_text '#abcdef'
    expect_code '#ABCDEF' "typing #abcdef"
    # The foreground target: the code shows the other colour, and the sample's background keeps #ABCDEF.
    press alt+f
    expect_code '#000000' "Alt+F"
    press ctrl+shift+p
    local x y w h
    read -r x y w h < <(window_geometry)
    xdotool mousemove $((x + 15)) $((y + 146))
    sleep 0.3
    end_pick click
    expect_code '#ABCDEF' "a pick of the sample's own background"
    close_with_escape
}

case_loupe_follows_and_shows_the_code() {
    SCALE=1
    PRISMEL_ENV=()
    forget_settings
    start_prismel
    press alt+l
    press ctrl+shift+p
    xdotool mousemove 1000 60
    local loupe=
    get_loupe() { loupe=$(xdotool search --onlyvisible --class prismel 2>/dev/null | while read -r id; do
        [ "$id" != "$PRISMEL_WINDOW" ] && echo "$id"; done | tail -1) && [ -n "$loupe" ]; }
    poll get_loupe || fail "no loupe window appeared"
    local lx ly
    lx=$(xwininfo -id "$loupe" | awk '/Absolute upper-left X:/ { print $NF }')
    ly=$(xwininfo -id "$loupe" | awk '/Absolute upper-left Y:/ { print $NF }')
    ((lx > 1000 && ly > 60)) || fail "expected the loupe below and right of the pointer (1000,60), it is at $lx,$ly"
    # In the bottom right corner the loupe goes above and to the left, still on the screen.
    xdotool mousemove 1270 1015
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while true; do
        lx=$(xwininfo -id "$loupe" | awk '/Absolute upper-left X:/ { print $NF }')
        ly=$(xwininfo -id "$loupe" | awk '/Absolute upper-left Y:/ { print $NF }')
        ((lx >= 0 && lx < 1270 - 100 && ly >= 0 && ly < 1015 - 100)) && break
        ((SECONDS < deadline)) || fail "expected the loupe above and left of the corner pointer, it is at $lx,$ly"
        sleep 0.1
    done
    xdotool mousemove 1000 60
    sleep 0.5
    screenshot "$E2E_DIR/loupe.png"
    [ -z "${PRISMEL_LOUPE_SHOT:-}" ] || cp "$E2E_DIR/loupe.png" "$PRISMEL_LOUPE_SHOT"
    press Escape
    poll loupe_gone || fail "the loupe stayed after Esc"
    close_with_escape
}

loupe_gone() {
    ! xwininfo -id "$loupe" 2>/dev/null | grep -q 'IsViewable'
}

run_case "picks and cancels" case_picks_and_cancels
run_case "picks over its own window" case_picks_over_its_own_window
run_case "the loupe follows the pointer" case_loupe_follows_and_shows_the_code
finish
