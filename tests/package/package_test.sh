#!/usr/bin/env bash
# The Debian package as a person gets it: CPack builds it from the build tree into a scratch folder; it must hold
# exactly what `cmake --install --prefix /usr` installs, its desktop entry and metadata must validate and agree
# with each other, lintian must find no error in it, and the program unpacked from it must open its window.
# Nothing is installed on the machine, and the build tree's install manifest, which CPack and the install
# rewrite, is put back as it was.
#
# usage: package_test.sh BUILD-DIR VERSION PATH-TO-PRISMEL

# shellcheck source=../lib/cases.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/cases.sh"

if [ "$#" -ne 3 ] || [ ! -f "$1/CPackConfig.cmake" ] || [ ! -x "$3" ]; then
    echo "usage: $0 BUILD-DIR VERSION PATH-TO-PRISMEL (a configured and built tree)" >&2
    exit 2
fi
build=$(readlink -f "$1")
version=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

readonly APP_ID=net.quenwick.Prismel
readonly DESKTOP_ENTRY=usr/share/applications/$APP_ID.desktop
readonly METAINFO=usr/share/metainfo/$APP_ID.metainfo.xml

missing=()
for tool in cmake cpack dpkg-deb dpkg-parsechangelog lintian desktop-file-validate appstreamcli file gzip; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "FAIL: these tools are missing: ${missing[*]} (scripts/setup installs them)" >&2
    exit 1
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/prismel-package.XXXXXX")
manifest=$build/install_manifest.txt
had_manifest=false
if [ -f "$manifest" ]; then
    cp -p "$manifest" "$scratch/install_manifest.txt"
    had_manifest=true
fi

cleanup() {
    if $had_manifest; then
        cp -p "$scratch/install_manifest.txt" "$manifest"
    else
        rm -f "$manifest"
    fi
    rm -rf "$scratch"
}
on_exit cleanup

