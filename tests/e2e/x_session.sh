# Shared harness of the end-to-end tests, sourced by each test script.
#
# It gives the script a private X server (Xvfb, 1280x1024, 24 bits) with openbox as window manager and a scratch
# profile (HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR), and helpers that drive the real program as a person does:
# the keyboard through xdotool, the clipboard through xclip and the screen through screenshots. Everything it
# starts is ended by process id when the script exits, and the scratch files are removed.
#
# Every wait is a bounded poll; E2E_TIMEOUT (seconds, default 10) bounds each one. The cases run through
# tests/lib/cases.sh: run_case, on_exit and finish.

# shellcheck source=../lib/cases.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/cases.sh"

# The window's caption and client size, the screen, and the unit of the stored window position.
# shellcheck disable=SC2034 # also for the scripts that source this one
readonly PRISMEL_CAPTION="Quenwick's Prismel 2.8" \
    SCREEN_WIDTH=1280 SCREEN_HEIGHT=1024 \
    CLIENT_WIDTH=385 CLIENT_HEIGHT=214 \
    TWIPS_PER_PIXEL=15
E2E_TIMEOUT=${E2E_TIMEOUT:-10}

PRISMEL_BINARY=${1:-}
if [ -z "$PRISMEL_BINARY" ] || [ ! -x "$PRISMEL_BINARY" ]; then
    echo "usage: $0 PATH-TO-PRISMEL (got '${PRISMEL_BINARY}', which is not an executable)" >&2
    exit 2
fi
PRISMEL_BINARY=$(readlink -f "$PRISMEL_BINARY")

e2e_missing=()
for e2e_tool in Xvfb openbox xdotool xclip xprop xwininfo wmctrl import convert setpriv ps timeout; do
    command -v "$e2e_tool" >/dev/null 2>&1 || e2e_missing+=("$e2e_tool")
done
if [ "${#e2e_missing[@]}" -gt 0 ]; then
    echo "FAIL: these tools are missing: ${e2e_missing[*]} (scripts/setup installs them)" >&2
    exit 1
fi
# Some machines put a stand-in for ImageMagick's convert first on the PATH; use the real one where it exists.
E2E_CONVERT=convert
[ -x /usr/bin/convert ] && E2E_CONVERT=/usr/bin/convert

E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/prismel-e2e.XXXXXX")
# Traversable by all, so that the program can also run as an unprivileged user inside it.
chmod 755 "$E2E_DIR"

XVFB_PID=
OPENBOX_PID=
PRISMEL_PID=
CLIPBOARD_PID=
PRISMEL_WINDOW=

# Ends one process that this shell started, by its id, and reaps it. An id that no longer names a child of this
# shell (the process ended and was reaped, or it belongs to another shell) is left alone.
e2e_end_process() {
    local pid=$1
    [ -n "$pid" ] || return 0
    if [ "$(ps -o ppid= -p "$pid" 2>/dev/null | tr -d ' ')" = "$BASHPID" ]; then
        kill "$pid" 2>/dev/null || true
        local i state
        for ((i = 0; i < 50; i++)); do
            state=$(ps -o stat= -p "$pid" 2>/dev/null) || break
            [[ $state != Z* ]] || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}

e2e_cleanup() {
    e2e_end_process "$CLIPBOARD_PID"
    e2e_end_process "$PRISMEL_PID"
    e2e_end_process "$OPENBOX_PID"
    e2e_end_process "$XVFB_PID"
    chmod -R u+rwX "$E2E_DIR" 2>/dev/null
    rm -rf "$E2E_DIR"
}
on_exit e2e_cleanup
# A case's own program and clipboard end with the case.
after_each_case 'release_clipboard; e2e_end_process "$PRISMEL_PID"'

note() {
    echo "--- $*"
}

# poll COMMAND...: runs the command every 0.1 s until it succeeds; fails after E2E_TIMEOUT seconds.
poll() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while true; do
        if "$@"; then
            return 0
        fi
        if ((SECONDS >= deadline)); then
            return 1
        fi
        sleep 0.1
    done
}

# --- The X server and the window manager --------------------------------------------------------------------

