#!/usr/bin/env bash
# The real program on other desktops than X11 at the default font: requests to grow the fixed-size window, on X11 and
# under a Wayland compositor (weston, headless or as a window of the X server), natively with the program's own title
# bar and through XWayland; larger desktop fonts through qt6ct, and the slider ticks.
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

# start_weston BACKEND [OPTION...]: the compositor with that back end, on the socket prismel-e2e, ended with the case.
start_weston() {
    command -v weston >/dev/null || fail "weston is missing (scripts/setup installs it)"
    setpriv --pdeathsig TERM weston --backend="$1" --socket=prismel-e2e --idle-time=0 "${@:2}" \
        >"$E2E_DIR/weston.log" 2>&1 &
    WESTON_PID=$!
    poll e2e_weston_ready || fail "weston did not open its socket within ${E2E_TIMEOUT} s"
}

# start_prismel_natively: the program on weston's socket, its output in wayland.out and wayland.err; sets its pid.
start_prismel_natively() {
    # In the sanitizer build, whole stacks let the leak suppressions recognise what the toolkit's Wayland plugin and
    # Mesa leave behind at exit (tests/sanitize/lsan.supp); other builds ignore ASAN_OPTIONS.
    setpriv --pdeathsig TERM env -i PATH=/usr/bin:/bin HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" \
        XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY=prismel-e2e LC_ALL=C.UTF-8 QT_QPA_PLATFORM=wayland \
        ASAN_OPTIONS=fast_unwind_on_malloc=0 "$PRISMEL_BINARY" >"$E2E_DIR/wayland.out" 2>"$E2E_DIR/wayland.err" &
    NATIVE_PID=$!
}

case_native_wayland_keeps_the_stored_position() {
    start_weston headless-backend.so --width=1280 --height=1024
    printf '[Prismel]\nTop=1500\nLeft=3000\nRed=18\nGreen=52\nBlue=86\n' >"$SETTINGS_FILE"
    start_prismel_natively
    local pid=$NATIVE_PID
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
    # And as the user sees it: back on X11 the window opens where it stood before the Wayland session.
    start_prismel
    local seen
    seen=$(frame_geometry | cut -d' ' -f1,2)
    [ "$seen" = "$((3000 / TWIPS_PER_PIXEL)) $((1500 / TWIPS_PER_PIXEL))" ] ||
        fail "after the run under weston, the frame opened on X11 at $seen, not where it stood before"
    close_with_escape
}

# The output of weston's X11 back end: a window of the X server, in one colour but for the program's window.
readonly WESTON_WIDTH=1000 WESTON_HEIGHT=760 WESTON_BACKGROUND=204060

# start_weston_in_x [OPTION...]: weston as a window of the X server, focused, with a plain background, no panel and no
# keyboard on the screen.
start_weston_in_x() {
    cat >"$E2E_DIR/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-color=0xff$WESTON_BACKGROUND
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
[input-method]
path=
INI
    start_weston x11-backend.so --config="$E2E_DIR/weston.ini" --width=$WESTON_WIDTH --height=$WESTON_HEIGHT "$@"
    poll e2e_find_weston_window || fail "weston's window did not appear within ${E2E_TIMEOUT} s: $(cat "$E2E_DIR/weston.log")"
    PRISMEL_WINDOW=$WESTON_WINDOW activate_prismel
    # Weston draws its pointer where it starts until the pointer has come in and gone out again.
    # shellcheck disable=SC2046 # two numbers
    xdotool mousemove --sync $(weston_point 10 10)
    sleep 0.2
}

