#!/usr/bin/env bash
# The command line of the real program: `prismel --pick` over stripes of known colours on X11 (crosshair and loupe,
# no window of its own), picked by a click, Enter or Space or cancelled by Esc or a right click, in each --format and
# with --lower; the same through a stand-in desktop portal (python3-dbusmock) for a Wayland session; `prismel COLOUR`
# starting with that colour; and the usage errors, each one line and status 2 before any window.
#
# usage: pick_command_e2e.sh PATH-TO-PRISMEL PATH-TO-STRIPES-WINDOW

# The cases run through run_case, and start_prismel's arguments are optional.
# shellcheck disable=SC2317,SC2119
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

STRIPES_BINARY=${2:-}
[ -x "$STRIPES_BINARY" ] || fail "usage: $0 PATH-TO-PRISMEL PATH-TO-STRIPES-WINDOW"
PORTAL_TEMPLATE="$(dirname "${BASH_SOURCE[0]}")/../ui/screenshot_portal.py"
PRIVATE_BUS_CONFIG="$(dirname "${BASH_SOURCE[0]}")/../ui/private_session_bus.conf"

# Four stripes 90 pixels wide from x 880, y 10 to 110, as the picker test draws them.
readonly STRIPE_COLOURS=(1E90FF FF4500 00FF00 123456)
"$STRIPES_BINARY" 880 10 90 100 "${STRIPE_COLOURS[@]}" >"$E2E_DIR/stripes.log" 2>&1 &
STRIPES_PID=$!
on_exit 'e2e_end_process "$STRIPES_PID"'

stripes_shown() {
    screenshot "$E2E_DIR/screen.png"
    [ "$("$E2E_CONVERT" "$E2E_DIR/screen.png" -depth 8 -format '%[hex:p{885,60}]' info: | cut -c1-6)" = 1E90FF ]
}
poll stripes_shown || fail "the stripes window did not show: $(cat "$E2E_DIR/stripes.log")"

RECENT_FILE="$HOME/.local/state/Quenwick/PrismelRecentColours.txt"

# run_command [VARIABLE=value...] -- ARGUMENT...: starts the program in the background with the arguments, its
# output in COMMAND_OUT and COMMAND_ERR; PICK_PID is its process.
run_command() {
    local environment=()
    while [ "$1" != -- ]; do
        environment+=("$1")
        shift
    done
    shift
    COMMAND_OUT="$E2E_DIR/command.out"
    COMMAND_ERR="$E2E_DIR/command.err"
    env -i PATH=/usr/bin:/bin HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
        DISPLAY="$DISPLAY" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "${environment[@]}" "$PRISMEL_BINARY" "$@" \
        >"$COMMAND_OUT" 2>"$COMMAND_ERR" &
    PICK_PID=$!
}

# wait_command: waits for the program to end and sets COMMAND_STATUS.
wait_command() {
    poll e2e_pick_ended || fail "the program still runs after ${E2E_TIMEOUT} s; stderr: $(cat "$COMMAND_ERR")"
    COMMAND_STATUS=0
    wait "$PICK_PID" || COMMAND_STATUS=$?
    PICK_PID=
}

e2e_pick_ended() {
    ! kill -0 "$PICK_PID" 2>/dev/null
}

# The program's visible windows: the loupe only, while a pick runs.
program_windows() {
    xdotool search --onlyvisible --pid "$PICK_PID" 2>/dev/null || true
}

loupe_shown() {
    kill -0 "$PICK_PID" 2>/dev/null || fail "the program ended before its loupe showed; stderr: $(cat "$COMMAND_ERR")"
    [ -n "$(program_windows)" ]
}

# expect_output STATUS TEXT: the program ended with STATUS and printed exactly TEXT (and a line feed, unless empty).
expect_output() {
    wait_command
    [ "$COMMAND_STATUS" -eq "$1" ] ||
        fail "expected exit status $1, saw $COMMAND_STATUS; stderr: $(cat "$COMMAND_ERR")"
    local expected=
    [ -z "$2" ] || expected="$2"$'\n'
    [ "$(cat "$COMMAND_OUT"; echo .)" = "$expected." ] ||
        fail "expected the output '$2' and a line feed, saw '$(cat "$COMMAND_OUT")'"
}