e2e_start_x() {
    local display_file="$E2E_DIR/display"
    : >"$display_file"
    # -displayfd makes the server pick a free display itself and write its number once it accepts clients. Should
    # this script be killed outright, the server goes with it, and with it every client on it.
    # A script that sets E2E_MORE_SCREENS (for example "1 640x480x24") before sourcing this one gets a second X
    # screen of that size beside the first.
    local more=()
    [ -z "${E2E_MORE_SCREENS:-}" ] || read -r -a more <<<"-screen $E2E_MORE_SCREENS"
    setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 "${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24" "${more[@]}" \
        -nolisten tcp -noreset 3>"$display_file" >"$E2E_DIR/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until [ -s "$display_file" ]; do
        kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb ended before it was ready: $(cat "$E2E_DIR/xvfb.log")"
        ((SECONDS < deadline)) || fail "Xvfb did not report a display within ${E2E_TIMEOUT} s"
        sleep 0.1
    done
    DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
    export DISPLAY
    unset XAUTHORITY

    # Unpositioned windows go to the top left corner under the pointer, so that a centred window is the
    # program's own doing, and there are no key bindings that could take the program's keys.
    cat >"$E2E_DIR/openbox.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>UnderMouse</policy><center>no</center></placement>
  <keyboard></keyboard>
</openbox_config>
EOF
    xdotool mousemove 0 0
    setpriv --pdeathsig TERM openbox --config-file "$E2E_DIR/openbox.xml" >"$E2E_DIR/openbox.log" 2>&1 &
    OPENBOX_PID=$!
    poll e2e_window_manager_ready ||
        fail "openbox did not announce itself (_NET_SUPPORTING_WM_CHECK) within ${E2E_TIMEOUT} s: $(cat "$E2E_DIR/openbox.log")"
}

e2e_window_manager_ready() {
    kill -0 "$OPENBOX_PID" 2>/dev/null || fail "openbox ended: $(cat "$E2E_DIR/openbox.log")"
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id #'
}

# --- The scratch profile ------------------------------------------------------------------------------------

# use_profile NAME [USER]: makes HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR fresh folders under the scratch folder,
# owned by USER when given, and points the following starts of the program at them.
use_profile() {
    local root="$E2E_DIR/$1"
    mkdir -p "$root/home" "$root/config" "$root/runtime"
    chmod 755 "$root" "$root/home" "$root/config"
    chmod 700 "$root/runtime"
    [ -z "${2:-}" ] || chown -R "$2" "$root/home" "$root/config" "$root/runtime"
    export HOME="$root/home"
    export XDG_CONFIG_HOME="$root/config"
    export XDG_RUNTIME_DIR="$root/runtime"
    SETTINGS_FILE="$XDG_CONFIG_HOME/Quenwick.ini"
}
use_profile profile

# Forgets every stored setting, so that the next start begins from the defaults.
forget_settings() {
    rm -f "$SETTINGS_FILE"
}

expect_settings_file() {
    [ -f "$SETTINGS_FILE" ] || fail "expected $SETTINGS_FILE to exist after the program closed, it does not"
}

# ini_value KEY: the value of KEY in the section [Prismel] of the settings file, or nothing when absent.
ini_value() {
    expect_settings_file
    awk -v key="$1" '
        /^\[.*\][[:space:]]*$/ { in_section = ($0 ~ /^\[Prismel\]/); next }
        in_section {
            eq = index($0, "=")
            if (eq > 0 && substr($0, 1, eq - 1) == key) { print substr($0, eq + 1); exit }
        }' "$SETTINGS_FILE"
}

# expect_setting KEY VALUE: the stored value of KEY is exactly VALUE.
expect_setting() {
    expect_settings_file
    local seen
    seen=$(ini_value "$1")
    [ "$seen" = "$2" ] ||
        fail "expected $1=$2 in [Prismel] of $SETTINGS_FILE, saw '${seen}'; the file holds:
$(cat "$SETTINGS_FILE")"
}

# --- The program ------------------------------------------------------------------------------------------

# Further VARIABLE=value pairs for the program's environment, such as QT_SCALE_FACTOR=2.
PRISMEL_ENV=()
# Arguments for the program, such as -style windows.
PRISMEL_ARGS=()

