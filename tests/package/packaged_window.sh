#!/usr/bin/env bash
# The program unpacked from the package, in a private X server: it opens its window, the window's class is the
# one its desktop entry names (so that a task bar shows the entry's name and icon for it), and Esc closes it.
#
# usage: packaged_window.sh PATH-TO-PRISMEL PATH-TO-DESKTOP-ENTRY

# The case runs through run_case, and start_prismel's arguments are optional.
# shellcheck disable=SC2317,SC2119

DESKTOP_ENTRY=${2:-}
if [ ! -f "$DESKTOP_ENTRY" ]; then
    echo "usage: $0 PATH-TO-PRISMEL PATH-TO-DESKTOP-ENTRY (got '${DESKTOP_ENTRY}', which is not a file)" >&2
    exit 2
fi

# shellcheck source=../e2e/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/x_session.sh"

# The window's WM_CLASS as "INSTANCE CLASS".
window_class() {
    xprop -id "$PRISMEL_WINDOW" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)", "\([^"]*\)"$/\1 \2/p'
}

desktop_field() {
    awk -v key="$1" '
        /^\[/ { in_group = ($0 == "[Desktop Entry]"); next }
        in_group && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$DESKTOP_ENTRY"
}

case_window_class_is_the_one_the_desktop_entry_names() {
    start_prismel
    # The process is the unpacked program itself, not one installed elsewhere.
    local running
    running=$(readlink -f "/proc/$PRISMEL_PID/exe")
    [ "$running" = "$PRISMEL_BINARY" ] || fail "expected the process to run $PRISMEL_BINARY, it runs $running"

    local instance class wm_class_key exec
    read -r instance class < <(window_class)
    note "WM_CLASS: \"$instance\", \"$class\""
    wm_class_key=$(desktop_field StartupWMClass)
    [ -n "$wm_class_key" ] || fail "the desktop entry has no StartupWMClass"
    [ "$class" = "$wm_class_key" ] ||
        fail "expected the window's class to be StartupWMClass=$wm_class_key of the desktop entry, it is '$class'"
    exec=$(desktop_field Exec)
    [ "$instance" = "${exec%% *}" ] ||
        fail "expected the window's instance name to be the program the entry runs (${exec%% *}), it is '$instance'"

    # The window carries its own icon too, in the sizes the package installs, for a task bar without the entry.
    local icons size
    icons=$(xprop -id "$PRISMEL_WINDOW" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)') || true
    for size in 16 32 48; do
        grep -qx "Icon ($size x $size)" <<<"$icons" ||
            fail "expected a ${size}x${size} image in the window's _NET_WM_ICON, it has: ${icons:-none}"
    done

    close_with_escape
}

run_case "the window's class is the one the desktop entry names" case_window_class_is_the_one_the_desktop_entry_names
finish
