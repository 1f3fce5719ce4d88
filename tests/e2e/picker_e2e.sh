#!/usr/bin/env bash
# Picking a colour from the screen with the real program on X11: over stripes of known colours drawn by a window
# of the test's own, started by the shortcut and by each context menu, moved by the pointer and the arrow keys,
# picked by a click, Enter or Space (with Shift also onto the clipboard), or cancelled by Esc or a right click. The
# result is read back from the code field, the red decimal and hexadecimal fields, the clipboard and the sample on
# the screen; the pointer's moves from where the X server says it is; the loupe's code off the screen, compared with
# each stripe's code as the toolkit writes it. Picking is refused, with a tool tip, while another program
# (grab_holder) holds the pointer or the keyboard and on the display's second X screen; a stand-in desktop portal
# that fails is told, one cancelled is not.
#
# usage: picker_e2e.sh PATH-TO-PRISMEL PATH-TO-STRIPES-WINDOW PATH-TO-TEXT-IMAGE PATH-TO-GRAB-HOLDER

# The cases run through run_case, and start_prismel's arguments are optional.
# shellcheck disable=SC2317,SC2119
E2E_MORE_SCREENS="1 640x480x24"
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

STRIPES_BINARY=${2:-}
TEXT_IMAGE=${3:-}
GRAB_HOLDER=${4:-}
[ -x "$STRIPES_BINARY" ] && [ -x "$TEXT_IMAGE" ] && [ -x "$GRAB_HOLDER" ] ||
    fail "usage: $0 PATH-TO-PRISMEL PATH-TO-STRIPES-WINDOW PATH-TO-TEXT-IMAGE PATH-TO-GRAB-HOLDER"
PORTAL_TEMPLATE="$(dirname "${BASH_SOURCE[0]}")/../ui/screenshot_portal.py"
PRIVATE_BUS_CONFIG="$(dirname "${BASH_SOURCE[0]}")/../ui/private_session_bus.conf"

# Four stripes 90 pixels wide from x 880, y 10 to 110, above the window at scale 1 and 2: each row's x is where its
# pointer goes, y is always 60.
readonly STRIPE_COLOURS=(1E90FF FF4500 00FF00 123456)
"$STRIPES_BINARY" 880 10 90 100 "${STRIPE_COLOURS[@]}" >"$E2E_DIR/stripes.log" 2>&1 &
STRIPES_PID=$!
on_exit 'e2e_end_process "$STRIPES_PID"'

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
# pick ends, and the code the field shows afterwards (#FFFFFF, the start, when nothing is picked). The stripes meet
# at x 970 and 1060: a step of one pixel more or less, or of ten, ends on the other side in one of the rows.
readonly PICK_CASES=(
    "1|0|shortcut|900||click|#1E90FF"
    "1|0|shortcut|1000||Return|#FF4500"
    "1|0|shortcut|1100||space|#00FF00"
    "1|0|code-menu|1200||click|#123456"
    "1|0|sample-menu|1000||Return|#FF4500"
    "1|0|shortcut|964|Right Right Right Right Right|Return|#1E90FF"
    "1|0|shortcut|964|Right Right Right Right Right Right|Return|#FF4500"
    "1|0|shortcut|975|Left Left Left Left Left|space|#FF4500"
    "1|0|shortcut|975|Left Left Left Left Left Left|space|#1E90FF"
    "1|0|shortcut|1049|shift+Right|space|#FF4500"
    "1|0|shortcut|1050|shift+Right|space|#00FF00"
    "1|0|shortcut|1069|shift+Left|Return|#FF4500"
    "1|0|shortcut|1070|shift+Left|Return|#00FF00"
    "1|0|shortcut|1050|shift+Right Left|space|#FF4500"
    "1|0|shortcut|900||Escape|#FFFFFF"
    "1|0|code-menu|900||right-click|#FFFFFF"
    "1|0|shortcut|1100|Right shift+Left|Escape|#FFFFFF"
    "1|1|shortcut|1100||click|#00ff00"
    "2|0|shortcut|969||click|#1E90FF"
    "2|0|shortcut|969|Right|Return|#FF4500"
    "2|0|sample-menu|1150||click|#123456"
)

