#!/usr/bin/env bash
# The real program on other desktops than X11 at the default font: requests to grow the fixed-size window, a native
# start under a headless Wayland compositor (weston), larger desktop fonts through qt6ct, and the slider ticks.
#
# usage: desktops_e2e.sh PATH-TO-PRISMEL

# The cases run through run_case.
# shellcheck disable=SC2317
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

WESTON_PID=

e2e_end_weston() {
    e2e_end_process "$WESTON_PID"
    WESTON_PID=
}

case_the_window_cannot_grow_on_x11() {
    forget_settings
    start_prismel
    local before
    before=$(window_geometry)
    # The window manager offers no maximise, on the title bar or in its menu.
    local actions
    actions=$(xprop -id "$PRISMEL_WINDOW" _NET_WM_ALLOWED_ACTIONS)
    ! grep -q MAXIMIZE <<<"$actions" || fail "expected no maximise among the allowed actions, saw: $actions"
    # Whatever is asked, through the window manager, the window keeps its place and size.
    local request
    for request in maximized_vert,maximized_horz fullscreen; do
        wmctrl -i -r "$PRISMEL_WINDOW" -b "add,$request"
        sleep 0.5
        [ "$(window_geometry)" = "$before" ] ||
            fail "after a $request request the window stands at $(window_geometry), not $before"
        ! window_state | grep -q -e MAXIMIZED -e FULLSCREEN ||
            fail "after a $request request the window's state is $(window_state | tr '\n' ' ')"
    done
    close_with_escape
}

# e2e_weston_ready: the compositor's socket exists.
e2e_weston_ready() {
    kill -0 "$WESTON_PID" 2>/dev/null || fail "weston ended: $(cat "$E2E_DIR/weston.log")"
    [ -S "$XDG_RUNTIME_DIR/prismel-e2e" ]
}

case_native_wayland_keeps_the_stored_position() {
    command -v weston >/dev/null || fail "weston is missing (scripts/setup installs it)"
    setpriv --pdeathsig TERM weston --backend=headless-backend.so --socket=prismel-e2e --width=1280 --height=1024 \
        --idle-time=0 >"$E2E_DIR/weston.log" 2>&1 &
    WESTON_PID=$!
    poll e2e_weston_ready || fail "weston did not open its socket within ${E2E_TIMEOUT} s"
    printf '[Prismel]\nTop=1500\nLeft=3000\nRed=18\nGreen=52\nBlue=86\n' >"$SETTINGS_FILE"
    # In the sanitizer build, whole stacks let the leak suppressions recognise what the toolkit's Wayland plugin and
    # Mesa leave behind at exit (tests/sanitize/lsan.supp); other builds ignore ASAN_OPTIONS.
    env -i PATH=/usr/bin:/bin HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
        WAYLAND_DISPLAY=prismel-e2e LC_ALL=C.UTF-8 QT_QPA_PLATFORM=wayland ASAN_OPTIONS=fast_unwind_on_malloc=0 \
        "$PRISMEL_BINARY" >"$E2E_DIR/wayland.out" 2>"$E2E_DIR/wayland.err" &
    local pid=$!
    sleep 2
    kill -0 "$pid" 2>/dev/null || fail "the program ended under weston: $(cat "$E2E_DIR/wayland.err")"
    # Closed as a session ending closes it; the shut-down sequence runs and saves.
    kill -TERM "$pid"
    local status=0
    wait "$pid" || status=$?
    e2e_end_weston
    [ "$status" -eq 0 ] || fail "expected status 0 after SIGTERM under weston, saw $status: $(cat "$E2E_DIR/wayland.err")"
    expect_setting Red 18
    expect_setting Green 52
    expect_setting Blue 86
    expect_setting Background True
    # The compositor tells no program where its window stands: the stored position stays as it was.
    expect_setting Top 1500
    expect_setting Left 3000
}

# with_desktop_font POINTS: a qt6ct configuration whose general font has that size.
with_desktop_font() {
    mkdir -p "$XDG_CONFIG_HOME/qt6ct"
    cat >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf" <<CONF
[Appearance]
style=Fusion
[Fonts]
general="DejaVu Sans,$1,-1,5,50,0,0,0,0,0"
fixed="DejaVu Sans Mono,$1,-1,5,50,0,0,0,0,0"
CONF
    PRISMEL_ENV=(QT_QPA_PLATFORMTHEME=qt6ct)
}

# client_shot FILE: the client area of the window as a PNG.
client_shot() {
    local x y w h
    read -r x y w h < <(window_geometry)
    screenshot "$E2E_DIR/screen.png"
    "$E2E_CONVERT" "$E2E_DIR/screen.png" -crop "${w}x${h}+${x}+${y}" +repage "$1"
}