# desktop_field FILE KEY: the value of KEY= in the [Desktop Entry] group of a desktop entry.
desktop_field() {
    awk -v key="$2" '
        /^\[/ { in_group = ($0 == "[Desktop Entry]"); next }
        in_group && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$1"
}

# --- The package and the install ----------------------------------------------------------------------------

echo "--- building the package with cpack"
arch=$(dpkg --print-architecture)
if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/cpack" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    fail "cpack failed"
fi
deb=$scratch/cpack/prismel_${version}_${arch}.deb
[ -f "$deb" ] || fail "expected cpack to make $(basename "$deb"), it made: $(cd "$scratch/cpack" && ls ./*.deb 2>&1)"

echo "--- installing into a scratch DESTDIR with the prefix /usr"
DESTDIR=$scratch/install cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$scratch/install.log")"
install=$scratch/install

echo "--- unpacking the package"
unpacked=$scratch/unpacked
dpkg-deb -x "$deb" "$unpacked"

# --- The cases ----------------------------------------------------------------------------------------------

case_control_fields_name_the_package() {
    local field expected seen
    for field in Package=prismel "Version=$version" "Architecture=$arch" Section=graphics; do
        expected=${field#*=}
        seen=$(dpkg-deb -f "$deb" "${field%%=*}")
        [ "$seen" = "$expected" ] || fail "expected ${field%%=*}: $expected in the control file, saw '$seen'"
    done
    [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "the control file names no maintainer"
    # The summary line and at least one line of long description.
    [ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 2 ] ||
        fail "expected a summary and a long description, saw: $(dpkg-deb -f "$deb" Description)"
    # shlibdeps found the libraries the program is linked with.
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libxcb1; do
        [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
            fail "expected Depends to name $library, it reads: $depends"
    done
    seen=$(dpkg-deb -f "$deb" Recommends)
    [ "$seen" = qt6-wayland ] || fail "expected Recommends: qt6-wayland, saw '$seen'"
}

# Regular files and symbolic links (directories aside) of the package, as paths below /.
package_files() {
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort
}

install_files() {
    (cd "$install" && find . ! -type d | sed 's|^\./||' | sort)
}

case_package_holds_what_the_install_holds() {
    local expected_layout=(
        usr/bin/prismel
        "$DESKTOP_ENTRY"
        "$METAINFO"
        "usr/share/icons/hicolor/16x16/apps/$APP_ID.png"
        "usr/share/icons/hicolor/32x32/apps/$APP_ID.png"
        "usr/share/icons/hicolor/48x48/apps/$APP_ID.png"
        "usr/share/icons/hicolor/scalable/apps/$APP_ID.svg"
        usr/share/doc/prismel/copyright
        usr/share/doc/prismel/changelog.gz
    )
    local path
    for path in "${expected_layout[@]}"; do
        [ -f "$install/$path" ] || fail "expected the install to put /$path, it did not; it put: $(install_files)"
    done
    package_files >"$scratch/package.list"
    install_files >"$scratch/install.list"
    diff -u "$scratch/install.list" "$scratch/package.list" >"$scratch/lists.diff" ||
        fail "the package's files (+) differ from the install's (-):
$(cat "$scratch/lists.diff")"
    # The same bytes, save the program, which the package holds stripped.
    while read -r path; do
        if [ "$path" = usr/bin/prismel ]; then
            file -b "$unpacked/$path" | grep -q '^ELF.*, stripped' ||
                fail "expected a stripped program in the package, it is: $(file -b "$unpacked/$path")"
        else
            cmp -s "$install/$path" "$unpacked/$path" || fail "/$path in the package differs from the installed one"
        fi
    done <"$scratch/install.list"
}

case_desktop_entry_validates_and_names_what_the_package_holds() {
    local entry=$unpacked/$DESKTOP_ENTRY report
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects the entry: $report"
    # Hints (such as one for naming two main categories) are advice; errors and warnings are not accepted.
    ! grep -Eq ': (error|warning):' <<<"$report" || fail "desktop-file-validate: $report"
    local key
    for key in Name Comment Icon Exec Categories; do
        [ -n "$(desktop_field "$entry" "$key")" ] || fail "the desktop entry has no $key"
    done
    [ "$(desktop_field "$entry" Name)" = Prismel ] ||
        fail "expected the menu to show Prismel, the entry's Name is '$(desktop_field "$entry" Name)'"
    local category
    for category in Graphics Utility; do
        [[ ";$(desktop_field "$entry" Categories)" == *";$category;"* ]] ||
            fail "expected the category $category, the entry has: $(desktop_field "$entry" Categories)"
    done
    local exec
    exec=$(desktop_field "$entry" Exec)
    [ -x "$unpacked/usr/bin/${exec%% *}" ] || fail "Exec=$exec names no program in /usr/bin of the package"
    local icon size
    icon=$(desktop_field "$entry" Icon)
    [ "$icon" = "$APP_ID" ] || fail "expected Icon=$APP_ID, saw Icon=$icon"
    for size in 16 32 48; do
        local png=$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
        [ -f "$png" ] || fail "the package has no ${size}x${size} icon $icon.png"
        file -b "$png" | grep -q "^PNG image data, $size x $size," ||
            fail "the ${size}x${size} icon is not a PNG of that size: $(file -b "$png")"
    done
    [ -f "$unpacked/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the package has no scalable icon $icon.svg"
}

case_metainfo_validates_and_describes_this_version() {
    local metainfo=$unpacked/$METAINFO report
    report=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) ||
        fail "appstreamcli rejects the metadata: $report"
    grep -q "<id>$APP_ID</id>" "$metainfo" || fail "expected the component id $APP_ID"
    grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" ||
        fail "expected the metadata to launch $APP_ID.desktop, the desktop entry of the package"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "expected a release $version in the metadata"
    grep -Eq '<image[^>]*>https://[^<]+/docs/screenshot\.png</image>' "$metainfo" ||
        fail "expected a screenshot image at a URL ending in docs/screenshot.png"
    grep -q '<content_rating type="oars-' "$metainfo" || fail "expected a content rating"
    # The newest Debian changelog entry is this version.
    gzip -dc "$unpacked/usr/share/doc/prismel/changelog.gz" >"$scratch/changelog"
    local logged
    logged=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)
    [ "$logged" = "$version" ] || fail "expected the changelog's newest entry to be $version, it is $logged"
}

case_lintian_finds_no_error() {
    # Warnings and notes are shown for a person to judge; an error fails. lintian says on standard error that
    # it runs as root.
    local status=0
    lintian --fail-on error --no-tag-display-limit "$deb" >"$scratch/lintian.out" 2>"$scratch/lintian.err" ||
        status=$?
    cat "$scratch/lintian.out"
    ! grep -q '^E: ' "$scratch/lintian.out" || fail "lintian reports errors"
    [ "$status" -eq 0 ] || fail "lintian ended with status $status: $(cat "$scratch/lintian.err")"
}

case_unpacked_program_shows_its_window() {
    bash "$here/packaged_window.sh" "$unpacked/usr/bin/prismel" "$unpacked/$DESKTOP_ENTRY"
}

run_case "the control file names the package, its version, section and dependencies" case_control_fields_name_the_package
run_case "the package holds what the install holds" case_package_holds_what_the_install_holds
run_case "the desktop entry validates and names what the package holds" \
    case_desktop_entry_validates_and_names_what_the_package_holds
run_case "the metadata validates and describes this version" case_metainfo_validates_and_describes_this_version
run_case "lintian finds no error in the package" case_lintian_finds_no_error
run_case "the program unpacked from the package shows its window" case_unpacked_program_shows_its_window

finish