# pick_row ROW: one row of PICK_CASES, from a fresh start.
pick_row() {
    local scale lower how x keys ending expected
    IFS='|' read -r scale lower how x keys ending expected <<<"$1"
    SCALE=$scale
    PRISMEL_ENV=(QT_SCALE_FACTOR="$scale")
    forget_settings
    start_prismel
    [ "$lower" = 0 ] || press alt+l
    start_pick "$how"
    poll find_loupe || fail "no loupe appeared after starting the pick by $how: $(loupes_seen)"
    xdotool mousemove "$x" 60
    sleep 0.3
    # shellcheck disable=SC2086 # a list of key names
    [ -z "$keys" ] || press $keys
    end_pick "$ending"
    poll loupe_gone || fail "the loupe stayed on the screen after $ending"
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
}

# find_loupe: sets LOUPE to the one window on the screen of the tool-tip kind that the program's X client shows,
# which is the loupe: the program shows no tool tip while it picks. Whatever order the windows are listed in.
find_loupe() {
    LOUPE=
    local id found=()
    for id in $(xdotool search --onlyvisible --class '^prismel$' 2>/dev/null || true); do
        if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '= _NET_WM_WINDOW_TYPE_TOOLTIP'; then
            found+=("$id")
        fi
    done
    [ "${#found[@]}" -eq 1 ] || return 1
    LOUPE=${found[0]}
}

loupes_seen() {
    local id
    for id in $(xdotool search --onlyvisible --class '^prismel$' 2>/dev/null || true); do
        echo "window $id: $(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>&1)"
    done
}

loupe_gone() {
    ! find_loupe
}

# loupe_geometry: prints "X Y WIDTH HEIGHT" of the loupe on the screen.
loupe_geometry() {
    window_geometry "$LOUPE"
}

# The loupe at scale 1: a border of one pixel, a grid of 15 by 15 enlarged pixels of 8 by 8, the middle one the
# pixel under the pointer, and the code written below the grid.
readonly LOUPE_CELL=8 LOUPE_CELLS=15 LOUPE_CENTRE_CELL=7

# ink FILE OUT: the dark pixels of FILE, black on white, cut to their bounding box and laid on a white page at its
# top left corner, so that two texts can be compared pixel by pixel.
ink() {
    "$E2E_CONVERT" "$1" -colorspace Gray -threshold 50% -trim +repage -background white -gravity northwest \
        -extent 100x30 "$2"
}

# The codes the loupe could show over the stripes, in both letter cases, written by the toolkit in the program's
# environment at eight fractions of a pixel: LOUPE_CANDIDATES[N - 1] is in written/N-K.png.
LOUPE_CANDIDATES=()
for stripe in "${STRIPE_COLOURS[@]}"; do
    LOUPE_CANDIDATES+=("#$stripe")
    lower=$(tr '[:upper:]' '[:lower:]' <<<"$stripe")
    [ "$lower" = "$stripe" ] || LOUPE_CANDIDATES+=("#$lower")
done
mkdir "$E2E_DIR/written"
env -i PATH=/usr/bin:/bin HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
    DISPLAY="$DISPLAY" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$TEXT_IMAGE" "$E2E_DIR/written" "${LOUPE_CANDIDATES[@]}" ||
    fail "text_image could not write the codes"