# Each row: the arguments, where the pointer goes, how the pick ends, the status, what is printed, and the code that
# heads the recent colours afterwards (none after a cancel).
readonly PICK_ROWS=(
    "--pick|900|click|0|#1E90FF|#1E90FF"
    "--pick --lower|1100|Return|0|#00ff00|#00FF00"
    "--pick --format rgb|1000|space|0|rgb(255, 69, 0)|#FF4500"
    "--pick --format=hsl|900|click|0|hsl(209.6, 100%, 55.9%)|#1E90FF"
    "--pick --format oklch|900|click|0|oklch(0.652 0.19 253.205)|#1E90FF"
    "--format bare --pick --lower|1200|click|0|123456|#123456"
    "--pick --format number|900|click|0|0x1E90FF|#1E90FF"
    "--pick|900|Escape|1||"
    "--pick --format rgb|1000|right-click|1||"
)

case_pick_on_x11() {
    local row arguments x ending status printed recent
    for row in "${PICK_ROWS[@]}"; do
        IFS='|' read -r arguments x ending status printed recent <<<"$row"
        note "prismel $arguments, pointer at $x, $ending: status $status, '$printed'"
        rm -rf "$HOME/.local/state"
        forget_settings
        xdotool mousemove 400 500
        # shellcheck disable=SC2086 # a list of arguments
        run_command -- $arguments
        poll loupe_shown || fail "no loupe appeared"
        # No window of its own: the only window it shows is the loupe, which the window manager never frames.
        local windows
        windows=$(program_windows)
        [ "$(wc -l <<<"$windows")" -eq 1 ] || fail "expected the loupe only, the program shows: $windows"
        ! xdotool search --onlyvisible --name "^${PRISMEL_CAPTION}\$" >/dev/null 2>&1 ||
            fail "the program's window appeared for --pick"
        xdotool mousemove "$x" 60
        sleep 0.3
        case $ending in
        click) xdotool click 1 ;;
        right-click) xdotool click 3 ;;
        *) press "$ending" ;;
        esac
        expect_output "$status" "$printed"
        [ ! -s "$COMMAND_ERR" ] || fail "expected nothing on standard error, saw: $(cat "$COMMAND_ERR")"
        [ ! -e "$SETTINGS_FILE" ] || fail "--pick made or changed the settings file: $(cat "$SETTINGS_FILE")"
        if [ -n "$recent" ]; then
            [ "$(head -1 "$RECENT_FILE")" = "$recent" ] ||
                fail "expected $recent first in the recent colours, the file holds: $(cat "$RECENT_FILE" 2>&1)"
        else
            [ ! -e "$RECENT_FILE" ] || fail "a cancelled pick wrote the recent colours: $(cat "$RECENT_FILE")"
        fi
    done
}

# A pick while the window of another copy runs goes into the recent colours that copy then shows and adds to.
case_pick_beside_a_running_copy() {
    rm -rf "$HOME/.local/state"
    forget_settings
    start_prismel
    own_clipboard "#AAAAAA"
    press ctrl+shift+v
    expect_code "#AAAAAA"
    run_command -- --pick
    poll loupe_shown || fail "no loupe appeared"
    xdotool mousemove 1000 60
    sleep 0.3
    xdotool click 1
    expect_output 0 "#FF4500"
    activate_prismel
    own_clipboard "#BBBBBB"
    press ctrl+shift+v
    expect_code "#BBBBBB"
    [ "$(cat "$RECENT_FILE")" = $'#BBBBBB\n#FF4500\n#AAAAAA' ] ||
        fail "expected both copies' colours, newest first; the file holds: $(cat "$RECENT_FILE")"
    close_with_escape
}