# start_prismel [RUNNER...]: starts the program, optionally through a runner such as setpriv, waits for its
# window and activates it. Sets PRISMEL_PID and PRISMEL_WINDOW; stdout and stderr go to PRISMEL_STDOUT and
# PRISMEL_STDERR; PRISMEL_ENV is added to its environment.
start_prismel() {
    [ -z "$PRISMEL_PID" ] || fail "start_prismel: the program from an earlier start still runs (pid $PRISMEL_PID)"
    PRISMEL_STDOUT="$E2E_DIR/prismel.out"
    PRISMEL_STDERR="$E2E_DIR/prismel.err"
    # A clean environment, so that nothing of the caller's desktop (scaling, style, platform) leaks in.
    "$@" env -i PATH=/usr/bin:/bin HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" \
        XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" DISPLAY="$DISPLAY" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
        "${PRISMEL_ENV[@]}" "$PRISMEL_BINARY" "${PRISMEL_ARGS[@]}" >"$PRISMEL_STDOUT" 2>"$PRISMEL_STDERR" &
    PRISMEL_PID=$!
    PRISMEL_WINDOW=
    poll e2e_find_window ||
        fail "the window '$PRISMEL_CAPTION' did not appear within ${E2E_TIMEOUT} s; stderr: $(cat "$PRISMEL_STDERR")"
    # The window manager decorates the window after mapping it; the frame is known once it says so.
    poll e2e_has_frame_extents ||
        fail "the window manager did not set _NET_FRAME_EXTENTS on the window within ${E2E_TIMEOUT} s"
    activate_prismel
}

e2e_find_window() {
    kill -0 "$PRISMEL_PID" 2>/dev/null ||
        fail "the program ended before its window appeared; stderr: $(cat "$PRISMEL_STDERR")"
    local found
    found=$(xdotool search --onlyvisible --name "^${PRISMEL_CAPTION}\$" 2>/dev/null | tail -1) || true
    [ -n "$found" ] || return 1
    PRISMEL_WINDOW=$found
}

e2e_has_frame_extents() {
    xprop -id "$PRISMEL_WINDOW" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= [0-9]'
}

# Gives the program's window the keyboard focus.
activate_prismel() {
    poll e2e_try_activate ||
        fail "could not activate the window $PRISMEL_WINDOW; the active window is $(xdotool getactivewindow 2>&1)"
    # The toolkit may still be handling the focus change; keys sent in the same instant can get lost.
    sleep 0.3
}

e2e_try_activate() {
    timeout 5 xdotool windowactivate --sync "$PRISMEL_WINDOW" >/dev/null 2>&1 || true
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$PRISMEL_WINDOW" ]
}

# press KEY...: presses each key (xdotool names, e.g. alt+c, ctrl+a, Tab) in turn, to the focused window.
press() {
    xdotool key --delay 40 "$@"
}

# type_text TEXT: types TEXT character by character, to the focused window.
type_text() {
    xdotool type --delay 30 -- "$1"
}


# wait_prismel_exit: waits for the program to end; sets PRISMEL_STATUS. Fails when it is still running.
wait_prismel_exit() {
    if ! poll e2e_prismel_ended; then
        fail "expected the program to end, it still runs after ${E2E_TIMEOUT} s"
    fi
    PRISMEL_STATUS=0
    wait "$PRISMEL_PID" || PRISMEL_STATUS=$?
    PRISMEL_PID=
    PRISMEL_WINDOW=
}

e2e_prismel_ended() {
    ! kill -0 "$PRISMEL_PID" 2>/dev/null
}

# close_with_escape: presses Esc and expects the program to end with status 0.
close_with_escape() {
    press Escape
    wait_prismel_exit
    [ "$PRISMEL_STATUS" -eq 0 ] ||
        fail "expected exit status 0 after Esc, saw $PRISMEL_STATUS; stderr: $(cat "$PRISMEL_STDERR")"
}

# kill_prismel: ends the program with SIGKILL, as a crash would.
kill_prismel() {
    kill -9 "$PRISMEL_PID"
    wait "$PRISMEL_PID" 2>/dev/null || true
    PRISMEL_PID=
    PRISMEL_WINDOW=
}

# --- The clipboard and the code field -----------------------------------------------------------------------

# own_clipboard TEXT: puts TEXT on the clipboard, served by an xclip of ours until someone else takes it over.
own_clipboard() {
    release_clipboard
    printf '%s' "$1" >"$E2E_DIR/clipboard"
    xclip -quiet -selection clipboard -i "$E2E_DIR/clipboard" >/dev/null 2>&1 &
    CLIPBOARD_PID=$!
    local expected=$1
    poll e2e_clipboard_is "$expected" || fail "could not put '$expected' on the clipboard"
}