for written in "$E2E_DIR"/written/*.png; do
    ink "$written" "$written"
done

# loupe_text_distance N: how many pixels differ between the ink of the code the loupe shows in the last screenshot
# and that of LOUPE_CANDIDATES[N - 1] as the toolkit writes it, at the fraction of a pixel where they agree best.
loupe_text_distance() {
    local best=999999 distance k
    for ((k = 0; k < 8; k++)); do
        distance=$(compare -metric AE "$E2E_DIR/shown.png" "$E2E_DIR/written/$1-$k.png" null: 2>&1 || true)
        ((distance < best)) && best=$distance
    done
    echo "$best"
}

# expect_loupe_code CODE: the loupe comes to show CODE over a grid of that colour, both read off the screen: the
# centre of the grid has CODE's colour, and of the codes of every stripe in both letter cases, CODE is the one
# that the ink of the loupe's text matches, by a clear margin.
expect_loupe_code() {
    local expected=$1 deadline=$((SECONDS + E2E_TIMEOUT))
    local centre=$((1 + LOUPE_CENTRE_CELL * LOUPE_CELL + LOUPE_CELL / 2)) top=$((1 + LOUPE_CELLS * LOUPE_CELL))
    while true; do
        screenshot "$E2E_DIR/screen.png"
        local x y w h colour best='' best_distance=999999 second=999999 n distance report=''
        read -r x y w h < <(loupe_geometry)
        colour=$("$E2E_CONVERT" "$E2E_DIR/screen.png" -depth 8 -format "%[hex:p{$((x + centre)),$((y + centre))}]" info: |
            cut -c1-6 | tr '[:lower:]' '[:upper:]')
        "$E2E_CONVERT" "$E2E_DIR/screen.png" -crop "$((w - 2))x$((h - top - 1))+$((x + 1))+$((y + top))" +repage \
            "$E2E_DIR/shown.png"
        ink "$E2E_DIR/shown.png" "$E2E_DIR/shown.png"
        for ((n = 1; n <= ${#LOUPE_CANDIDATES[@]}; n++)); do
            distance=$(loupe_text_distance "$n")
            report+=" ${LOUPE_CANDIDATES[$((n - 1))]}:$distance"
            if ((distance < best_distance)); then
                second=$best_distance
                best_distance=$distance
                best=${LOUPE_CANDIDATES[$((n - 1))]}
            elif ((distance < second)); then
                second=$distance
            fi
        done
        if [ "$best" = "$expected" ] && ((best_distance * 4 < second)) &&
            [ "$colour" = "$(tr '[:lower:]' '[:upper:]' <<<"${expected#\#}")" ]; then
            note "the loupe shows $expected (pixels differing from each code's writing:$report)"
            return 0
        fi
        ((SECONDS < deadline)) || fail "expected the loupe to show $expected over a grid of that colour; its centre is \
#$colour, and its text is nearest to $best (pixels differing:$report); screen kept as $(keep_screenshot)"
        sleep 0.2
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

# pointer: prints "X Y", where the pointer is on the screen.
pointer() {
    xdotool getmouselocation | sed 's/^x:\([0-9]*\) y:\([0-9]*\) .*/\1 \2/'
}

# Each arrow key, alone and with Shift, moves the pointer by one pixel or by ten, whatever it points at.
case_arrows_move_the_pointer() {
    SCALE=1
    PRISMEL_ENV=()
    forget_settings
    start_prismel
    press ctrl+shift+p
    poll find_loupe || fail "no loupe appeared: $(loupes_seen)"
    local row key dx dy before after
    for row in "Right 1 0" "Left -1 0" "Down 0 1" "Up 0 -1" \
        "shift+Right 10 0" "shift+Left -10 0" "shift+Down 0 10" "shift+Up 0 -10"; do
        read -r key dx dy <<<"$row"
        xdotool mousemove 600 500
        poll test "$(pointer)" = "600 500" || fail "the pointer did not go to 600 500"
        press "$key"
        after="$((600 + dx)) $((500 + dy))"
        poll test "$(pointer)" = "$after" || fail "$key: expected the pointer at $after, it is at $(pointer)"
    done
    press Escape
    poll loupe_gone || fail "the loupe stayed after Esc"
    close_with_escape
}

case_loupe_follows_and_shows_the_code() {
    SCALE=1
    PRISMEL_ENV=()
    forget_settings
    start_prismel
    press ctrl+shift+p
    xdotool mousemove 1000 60
    poll find_loupe || fail "no loupe appeared: $(loupes_seen)"
    local lx ly lw lh
    read -r lx ly lw lh < <(loupe_geometry)
    ((lx > 1000 && ly > 60)) || fail "expected the loupe below and right of the pointer (1000,60), it is at $lx,$ly"
    expect_loupe_code '#FF4500'
    # In the bottom right corner the loupe goes above and to the left, still on the screen.
    xdotool mousemove 1270 1015
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while true; do
        read -r lx ly lw lh < <(loupe_geometry)
        ((lx >= 0 && lx + lw < 1270 && ly >= 0 && ly + lh < 1015)) && break
        ((SECONDS < deadline)) || fail "expected the loupe above and left of the corner pointer, it is at $lx,$ly"
        sleep 0.1
    done
    press Escape
    poll loupe_gone || fail "the loupe stayed after Esc"

    # With lower case on, the loupe writes the code in lower case.
    press alt+l
    press ctrl+shift+p
    xdotool mousemove 1100 60
    poll find_loupe || fail "no loupe appeared: $(loupes_seen)"
    expect_loupe_code '#00ff00'
    xdotool mousemove 900 60
    expect_loupe_code '#1e90ff'
    [ -z "${PRISMEL_LOUPE_SHOT:-}" ] || cp "$E2E_DIR/screen.png" "$PRISMEL_LOUPE_SHOT"
    press Escape
    poll loupe_gone || fail "the loupe stayed after Esc"
    expect_code '#ffffff' "Esc after looking through the loupe"
    close_with_escape
}