case_a_larger_desktop_font_scales_the_window() {
    forget_settings
    start_prismel
    client_shot "$E2E_DIR/plain.png"
    close_with_escape

    local points expected_w expected_h x y w h
    for points in 9 14 20; do
        forget_settings
        with_desktop_font "$points"
        start_prismel
        read -r x y w h < <(window_geometry)
        expected_w=$(((CLIENT_WIDTH * points + 4) / 9))
        expected_h=$(((CLIENT_HEIGHT * points + 4) / 9))
        if [ "$points" -eq 9 ]; then
            client_shot "$E2E_DIR/font-9.png"
            local differing
            differing=$(compare -metric AE "$E2E_DIR/plain.png" "$E2E_DIR/font-9.png" null: 2>&1 || true)
            [ "$differing" = 0 ] || fail "at the designed 9 pt, $differing pixels differ from the default font's window"
        fi
        ((w >= expected_w - 1 && w <= expected_w + 1 && h >= expected_h - 1 && h <= expected_h + 1)) ||
            fail "at $points pt expected a client area of about ${expected_w}x${expected_h}, saw ${w}x${h}"
        close_with_escape
        PRISMEL_ENV=()
    done
}

case_ticks_read_as_a_scale() {
    local scale row y x marks touching
    for scale in 1 2; do
        forget_settings
        PRISMEL_ENV=("QT_SCALE_FACTOR=$scale")
        start_prismel
        client_shot "$E2E_DIR/ticks.png"
        # The bottom row of the red slider's box, 600, 330, 3975, 375 twips: marks with clear pixels between them.
        y=$((((330 + 375) / TWIPS_PER_PIXEL - 1) * scale))
        row=$("$E2E_CONVERT" "$E2E_DIR/ticks.png" -crop "$((3975 / TWIPS_PER_PIXEL * scale))x1+$((600 / TWIPS_PER_PIXEL * scale))+$y" \
            +repage -colorspace Gray -depth 8 txt:- | awk -F'[(),]' 'NR > 1 { print $3 + 0 }')
        read -r marks touching < <(awk 'NR == 1 { background = $1 } { dark = ($1 < background - 8) }
            dark && previous { touching++ } dark { marks++ } { previous = dark } END { print marks + 0, touching + 0 }' <<<"$row")
        ((touching == 0)) || fail "at scale $scale, $touching tick marks touch their neighbours"
        ((marks >= 60)) || fail "at scale $scale, expected at least 60 tick marks under the red slider, saw $marks"
        close_with_escape
    done
    PRISMEL_ENV=()
}

case_command_line() {
    local out err status
    # --help and --version answer without a window: there is no display to open one on.
    for option in --help --version; do
        status=0
        out=$(env -i PATH=/usr/bin:/bin HOME="$HOME" "$PRISMEL_BINARY" "$option" 2>"$E2E_DIR/err") || status=$?
        [ "$status" -eq 0 ] || fail "$option: expected status 0, saw $status: $(cat "$E2E_DIR/err")"
        [ ! -s "$E2E_DIR/err" ] || fail "$option: expected nothing on standard error, saw: $(cat "$E2E_DIR/err")"
    done
    [ "$out" = "prismel 2.8" ] || fail "--version: expected 'prismel 2.8', saw '$out'"
    status=0
    env -i PATH=/usr/bin:/bin HOME="$HOME" DISPLAY="$DISPLAY" "$PRISMEL_BINARY" --colour >/dev/null 2>"$E2E_DIR/err" ||
        status=$?
    [ "$status" -eq 2 ] || fail "an unknown option: expected status 2, saw $status"
    [ "$(wc -l <"$E2E_DIR/err")" -eq 1 ] || fail "an unknown option: expected one line, saw: $(cat "$E2E_DIR/err")"
    # The toolkit's own options still reach it: in the Windows style the slider's track is not filled in the
    # Fusion style's blue.
    local blue
    for style in fusion windows; do
        forget_settings
        PRISMEL_ARGS=(-style "$style")
        start_prismel
        PRISMEL_ARGS=()
        client_shot "$E2E_DIR/style.png"
        blue=$("$E2E_CONVERT" "$E2E_DIR/style.png" -crop 265x25+40+22 +repage -depth 8 txt:- |
            awk -F'[(),]' 'NR > 1 && $5 > $3 + 60 { n++ } END { print n + 0 }')
        if [ "$style" = fusion ]; then
            ((blue > 100)) || fail "-style fusion: expected the track filled in blue, $blue blue pixels"
        else
            ((blue == 0)) || fail "-style windows: expected no blue track, saw $blue blue pixels"
        fi
        close_with_escape
    done
}

run_case "the fixed-size window offers no maximise and keeps its size whatever is asked" \
    case_the_window_cannot_grow_on_x11
run_case "natively under weston the program runs, saves at close and keeps the stored position" case_native_wayland_keeps_the_stored_position
run_case "a larger desktop font scales the window; the designed font changes nothing" \
    case_a_larger_desktop_font_scales_the_window
run_case "the slider ticks are separate marks at scale 1 and 2" case_ticks_read_as_a_scale
run_case "--help and --version answer without a window; an unknown option is refused; Qt's options work" \
    case_command_line
finish
