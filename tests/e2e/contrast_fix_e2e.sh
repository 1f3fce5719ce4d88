#!/usr/bin/env bash
# The sample menu's Fix Contrast entries on the real program in a real X server: for each row a failing pair is
# typed in, the entry's tool tip is read through the accessibility tree while the pointer rests on it, the entry is
# chosen by its access key, and then the code field, the sample's tool tip and accessible description and, after
# Esc, the stored settings are read.
#
# usage: contrast_fix_e2e.sh PATH-TO-PRISMEL

# The cases run through run_case.
# shellcheck disable=SC2317
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

ACCESSIBLE_TEXTS="$(dirname "${BASH_SOURCE[0]}")/accessible_texts.py"
MENU_NAMES="$(dirname "${BASH_SOURCE[0]}")/menu_names.py"
# A corner of the sample that its text never covers.
readonly SAMPLE_POINT=(15 146)
# The entries in the order of the submenu, and their access keys.
readonly ENTRIES=("Text to AA (4.5:1)" "Text to AAA (7:1)" "Background to AA (4.5:1)" "Background to AAA (7:1)")
readonly ENTRY_KEYS=(t e b a)

e2e_accessible() {
    /usr/bin/python3 "$ACCESSIBLE_TEXTS" "$@"
}

# set_pair TEXT BACKGROUND TARGET: types the two colours in with their target options, then selects TARGET
# (Foreground or Background).
set_pair() {
    press alt+f alt+c ctrl+a
    type_text "$1"
    expect_code "$1" "the text colour typed in"
    press alt+a alt+c ctrl+a
    type_text "$2"
    expect_code "$2" "the background typed in"
    [ "$3" = Background ] || press alt+f
}

# tree_has ROLE TEXT: the program's accessibility tree holds a showing object of that role whose name or
# description contains TEXT (line breaks in it read as \n).
tree_has() {
    e2e_accessible Prismel 2>/dev/null | awk -F '\t' -v role="$1" -v text="$2" \
        '$1 == role && (index($2, text) || index($3, text)) { found = 1 } END { exit !found }'
}

# open_fix_menu: presses F in the open sample menu and Down through the submenu. Sets ENABLED_ENTRIES to the
# indices of the entries the keyboard lands on, the enabled ones, and ENTRY_PLACE to "X Y WIDTH HEIGHT INDEX" of
# one of them, from which the others are placed.
open_fix_menu() {
    local places x y width height name i
    places=$(/usr/bin/python3 "$MENU_NAMES" --places f Down Down Down Down) ||
        fail "could not read the accessibility tree"
    ENTRY_PLACE=
    ENABLED_ENTRIES=" "
    while read -r x y width height name; do
        for i in "${!ENTRIES[@]}"; do
            if [ "${ENTRIES[$i]}" = "$name" ]; then
                ENTRY_PLACE="$x $y $width $height $i"
                [[ $ENABLED_ENTRIES == *" $i "* ]] || ENABLED_ENTRIES+="$i "
            fi
        done
    done <<<"$places"
    [ -n "$ENTRY_PLACE" ] || fail "F did not land on an entry of Fix Contrast; the focus went to: $places"
}

# entry_tool_tip_is INDEX TEXT: rests the pointer on entry INDEX (0 to 3) of the open submenu until its tool tip,
# as the accessibility tree has it, reads TEXT.
entry_tool_tip_is() {
    local x y width height reference
    read -r x y width height reference <<<"$ENTRY_PLACE"
    local pointer_y=$((y + ($1 - reference) * height + height / 2))
    xdotool mousemove --sync $((x + width / 2)) "$pointer_y"
    sleep 0.2
    xdotool mousemove --sync $((x + width / 2 + 2)) "$((pointer_y + 1))"
    local deadline=$((SECONDS + E2E_TIMEOUT)) tip
    while true; do
        tip=$(e2e_accessible Prismel 2>/dev/null | awk -F '\t' '$1 == "tool tip" { print $2; exit }')
        [ "$tip" != "$2" ] || return 0
        ((SECONDS < deadline)) || fail "the tool tip over '${ENTRIES[$1]}' reads '$tip', expected '$2'"
        sleep 0.2
    done
}