# Each row: lower case (0 or 1), where the pointer goes, how the pick ends, and the code then on the clipboard
# (nothing: the clipboard keeps what it had).
readonly COPY_CASES=(
    "0|900|shift+click|#1E90FF"
    "0|1000|shift+Return|#FF4500"
    "1|1100|shift+space|#00ff00"
    "1|1200|click|"
    "0|1000|Return|"
)

case_picks_with_shift_onto_the_clipboard() {
    local row lower x ending copied
    SCALE=1
    PRISMEL_ENV=()
    for row in "${COPY_CASES[@]}"; do
        IFS='|' read -r lower x ending copied <<<"$row"
        note "lower case $lower: pointer at $x, $ending: the clipboard holds '${copied:-what it had}'"
        forget_settings
        start_prismel
        [ "$lower" = 0 ] || press alt+l
        local marker="(prismel-e2e: before the pick $RANDOM)"
        own_clipboard "$marker"
        press ctrl+shift+p
        sleep 0.3
        xdotool mousemove "$x" 60
        sleep 0.3
        case $ending in
        shift+click) xdotool keydown shift click 1 keyup shift ;;
        click) xdotool click 1 ;;
        *) press "$ending" ;;
        esac
        if [ -n "$copied" ]; then
            poll e2e_clipboard_is "$copied" ||
                fail "$ending: expected '$copied' on the clipboard, it holds '$(xclip -o -selection clipboard 2>&1)'"
        else
            poll loupe_gone_all || fail "$ending: the pick did not end"
            sleep 0.5
            e2e_clipboard_is "$marker" ||
                fail "$ending: expected the clipboard to keep '$marker', it holds '$(xclip -o -selection clipboard 2>&1)'"
        fi
        release_clipboard
        expect_code "$(pick_code "$x" "$lower")" "$ending, pointer at $x"
        close_with_escape
    done
}

# pick_code X LOWER: the code of the stripe at X, as the field shows it.
pick_code() {
    local i=$((($1 - 880) / 90))
    local code="#${STRIPE_COLOURS[$i]}"
    [ "$2" = 0 ] && echo "$code" || tr '[:upper:]' '[:lower:]' <<<"$code"
}

# loupe_gone_all: no loupe (a tool-tip window of the program's, taller than a line) is on the screen.
loupe_gone_all() {
    local window height
    for window in $(xdotool search --onlyvisible --pid "$PRISMEL_PID" 2>/dev/null); do
        [ "$window" != "$PRISMEL_WINDOW" ] || continue
        height=$(xwininfo -id "$window" | awk '/^ *Height:/ { print $NF }')
        ((height < 80)) || return 1
    done
    return 0
}

# With another program holding the pointer or the keyboard, picking does not start: no loupe, a tool tip says why,
# and a click picks nothing. Once the other program lets go, picking works again.
case_refused_while_another_program_holds_a_grab() {
    local device
    SCALE=1
    PRISMEL_ENV=()
    for device in pointer keyboard; do
        note "another program holds the $device"
        forget_settings
        start_prismel
        setpriv --pdeathsig TERM "$GRAB_HOLDER" "$device" >"$E2E_DIR/holder.out" 2>"$E2E_DIR/holder.err" &
        HOLDER_PID=$!
        poll grep -qx grabbed "$E2E_DIR/holder.out" || fail "grab_holder did not grab: $(cat "$E2E_DIR/holder.err")"
        if [ "$device" = pointer ]; then
            press ctrl+shift+p
        else
            # Without the keyboard, by the mouse: Pick from Screen is the last entry of the code field's menu.
            client_click 3 344 127
            poll e2e_menu_shown || fail "the code field's menu did not open"
            xdotool mousemove "$((MENU_X + 30))" "$((MENU_Y + MENU_HEIGHT - 12))" click 1
        fi
        poll e2e_tooltip_shown || fail "expected a tool tip saying why picking did not start ($device held)"
        loupe_gone_all || fail "a loupe appeared although the $device is held"
        xdotool mousemove 900 60 click 1
        e2e_end_process "$HOLDER_PID"
        HOLDER_PID=
        activate_prismel
        expect_code "#FFFFFF" "a click after the refused pick ($device held)"
        press ctrl+shift+p
        sleep 0.3
        xdotool mousemove 1000 60
        sleep 0.3
        press Return
        expect_code "#FF4500" "a pick once the $device is free again"
        close_with_escape
    done
}

tooltip_on_either_screen() {
    e2e_tooltip_shown || DISPLAY="$DISPLAY.1" e2e_tooltip_shown
}

