#!/usr/bin/env bash
# The window's position round-trips through the settings file in locales with their own digits, minus signs and
# direction marks. For each locale: a file that an earlier build wrote there (Top and Left negative, in the locale's
# own form) is read, the window stands where it says, and the close writes them back in ASCII digits with an ASCII
# minus; a second run in the same locale reads that and saves the same again. No warning is given on the way.
#
# usage: settings_locales.sh PATH-TO-PRISMEL

# The cases run through run_case.
# shellcheck disable=SC2317
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# The frame's position, in pixels, and in twips as the file holds it.
readonly LEFT_PX=-20 TOP_PX=-10
readonly LEFT_TWIPS=$((LEFT_PX * TWIPS_PER_PIXEL)) TOP_TWIPS=$((TOP_PX * TWIPS_PER_PIXEL))

# in_locale LOCALE env -i NAME=VALUE... PROGRAM: the clean environment that start_prismel gives, in that locale.
in_locale() {
    local locale=$1 args=() arg
    shift
    for arg in "$@"; do
        [[ $arg == LC_ALL=* ]] && arg=LC_ALL=$locale
        args+=("$arg")
    done
    exec "${args[@]}"
}

# earlier_form LOCALE NUMBER: the number as QLocale of that locale writes it, as builds before this one saved it.
earlier_form() {
    python3 - "$1" "$2" <<'EOF'
import sys
locale, number = sys.argv[1], sys.argv[2]
digits = {"ar_SA": "٠١٢٣٤٥٦٧٨٩", "fa_IR": "۰۱۲۳۴۵۶۷۸۹", "ps_AF": "۰۱۲۳۴۵۶۷۸۹"}.get(locale, "0123456789")
minus = {"ar_SA": "\u061c-", "fa_IR": "\u200e\u2212", "he_IL": "\u200e-", "ps_AF": "\u200e-\u200e"}.get(locale, "-")
text = "".join(digits[int(c)] if c.isdigit() else c for c in number.lstrip("-"))
sys.stdout.write((minus if number.startswith("-") else "") + text)
EOF
}

round_trip() {
    local locale=$1
    use_profile "$locale"
    {
        printf '[Prismel]\nTop='
        earlier_form "$locale" "$TOP_TWIPS"
        printf '\nLeft='
        earlier_form "$locale" "$LEFT_TWIPS"
        printf '\n'
    } >"$SETTINGS_FILE"
    note "the file as an earlier build wrote it in $locale: $(grep -E '^(Top|Left)=' "$SETTINGS_FILE" | tr '\n' ' ')"
    local run
    for run in earlier ours; do
        start_prismel bash -c "$(declare -f in_locale); in_locale \"\$@\"" in-locale "$locale.UTF-8"
        local seen
        seen=$(frame_geometry | cut -d' ' -f1,2)
        [ "$seen" = "$LEFT_PX $TOP_PX" ] || fail "$run file in $locale: expected the frame at $LEFT_PX $TOP_PX, it stands at $seen"
        close_with_escape
        [ ! -s "$PRISMEL_STDERR" ] || fail "$run file in $locale: the program said: $(cat "$PRISMEL_STDERR")"
        expect_setting Top "$TOP_TWIPS"
        expect_setting Left "$LEFT_TWIPS"
    done
}

for locale in C de_DE ar_SA fa_IR he_IL ps_AF; do
    run_case "negative positions in $locale" round_trip "$locale"
done
finish