# Weston names its window in its log; it is there once mapped.
e2e_find_weston_window() {
    WESTON_WINDOW=$(sed -n 's/.* x11 output .*, window id \([0-9]*\)$/\1/p' "$E2E_DIR/weston.log")
    [ -n "$WESTON_WINDOW" ] && xwininfo -id "$WESTON_WINDOW" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# weston_point X Y: the screen position of a point of weston's output.
weston_point() {
    xwininfo -id "$WESTON_WINDOW" |
        awk -v px="$1" -v py="$2" '/Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
            END { print x + px, y + py }'
}

# native_box: prints "WIDTH HEIGHT X Y" of what stands on weston's output, which is the program's window: nothing
# but the background gives "0 0 0 0". Weston draws the pointer on its output, where the pointer was last; of two
# shots with the pointer in opposite corners, only what stands in both is the window.
native_box() {
    local corner
    for corner in 0 1; do
        # shellcheck disable=SC2046 # two numbers
        xdotool mousemove --sync $(weston_point $((corner * (WESTON_WIDTH - 1))) $((corner * (WESTON_HEIGHT - 1))))
        sleep 0.2
        import -window "$WESTON_WINDOW" "$E2E_DIR/weston-$corner.png"
    done
    cp "$E2E_DIR/weston-0.png" "$E2E_DIR/weston.png"
    "$E2E_CONVERT" "$E2E_DIR/weston-0.png" "$E2E_DIR/weston-1.png" -fuzz 1% -fill black -opaque "#$WESTON_BACKGROUND" \
        -fill white +opaque black -compose darken -composite -compose over -bordercolor black -border 1 -trim \
        -format '%w %h %X %Y' info: | awk '{ if ($1 <= 1 && $2 <= 1) print 0, 0, 0, 0; else print $1, $2, $3 - 1, $4 - 1 }'
}

# e2e_native_box_is WIDTH HEIGHT: the program's window on weston's output has that size; sets BOX.
e2e_native_box_is() {
    kill -0 "$NATIVE_PID" 2>/dev/null || fail "the program ended under weston: $(cat "$E2E_DIR/wayland.err")"
    read -r -a BOX < <(native_box)
    [ "${BOX[0]} ${BOX[1]}" = "$1 $2" ]
}

# native_click X Y: a left click at that point of the program's window on weston's output.
native_click() {
    # shellcheck disable=SC2046 # two numbers
    xdotool mousemove --sync $(weston_point $((BOX[2] + $1)) $((BOX[3] + $2))) click 1
}

case_native_wayland_never_grows() {
    start_weston_in_x
    printf '[Prismel]\nTop=1500\nLeft=3000\nRed=18\nGreen=52\nBlue=86\n' >"$SETTINGS_FILE"
    start_prismel_natively
    # The window carries a title bar of its own, as wide as the window, with no maximise: the toolkit's own, which
    # has one, would stand around the window with a frame and a shadow.
    poll e2e_native_shown || fail "the window did not appear on weston within ${E2E_TIMEOUT} s: $(cat "$E2E_DIR/wayland.err")"
    sleep 0.5
    local width height
    read -r width height _ < <(native_box)
    [ "$width" -eq "$CLIENT_WIDTH" ] ||
        fail "expected the window $CLIENT_WIDTH pixels wide on weston, saw ${width}x${height} (screen kept as $(keep_weston_shot))"
    ((height > CLIENT_HEIGHT && height < CLIENT_HEIGHT + 40)) ||
        fail "expected the window a title bar taller than $CLIENT_HEIGHT pixels, saw $height (screen kept as $(keep_weston_shot))"
    poll e2e_native_box_is "$width" "$height"
    # A change to keep: red 200, typed in its decimal field (4680, 360 twips), clicked into, without modifier keys,
    # which weston's X11 back end can lose.
    local bar=$((height - CLIENT_HEIGHT))
    native_click $((4800 / TWIPS_PER_PIXEL)) $((bar + 500 / TWIPS_PER_PIXEL))
    press End BackSpace BackSpace BackSpace 2 0 0
    # Weston's maximise shortcut, three times over: each time the window comes back at its size.
    local try
    for try in 1 2 3; do
        PRISMEL_WINDOW=$WESTON_WINDOW activate_prismel
        press super+shift+m
        sleep 0.5
        poll e2e_native_box_is "$width" "$height" ||
            fail "Super+Shift+M, try $try: expected the window back at ${width}x${height}, saw ${BOX[*]} (screen kept as $(keep_weston_shot))"
    done
    # A drag on the title bar moves the window.
    local from_x=$((BOX[2] + 150)) from_y=$((BOX[3] + 8)) was_x=${BOX[2]} was_y=${BOX[3]}
    # shellcheck disable=SC2046 # two numbers
    xdotool mousemove --sync $(weston_point "$from_x" "$from_y") mousedown 1
    local step
    for step in 1 2 3 4 5 6; do
        # shellcheck disable=SC2046 # two numbers
        xdotool mousemove --sync $(weston_point $((from_x + 20 * step)) $((from_y + 10 * step)))
        sleep 0.05
    done
    xdotool mouseup 1
    poll e2e_native_box_is "$width" "$height"
    [ "${BOX[2]} ${BOX[3]}" = "$((was_x + 120)) $((was_y + 60))" ] ||
        fail "a drag by 120,60 on the title bar: expected the window at $((was_x + 120)),$((was_y + 60)), saw ${BOX[2]},${BOX[3]}"
    # The bar's close button closes the window as any close does: the change is saved, the stored position kept.
    native_click $((width - 11)) $((bar / 2))
    local status=0
    poll e2e_native_ended || fail "the close button did not end the program (screen kept as $(keep_weston_shot))"
    wait "$NATIVE_PID" || status=$?
    [ "$status" -eq 0 ] || fail "expected status 0 after the close button, saw $status: $(cat "$E2E_DIR/wayland.err")"
    [ ! -s "$E2E_DIR/wayland.err" ] || fail "expected nothing on standard error, saw: $(cat "$E2E_DIR/wayland.err")"
    expect_setting Red 200
    expect_setting Green 52
    expect_setting Blue 86
    expect_setting Top 1500
    expect_setting Left 3000
    e2e_end_weston
}

e2e_native_shown() {
    kill -0 "$NATIVE_PID" 2>/dev/null || fail "the program ended under weston: $(cat "$E2E_DIR/wayland.err")"
    read -r -a BOX < <(native_box)
    ((BOX[0] > 0))
}

e2e_native_ended() {
    ! kill -0 "$NATIVE_PID" 2>/dev/null
}

# keep_weston_shot: copies the last shot of weston's output into the working directory and prints its path.
keep_weston_shot() {
    cp "$E2E_DIR/weston.png" "$E2E_DIR/screen.png" 2>/dev/null
    keep_screenshot
}

# Weston says where its X server listens as it starts; it starts XWayland itself at the first X client.
e2e_xwayland_listens() {
    XWAYLAND_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_DIR/weston.log" | head -1)
    [ -n "$XWAYLAND_DISPLAY" ]
}

# e2e_back_at GEOMETRY: the program's X window stands at GEOMETRY ("X Y WIDTH HEIGHT" of the client area).
e2e_back_at() {
    kill -0 "$PRISMEL_PID" 2>/dev/null || fail "the program ended through XWayland: $(cat "$PRISMEL_STDERR")"
    [ "$(window_geometry)" = "$1" ]
}

# frame_on_weston: prints "X Y", where weston draws the frame of the program's X window on its output: the top left
# corner of what is lighter than the background, the frame's border and title bar. The frame's X window is larger:
# around them it holds a shadow, darker than the background and 32 pixels wide, which is no part of where the window
# stands; weston puts the border's corner where the program asks. Weston draws its pointer too: it has to stand on the
# frame, and stays there, since a pointer that comes and goes over the window tells the toolkit where it stands.
frame_on_weston() {
    DISPLAY=$HOST_DISPLAY import -window "$WESTON_WINDOW" "$E2E_DIR/weston.png"
    "$E2E_CONVERT" "$E2E_DIR/weston.png" -colorspace Gray -threshold 50% -bordercolor black -border 1 -trim \
        -format '%X %Y' info: | awk '{ print $1 - 1, $2 - 1 }'
}

case_through_xwayland_on_weston_never_grows() {
    [ -x /usr/bin/Xwayland ] || fail "Xwayland is missing (scripts/setup installs it)"
    start_weston_in_x --xwayland
    poll e2e_xwayland_listens || fail "weston started no XWayland: $(cat "$E2E_DIR/weston.log")"
    printf '[Prismel]\nTop=1500\nLeft=3000\nRed=18\nGreen=52\nBlue=86\n' >"$SETTINGS_FILE"
    # Keys for weston, such as its maximise shortcut, go through its window on the X server it runs in; the program
    # is a client of weston's own X server.
    HOST_DISPLAY=$DISPLAY
    export DISPLAY=$XWAYLAND_DISPLAY
    PRISMEL_STDOUT="$E2E_DIR/prismel.out" PRISMEL_STDERR="$E2E_DIR/prismel.err"
    env -i PATH=/usr/bin:/bin HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
        DISPLAY="$DISPLAY" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$PRISMEL_BINARY" >"$PRISMEL_STDOUT" 2>"$PRISMEL_STDERR" &
    PRISMEL_PID=$!
    poll e2e_find_window || fail "the window did not appear through XWayland within ${E2E_TIMEOUT} s"
    sleep 1
    local before
    before=$(window_geometry)
    [ "$(cut -d' ' -f3,4 <<<"$before")" = "$CLIENT_WIDTH $CLIENT_HEIGHT" ] ||
        fail "expected the window at its size ${CLIENT_WIDTH}x${CLIENT_HEIGHT} through XWayland, saw $before"
    local x y frame
    read -r x y _ < <(window_geometry)
    # The frame's title bar, which weston draws above the window: a double click on it is its maximise button.
    local title=("$((x + CLIENT_WIDTH / 2))" "$((y - 10))")
    # shellcheck disable=SC2046 # two numbers
    DISPLAY=$HOST_DISPLAY xdotool mousemove --sync $(DISPLAY=$HOST_DISPLAY weston_point "${title[@]}")
    sleep 0.2
    # The frame stands where the stored position asks, 3000 and 1500 twips.
    frame=$(frame_on_weston)
    [ "$frame" = "200 100" ] || fail "expected weston's frame at 200 100, saw $frame (screen kept as $(keep_weston_shot))"
    local request
    for request in shortcut title shortcut title; do
        # shellcheck disable=SC2046 # two numbers
        case $request in
        shortcut) DISPLAY=$HOST_DISPLAY xdotool windowactivate --sync "$WESTON_WINDOW" key super+shift+m ;;
        title) DISPLAY=$HOST_DISPLAY xdotool mousemove --sync $(DISPLAY=$HOST_DISPLAY weston_point "${title[@]}") click --repeat 2 1 ;;
        esac
        sleep 0.5
        poll e2e_back_at "$before" || fail "after the maximise $request the window stands at $(window_geometry), not $before"
        [ "$(frame_on_weston)" = "$frame" ] ||
            fail "after the maximise $request weston's frame stands at $(frame_on_weston), not $frame (screen kept as $(keep_weston_shot))"
    done
    # Closed by the close button of weston's title bar, on screen at the frame's right end, it stores where its frame
    # stood before, not where weston put it while it grew, nor the corner of the shadow around it.
    # shellcheck disable=SC2046 # two numbers
    DISPLAY=$HOST_DISPLAY xdotool mousemove --sync $(DISPLAY=$HOST_DISPLAY weston_point $((x + CLIENT_WIDTH - 14)) "${title[1]}") click 1
    wait_prismel_exit
    [ "$PRISMEL_STATUS" -eq 0 ] || fail "expected status 0 after the close button, saw $PRISMEL_STATUS: $(cat "$PRISMEL_STDERR")"
    expect_setting Red 18
    expect_setting Left 3000
    expect_setting Top 1500
    e2e_end_weston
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