# The display has a second X screen: a pick there is refused with a tool tip, never this screen's pixel at the
# same place; back on this screen the same pick takes its colour.
case_refused_on_another_x_screen() {
    SCALE=1
    PRISMEL_ENV=()
    forget_settings
    start_prismel
    press ctrl+shift+p
    sleep 0.3
    xdotool mousemove --screen 1 20 60
    sleep 0.3
    xdotool click 1
    # The toolkit shows the tool tip where the pointer is.
    poll tooltip_on_either_screen || fail "expected a tool tip saying the pointer is on another X screen"
    xdotool mousemove --screen 0 640 900
    activate_prismel
    expect_code "#FFFFFF" "a pick on the second X screen"
    press ctrl+shift+p
    sleep 0.3
    xdotool mousemove 900 60
    sleep 0.3
    xdotool click 1
    expect_code "#1E90FF" "a pick back on the first X screen"
    close_with_escape
}

# start_portal PARAMETERS: a private session bus with the stand-in portal on it (tests/ui/screenshot_portal.py),
# both ended with the case, and the program's next start pointed at it as in a Wayland session.
start_portal() {
    local address_file="$E2E_DIR/bus-address"
    : >"$address_file"
    setpriv --pdeathsig TERM dbus-daemon --config-file="$PRIVATE_BUS_CONFIG" --nofork --print-address=3 \
        3>"$address_file" >"$E2E_DIR/bus.log" 2>&1 &
    BUS_PID=$!
    poll test -s "$address_file" || fail "the session bus did not start: $(cat "$E2E_DIR/bus.log")"
    local address
    address=$(head -1 "$address_file")
    DBUS_SESSION_BUS_ADDRESS=$address setpriv --pdeathsig TERM /usr/bin/python3 -m dbusmock --session \
        -t "$PORTAL_TEMPLATE" -p "$1" >"$E2E_DIR/portal.log" 2>&1 &
    PORTAL_PID=$!
    poll e2e_portal_up "$address" || fail "the stand-in portal did not start: $(cat "$E2E_DIR/portal.log")"
    PRISMEL_ENV=(DBUS_SESSION_BUS_ADDRESS="$address" XDG_SESSION_TYPE=wayland)
}

e2e_portal_up() {
    DBUS_SESSION_BUS_ADDRESS=$1 timeout 5 dbus-send --session --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.Desktop 2>/dev/null |
        grep -q 'boolean true'
}

end_portal() {
    e2e_end_process "${PORTAL_PID:-}"
    e2e_end_process "${BUS_PID:-}"
    PORTAL_PID=
    BUS_PID=
}

# Through the portal: a pick that the desktop ends in failure (response 2) is told in a tool tip; one the person
# cancels (1) is not; neither changes the code, and a colour (0) comes in.
case_portal_failure_is_told() {
    local row response told expected
    SCALE=1
    for row in "2|yes|#FFFFFF" "1|no|#FFFFFF" "0|no|#1E90FF"; do
        IFS='|' read -r response told expected <<<"$row"
        note "the portal answers $response: told $told, code $expected"
        start_portal "{\"response\": $response, \"colour\": [0.1176470588235294, 0.5647058823529412, 1.0]}"
        forget_settings
        start_prismel
        press ctrl+shift+p
        if [ "$told" = yes ]; then
            poll e2e_tooltip_shown || fail "expected a tool tip after the portal's response $response"
        else
            sleep 1
            ! e2e_tooltip_shown || fail "expected no tool tip after the portal's response $response"
        fi
        expect_code "$expected" "the portal's response $response"
        close_with_escape
        end_portal
    done
}

for row in "${PICK_CASES[@]}"; do
    IFS='|' read -r scale lower how x keys ending expected <<<"$row"
    run_case "scale $scale, lower case $lower: $how, pointer at $x, then '$keys', $ending: $expected" pick_row "$row"
done
run_case "picks over its own window" case_picks_over_its_own_window
run_case "the arrow keys move the pointer by 1 and, with Shift, by 10 pixels" case_arrows_move_the_pointer
run_case "the loupe follows the pointer and shows the code in the chosen letter case" \
    case_loupe_follows_and_shows_the_code
run_case "picks with Shift onto the clipboard" case_picks_with_shift_onto_the_clipboard
run_case "refused while another program holds a grab" case_refused_while_another_program_holds_a_grab
run_case "refused on another X screen" case_refused_on_another_x_screen
run_case "a portal's failure is told" case_portal_failure_is_told
finish