# sample_tool_tip_has TEXT: rests the pointer on the sample until its tool tip comes up holding TEXT.
sample_tool_tip_has() {
    local x y
    read -r x y < <(screen_point "${SAMPLE_POINT[@]}")
    xdotool mousemove --sync "$x" "$y"
    sleep 0.2
    xdotool mousemove --sync $((x + 2)) $((y + 1))
    poll tree_has "tool tip" "$1"
}

# fix_row TEXT BACKGROUND TARGET ENTRY ENABLED TOOLTIP CODE SAMPLE STORED
#   ENTRY: index into ENTRIES; ENABLED: yes or no; CODE: what the code field shows afterwards; SAMPLE: what the
#   sample's tool tip and description both hold afterwards (the text's code, the background's and the ratio),
#   separated by spaces; STORED: KEY=VALUE settings expected after Esc, separated by spaces.
fix_row() {
    local text=$1 background=$2 target=$3 entry=$4 enabled=$5 tool_tip=$6 code=$7 sample=$8 stored=$9
    start_session_bus
    on_exit 'e2e_end_process "$BUS_PID"'
    PRISMEL_ENV=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    forget_settings
    start_prismel
    set_pair "$text" "$background" "$target"

    right_click "${SAMPLE_POINT[@]}"
    open_fix_menu
    if [ "$enabled" = yes ]; then
        [[ $ENABLED_ENTRIES == *" $entry "* ]] || fail "'${ENTRIES[$entry]}' is disabled"
    else
        [[ $ENABLED_ENTRIES != *" $entry "* ]] || fail "'${ENTRIES[$entry]}' is enabled"
    fi
    entry_tool_tip_is "$entry" "$tool_tip"
    press "${ENTRY_KEYS[$entry]}"
    sleep 0.4
    if [ "$enabled" = no ]; then
        # A disabled entry takes no key; the menus are still open.
        press Escape Escape
    fi

    expect_code "$code" "after '${ENTRIES[$entry]}'"
    local said part
    read -ra said <<<"$sample"
    sample_tool_tip_has "${said[0]}" || fail "no tool tip of the sample came up with '${said[0]}' in it"
    for part in "${said[@]}"; do
        tree_has "tool tip" "$part" || fail "the sample's tool tip lacks '$part'"
        tree_has label "$part" || fail "the sample's accessible description lacks '$part'"
    done

    close_with_escape
    local pair
    for pair in $stored; do
        expect_setting "${pair%%=*}" "${pair#*=}"
    done
}

# One row per entry, and two more of them with the other target.
run_case "text to AA with the text as target: one write of the code, darker only" \
    fix_row "#777777" "#FFFFFF" Foreground 0 yes \
    "No lighter text reaches 4.5:1; makes it darker: #767676, 4.54:1." \
    "#767676" "#767676 #FFFFFF 4.54:1" "Red=118 Green=118 Blue=118 Foreground=True OtherColour=#FFFFFF"
run_case "text to AAA with the background as target, through the other target and back" \
    fix_row "#777777" "#FFFFFF" Background 1 yes \
    "No lighter text reaches 7:1; makes it darker: #595959, 7.00:1." \
    "#FFFFFF" "#595959 #FFFFFF 7.00:1" "Red=255 Background=True OtherColour=#595959"
run_case "text to AAA out of reach either way: disabled" \
    fix_row "#000000" "#808080" Background 1 no \
    "No text of this hue reaches 7:1 on this background, darker or lighter." \
    "#808080" "#000000 #808080 5.31:1" "Red=128 OtherColour=#000000"
run_case "background to AA already reached: disabled" \
    fix_row "#000000" "#808080" Background 2 no \
    "The background already reaches 4.5:1 behind this text: 5.31:1." \
    "#808080" "#000000 #808080 5.31:1" "Red=128 OtherColour=#000000"
run_case "background to AAA with the text as target, lighter only" \
    fix_row "#000000" "#808080" Foreground 3 yes \
    "No darker background reaches 7:1; makes it lighter: #959595, 7.01:1." \
    "#000000" "#000000 #959595 7.01:1" "Red=0 Foreground=True OtherColour=#959595"
run_case "background to AA with the background as target, darker only" \
    fix_row "#FFFFFF" "#1E90FF" Background 2 yes \
    "No lighter background reaches 4.5:1; makes it darker: #0077DB, 4.50:1." \
    "#0077DB" "#FFFFFF #0077DB 4.50:1" "Red=0 Green=119 Blue=219 OtherColour=#FFFFFF"
finish