release_clipboard() {
    e2e_end_process "$CLIPBOARD_PID"
    CLIPBOARD_PID=
}

e2e_clipboard_is() {
    [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]
}

e2e_clipboard_differs() {
    CLIPBOARD_SEEN=$(xclip -o -selection clipboard 2>/dev/null) || return 1
    [ "$CLIPBOARD_SEEN" != "$1" ]
}

# read_code: sets CODE_SEEN to the text of the colour-code field, copied out of it as a person would: Alt+C,
# Ctrl+A, Ctrl+C. An empty field has nothing to copy and reads as the empty text after the wait.
read_code() {
    local marker="(prismel-e2e: nothing copied $RANDOM)"
    own_clipboard "$marker"
    press alt+c ctrl+a ctrl+c
    CLIPBOARD_SEEN=
    CODE_SEEN=
    if poll e2e_clipboard_differs "$marker"; then
        CODE_SEEN=$CLIPBOARD_SEEN
    fi
    release_clipboard
}

# expect_code CODE [WHAT]: the code field comes to show exactly CODE.
expect_code() {
    local expected=$1 what=${2:-}
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while true; do
        read_code
        [ "$CODE_SEEN" = "$expected" ] && return 0
        ((SECONDS < deadline)) || fail "${what:+$what: }expected the code field to read '$expected', saw '$CODE_SEEN'"
        sleep 0.2
    done
}

# expect_code_not CODE [WHAT]: the code field comes to show something other than CODE, left in CODE_SEEN.
expect_code_not() {
    local unexpected=$1 what=${2:-}
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while true; do
        read_code
        [ "$CODE_SEEN" != "$unexpected" ] && return 0
        ((SECONDS < deadline)) || fail "${what:+$what: }expected the code field to change from '$unexpected', it did not"
        sleep 0.2
    done
}

# expect_pair CHANNEL PAIR [WHAT]: the code's pair of CHANNEL (red, green or blue) comes to read PAIR.
expect_pair() {
    local channel=$1 expected=$2 what=${3:-}
    local offset
    case $channel in
    red) offset=1 ;;
    green) offset=3 ;;
    blue) offset=5 ;;
    *) fail "expect_pair: no channel '$channel'" ;;
    esac
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while true; do
        read_code
        [ "${CODE_SEEN:$offset:2}" = "$expected" ] && return 0
        ((SECONDS < deadline)) ||
            fail "${what:+$what: }expected the $channel pair of the code to read '$expected', the code reads '$CODE_SEEN'"
        sleep 0.2
    done
}

# --- The pointer and the accessibility bus ------------------------------------------------------------------

# screen_point X Y: the screen position of a client-area point.
screen_point() {
    local x y w h
    read -r x y w h < <(window_geometry)
    echo "$((x + $1)) $((y + $2))"
}

right_click() {
    # shellcheck disable=SC2046 # two numbers
    xdotool mousemove --sync $(screen_point "$1" "$2") click 3
    sleep 0.4
}

# start_session_bus: a private session bus for the case, ended with it, and the accessibility bus started on it
# before the program comes, so that the program finds it at once.
start_session_bus() {
    local address_file="$E2E_DIR/bus-address"
    : >"$address_file"
    setpriv --pdeathsig TERM dbus-daemon --session --nofork --print-address=3 3>"$address_file" \
        >"$E2E_DIR/bus.log" 2>&1 &
    BUS_PID=$!
    poll test -s "$address_file" || fail "the session bus did not start: $(cat "$E2E_DIR/bus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$address_file")
    export DBUS_SESSION_BUS_ADDRESS
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
        fail "the accessibility bus did not start"
}

# e2e_tooltip_shown: the program shows a tool tip (a window of the tool-tip type, one line high: not the loupe).
e2e_tooltip_shown() {
    local window height
    for window in $(xdotool search --onlyvisible --pid "$PRISMEL_PID" 2>/dev/null); do
        xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP || continue
        height=$(xwininfo -id "$window" | awk '/^ *Height:/ { print $NF }')
        ((height < 80)) && return 0
    done
    return 1
}