# e2e_popup_shown KIND: the program's visible tool tip (KIND tooltip) or pop-up menu (KIND menu), in POPUP_WINDOW.
e2e_popup_shown() {
    local window kind
    for window in $(xdotool search --onlyvisible --pid "$PRISMEL_PID" 2>/dev/null); do
        [ "$window" != "$PRISMEL_WINDOW" ] || continue
        kind=menu
        xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP && kind=tooltip
        if [ "$kind" = "$1" ]; then
            POPUP_WINDOW=$window
            return 0
        fi
    done
    return 1
}

# popup_sizes: prints "TIP_WIDTH TIP_HEIGHT ROW_HEIGHT": the sample's tool tip, and the height of the first entry of
# the sample's menu, highlighted, as the rows of the menu's shot that are mostly the highlight's blue.
popup_sizes() {
    local x y w h scale_point
    read -r x y w h < <(window_geometry)
    # A corner of the sample that its text never covers, at the window's scale.
    scale_point=("$((x + 15 * w / CLIENT_WIDTH))" "$((y + 146 * w / CLIENT_WIDTH))")
    xdotool mousemove --sync "${scale_point[@]}"
    xdotool mousemove_relative 1 1
    poll e2e_popup_shown tooltip || fail "no tool tip over the sample"
    local tip_width tip_height
    read -r tip_width tip_height < <(xwininfo -id "$POPUP_WINDOW" | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { print w, h }')
    xdotool click 3
    poll e2e_popup_shown menu || fail "no menu after a right click on the sample"
    press Down
    sleep 0.3
    import -window "$POPUP_WINDOW" "$E2E_DIR/menu.png"
    local row
    # Each pixel as "X,Y: (R,G,B) ...".
    row=$("$E2E_CONVERT" "$E2E_DIR/menu.png" -depth 8 txt:- | awk -F'[(),: ]+' 'NR > 1 {
            if ($1 + 1 > width) width = $1 + 1
            if ($5 > $3 + 60) blue[$2]++ }
        END { for (y in blue) if (blue[y] * 2 > width) n++; print n + 0 }')
    press Escape
    echo "$tip_width $tip_height $row"
}

case_popups_take_the_windows_scale() {
    local points scale tip_width tip_height row want_width want_height want_row
    for points in 14 20; do
        # The designed 9 pt at the window's scale, as a person would ask for it.
        scale=$(awk -v p="$points" 'BEGIN { printf "%.6g", p / 9 }')
        forget_settings
        PRISMEL_ENV=("QT_SCALE_FACTOR=$scale")
        start_prismel
        read -r want_width want_height want_row < <(popup_sizes)
        close_with_escape
        forget_settings
        with_desktop_font "$points"
        start_prismel
        read -r tip_width tip_height row < <(popup_sizes)
        close_with_escape
        PRISMEL_ENV=()
        note "$points pt: tool tip ${tip_width}x${tip_height}, menu row $row; at 9 pt scaled by $scale: ${want_width}x${want_height}, $want_row"
        ((want_row > 0)) || fail "at scale $scale the highlighted menu row was not found (menu kept as $(cp "$E2E_DIR/menu.png" "$E2E_DIR/screen.png"; keep_screenshot))"
        ((row >= want_row - 1 && row <= want_row + 1)) ||
            fail "at $points pt the menu's rows are $row pixels high, expected $want_row as at 9 pt scaled by $scale"
        ((tip_width * 100 >= want_width * 97 && tip_width * 100 <= want_width * 103)) ||
            fail "at $points pt the sample's tool tip is $tip_width pixels wide, expected about $want_width as at 9 pt scaled by $scale"
        ((tip_height * 100 >= want_height * 97 && tip_height * 100 <= want_height * 103)) ||
            fail "at $points pt the sample's tool tip is $tip_height pixels high, expected about $want_height as at 9 pt scaled by $scale"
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
run_case "natively under weston the window has its own title bar, never grows and closes by its button" \
    case_native_wayland_never_grows
run_case "through XWayland under weston the window never grows and stays where it stood" \
    case_through_xwayland_on_weston_never_grows
run_case "a larger desktop font scales the window; the designed font changes nothing" \
    case_a_larger_desktop_font_scales_the_window
run_case "under a larger desktop font the menus and tool tips take the window's scale, no more" \
    case_popups_take_the_windows_scale
run_case "the slider ticks are separate marks at scale 1 and 2" case_ticks_read_as_a_scale
run_case "--help and --version answer without a window; an unknown option is refused; Qt's options work" \
    case_command_line
finish