# Pick from Screen in the window puts the picked colour into Recent Colours, in front.
case_pick_in_the_window_goes_into_recent_colours() {
    rm -rf "$HOME/.local/state"
    forget_settings
    start_prismel
    press ctrl+shift+p
    sleep 0.3
    xdotool mousemove 1200 60
    sleep 0.3
    xdotool click 1
    expect_code "#123456" "a pick in the window"
    [ "$(cat "$RECENT_FILE")" = "#123456" ] || fail "expected the pick in the recent colours, the file holds: $(cat "$RECENT_FILE" 2>&1)"
    close_with_escape
}

# start_portal PARAMETERS: a private session bus with the stand-in portal on it, answering as the JSON says.
start_portal() {
    local address_file="$E2E_DIR/bus-address"
    : >"$address_file"
    setpriv --pdeathsig TERM dbus-daemon --config-file="$PRIVATE_BUS_CONFIG" --nofork --print-address=3 \
        3>"$address_file" >"$E2E_DIR/bus.log" 2>&1 &
    BUS_PID=$!
    poll test -s "$address_file" || fail "the session bus did not start: $(cat "$E2E_DIR/bus.log")"
    BUS_ADDRESS=$(head -1 "$address_file")
    DBUS_SESSION_BUS_ADDRESS=$BUS_ADDRESS setpriv --pdeathsig TERM /usr/bin/python3 -m dbusmock --session \
        -t "$PORTAL_TEMPLATE" -p "$1" >"$E2E_DIR/portal.log" 2>&1 &
    PORTAL_PID=$!
    poll portal_on_bus || fail "the stand-in portal did not come: $(cat "$E2E_DIR/portal.log")"
}

portal_on_bus() {
    DBUS_SESSION_BUS_ADDRESS=$BUS_ADDRESS dbus-send --session --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.Desktop 2>/dev/null |
        grep -q 'boolean true'
}

end_portal() {
    e2e_end_process "${PORTAL_PID:-}"
    e2e_end_process "${BUS_PID:-}"
    PORTAL_PID=
    BUS_PID=
}

# Each row: what the portal answers, the arguments, the status, what is printed, and the code that heads the recent
# colours afterwards (none after a cancel or a failure).
readonly PORTAL_ROWS=(
    '{"response": 0, "colour": [0.1, 0.2, 0.3]}|--pick|0|#1A334D|#1A334D'
    '{"response": 0, "colour": [0.1, 0.2, 0.3]}|--pick --lower --format bare|0|1a334d|#1A334D'
    '{"response": 0, "colour": [1.0, 0.5, 0.0]}|--pick --format rgb|0|rgb(255, 128, 0)|#FF8000'
    '{"response": 1}|--pick|1||'
    '{"error": "org.freedesktop.portal.Error.Failed"}|--pick|1||'
)

case_pick_through_the_portal() {
    local row answer arguments status printed recent
    for row in "${PORTAL_ROWS[@]}"; do
        IFS='|' read -r answer arguments status printed recent <<<"$row"
        note "portal answers $answer; prismel $arguments: status $status, '$printed'"
        rm -rf "$HOME/.local/state"
        forget_settings
        start_portal "$answer"
        # shellcheck disable=SC2086 # a list of arguments
        run_command XDG_SESSION_TYPE=wayland DBUS_SESSION_BUS_ADDRESS="$BUS_ADDRESS" -- $arguments
        expect_output "$status" "$printed"
        # A pick the portal could not make is told in one line; a cancel, or a pick, says nothing.
        if [[ $answer == *error* ]]; then
            [ "$(wc -l <"$COMMAND_ERR")" -eq 1 ] || fail "expected one line on standard error, saw: $(cat "$COMMAND_ERR")"
        else
            [ ! -s "$COMMAND_ERR" ] || fail "expected nothing on standard error, saw: $(cat "$COMMAND_ERR")"
        fi
        [ -z "$(program_windows)" ] || fail "the program showed a window of its own"
        if [ -n "$recent" ]; then
            [ "$(head -1 "$RECENT_FILE")" = "$recent" ] ||
                fail "expected $recent first in the recent colours, the file holds: $(cat "$RECENT_FILE" 2>&1)"
        else
            [ ! -e "$RECENT_FILE" ] || fail "a pick that took nothing wrote the recent colours: $(cat "$RECENT_FILE")"
        fi
        [ ! -e "$SETTINGS_FILE" ] || fail "--pick made or changed the settings file"
        end_portal
    done
}