# e2e_menu_shown: a menu of the program's is open; sets MENU_X, MENU_Y and MENU_HEIGHT to its place on the screen.
e2e_menu_shown() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$PRISMEL_PID" 2>/dev/null); do
        [ "$window" != "$PRISMEL_WINDOW" ] || continue
        read -r MENU_X MENU_Y MENU_HEIGHT < <(xwininfo -id "$window" | awk '
            /Absolute upper-left X:/ { x = $NF }
            /Absolute upper-left Y:/ { y = $NF }
            /^ *Height:/ { h = $NF }
            END { print x, y, h }')
        ((MENU_HEIGHT > 80)) && return 0
    done
    return 1
}

# --- Window geometry and state ------------------------------------------------------------------------------

# window_geometry [WINDOW]: prints "X Y WIDTH HEIGHT" of the client area of WINDOW, the program's unless given, X and
# Y on the screen.
window_geometry() {
    xwininfo -id "${1:-$PRISMEL_WINDOW}" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

# frame_extents: prints "LEFT RIGHT TOP BOTTOM", the window manager's frame around the client area.
frame_extents() {
    xprop -id "$PRISMEL_WINDOW" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ','
}

# frame_geometry: prints "X Y WIDTH HEIGHT" of the outer frame on the screen.
frame_geometry() {
    local x y w h left right top bottom
    read -r x y w h < <(window_geometry)
    read -r left right top bottom < <(frame_extents)
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# window_state: prints the atoms of _NET_WM_STATE, one per line.
window_state() {
    xprop -id "$PRISMEL_WINDOW" _NET_WM_STATE | sed -n 's/^[^=]*= *//p' | tr ',' '\n' | tr -d ' '
}

e2e_state_has() {
    window_state | grep -qx "$1"
}

e2e_state_lacks() {
    ! window_state | grep -qx "$1"
}

# move_window X Y: asks the window manager to move the window's frame to X, Y.
move_window() {
    local target="$1 $2"
    # Gravity 1 (north-west): the position is that of the frame's top left corner.
    wmctrl -i -r "$PRISMEL_WINDOW" -e "1,$1,$2,-1,-1"
    local deadline=$((SECONDS + E2E_TIMEOUT)) seen
    while true; do
        seen=$(frame_geometry | cut -d' ' -f1,2)
        [ "$seen" = "$target" ] && return 0
        ((SECONDS < deadline)) || fail "expected the window manager to move the frame to $target, it stands at $seen"
        sleep 0.1
    done
}

# --- The screen ---------------------------------------------------------------------------------------------

# screenshot FILE: the whole screen as a PNG.
screenshot() {
    import -window root "$1"
}

# pixel_at X Y: prints the colour RRGGBB (upper case) of the client-area pixel X, Y of the program's window.
pixel_at() {
    local x y w h
    read -r x y w h < <(window_geometry)
    screenshot "$E2E_DIR/screen.png"
    "$E2E_CONVERT" "$E2E_DIR/screen.png" -depth 8 -format "%[hex:p{$((x + $1)),$((y + $2))}]" info: |
        cut -c1-6 | tr '[:lower:]' '[:upper:]'
}

# expect_pixel X Y RRGGBB WHAT: the client-area pixel X, Y comes to show the colour RRGGBB.
expect_pixel() {
    local px=$1 py=$2 expected=$3 what=$4
    local deadline=$((SECONDS + E2E_TIMEOUT)) seen
    while true; do
        seen=$(pixel_at "$px" "$py")
        [ "$seen" = "$expected" ] && return 0
        ((SECONDS < deadline)) ||
            fail "$what: expected the pixel at ($px,$py) of the client area to be #$expected, saw #$seen (screen kept as $(keep_screenshot))"
        sleep 0.2
    done
}

# count_colour X Y WIDTH HEIGHT RRGGBB: prints how many pixels of that client-area box have exactly that colour.
count_colour() {
    local x y w h
    read -r x y w h < <(window_geometry)
    screenshot "$E2E_DIR/screen.png"
    "$E2E_CONVERT" "$E2E_DIR/screen.png" -crop "${3}x${4}+$((x + $1))+$((y + $2))" +repage -depth 8 txt:- |
        grep -ci "#$5 " || true
}

# keep_screenshot: copies the last screenshot into the working directory and prints its path, for a failure.
keep_screenshot() {
    local kept
    kept="$PWD/e2e-failure-$(basename "$0" .sh)-$$.png"
    cp "$E2E_DIR/screen.png" "$kept" 2>/dev/null && echo "$kept" || echo "(none)"
}

e2e_start_x