# Each row: the colour given, and the code the window starts with (the background target, over white).
readonly COLOUR_ROWS=(
    "tomato|#FF6347"
    "#1e90ff|#1E90FF"
    "rgb(10 20 30 / 50%)|#0A141E"
    "  color: hsl(210, 100%, 50%);|#0080FF"
)

case_start_with_a_colour() {
    local row colour expected
    for row in "${COLOUR_ROWS[@]}"; do
        IFS='|' read -r colour expected <<<"$row"
        note "prismel '$colour': $expected"
        forget_settings
        PRISMEL_ARGS=("$colour")
        start_prismel
        expect_code "$expected" "prismel '$colour'"
        expect_pixel 15 146 "${expected#\#}" "the sample's background"
        close_with_escape
        expect_setting Background True
        expect_setting OtherColour "#000000"
    done
    PRISMEL_ARGS=()
    # Lower case stored: the colour goes in as Paste Colour would put it, in lower case.
    forget_settings
    printf '[Prismel]\nLowerCase=1\n' >"$SETTINGS_FILE"
    PRISMEL_ARGS=(DodgerBlue)
    start_prismel
    expect_code "#1e90ff" "prismel DodgerBlue with lower case stored"
    close_with_escape
    PRISMEL_ARGS=()
}

# Each row: the arguments, separated by commas, and the start of the one line on standard error.
readonly USAGE_ROWS=(
    "notacolour|prismel: 'notacolour' is not a colour (see prismel --help)"
    "tomato,navy|prismel: one colour only"
    "--pick,tomato|prismel: --pick takes no colour"
    "--format,rgb|prismel: the option '--format' goes with --pick"
    "--lower|prismel: the option '--lower' goes with --pick"
    "--pick,--format,cmyk|prismel: unknown form 'cmyk' for --format; the forms are hex, bare, rgb, hsl, oklch, number"
    "--pick,--format|prismel: the option '--format' needs a value"
    "--bogus|prismel: unknown option '--bogus'"
    $'--colour=\e[31mred|prismel: unknown option \'--colour=\\x1b[31mred\''
)

case_usage_errors() {
    local row arguments expected
    for row in "${USAGE_ROWS[@]}"; do
        IFS='|' read -r arguments expected <<<"$row"
        local argv=()
        IFS=',' read -ra argv <<<"$arguments"
        note "prismel ${argv[*]}"
        forget_settings
        run_command -- "${argv[@]}"
        wait_command
        [ "$COMMAND_STATUS" -eq 2 ] || fail "expected exit status 2, saw $COMMAND_STATUS"
        [ "$(wc -l <"$COMMAND_ERR")" -eq 1 ] || fail "expected one line on standard error, saw: $(cat "$COMMAND_ERR")"
        [[ "$(cat "$COMMAND_ERR")" == "$expected"* ]] ||
            fail "expected standard error to start '$expected', saw '$(cat "$COMMAND_ERR")'"
        [ ! -s "$COMMAND_OUT" ] || fail "expected nothing on standard output, saw: $(cat "$COMMAND_OUT")"
        [ ! -e "$SETTINGS_FILE" ] || fail "a refused start made the settings file"
    done
}

# --help lists every form and option.
case_help() {
    run_command -- --help
    wait_command
    [ "$COMMAND_STATUS" -eq 0 ] || fail "--help ended with $COMMAND_STATUS"
    local word
    for word in "--pick" "--format FORM" "--lower" "COLOUR" "hex" "bare" "rgb" "hsl" "oklch" "number" "Recent Colours" \
        "PrismelRecentColours.txt"; do
        grep -qF -- "$word" "$COMMAND_OUT" || fail "--help does not mention '$word': $(cat "$COMMAND_OUT")"
    done
}

for case in $(declare -F | awk '$3 ~ /^case_/ { print $3 }'); do
    run_case "${case#case_}" "$case"
done
finish
