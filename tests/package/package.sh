#!/usr/bin/env bash
# Spindo as a user installs it from source, with `cmake --install`: the
# launcher, icon and AppStream metadata validate, the manual page is found as
# `man spindo` finds it, the launcher starts the installed program, which
# plays through its installed player, and removing by the installation's list
# leaves nothing behind. (The Debian package has its own test, debian.sh.)
# Usage: package.sh BUILD_DIR APP_ID [--with-program]
# shellcheck source-path=SCRIPTDIR
set -euo pipefail
build_dir=$1
app_id=$2
with_program=${3:-}
here=$(cd "$(dirname "$0")" && pwd)

if [ "$with_program" = --with-program ]; then
    # The session gives the program a private HOME and display, and removes its
    # own folder at exit; this test's folder goes with it.
    # shellcheck source=../e2e/x11session.sh
    source "$here/../e2e/x11session.sh"
    work=$e2e_work/package
    mkdir -p "$work"
else
    work=$(mktemp -d /tmp/spindo-package-XXXXXX)
    trap 'rm -rf "$work"' EXIT
    fail() {
        echo "FAIL: $*" >&2
        exit 1
    }
    echo "NOTE: this build has no spindo program yet: the launcher's Exec, the" \
        "package's library dependencies and the start are not checked"
fi

# Installing writes the list of installed files into the build folder; the
# user's own list from a real installation is kept.
manifest=$build_dir/install_manifest.txt
[ -f "$manifest" ] && cp -p "$manifest" "$work/manifest.saved"
restore_manifest() {
    if [ -f "$work/manifest.saved" ]; then
        cp -p "$work/manifest.saved" "$manifest"
    else
        rm -f "$manifest"
    fi
}

installed=(
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$app_id.svg"
    "share/icons/hicolor/48x48/apps/$app_id.png"
    share/man/man1/spindo.1
)
[ "$with_program" = --with-program ] && installed+=(bin/spindo libexec/spindo/spindo-cdplayer libexec/spindo/spindo-cuesheet.so
        libexec/spindo/spindo-discnames)

# png_size FILE: "WIDTHxHEIGHT" from the PNG header's two big-endian words.
png_size() {
    local b
    read -r -a b <<<"$(od -An -tu1 -j16 -N8 "$1")"
    echo "$((b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]))x$((b[4] << 24 | b[5] << 16 | b[6] << 8 | b[7]))"
}

# desktop_key FILE KEY: the value of KEY in the launcher's main group.
desktop_key() {
    sed -n "/^\[Desktop Entry\]/,/^\[/s/^$2=//p" "$1"
}

# check_installation PREFIX: every file is there and the desktop's own
# validators accept the launcher and the metadata.
check_installation() {
    local prefix=$1 file
    for file in "${installed[@]}"; do
        [ -f "$prefix/$file" ] || fail "$file was not installed under $prefix"
    done
    local launcher=$prefix/share/applications/$app_id.desktop
    desktop-file-validate "$launcher" || fail "desktop-file-validate rejects $launcher"
    appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" ||
        fail "appstreamcli rejects the metadata: $(cat "$work/appstream.log")"
    # The metadata's launchable must name the launcher installed beside it.
    appstreamcli validate-tree --no-net "$prefix" >"$work/appstream.log" ||
        fail "appstreamcli rejects the installed tree: $(cat "$work/appstream.log")"
    [ "$(desktop_key "$launcher" Exec)" = spindo ] || fail "Exec is '$(desktop_key "$launcher" Exec)'"
    [ "$(desktop_key "$launcher" Icon)" = "$app_id" ] || fail "Icon is '$(desktop_key "$launcher" Icon)'"
    [ "$(desktop_key "$launcher" Categories)" = "AudioVideo;Audio;Player;" ] ||
        fail "Categories are '$(desktop_key "$launcher" Categories)'"
    local size
    size=$(png_size "$prefix/share/icons/hicolor/48x48/apps/$app_id.png")
    [ "$size" = 48x48 ] || fail "the 48 pixel icon is $size"
}

# no_files_under FOLDER: nothing but empty folders is left.
no_files_under() {
    local left
    [ -d "$1" ] || return 0
    left=$(find "$1" ! -type d | head -n 5)
    [ -z "$left" ] || fail "left behind after removal: $left"
}

echo "install from source"
cmake --install "$build_dir" --prefix "$work/prefix" >"$work/install.log" ||
    fail "cmake --install failed: $(cat "$work/install.log")"
check_installation "$work/prefix"
# man finds the pages of each folder on the PATH in its ../share/man, as for
# ~/.local/bin: the prefix's program and its page go together.
page=$(env -u MANPATH PATH="$work/prefix/bin:$PATH" man -w spindo) || fail "man spindo finds no page: $page"
[ "$page" = "$work/prefix/share/man/man1/spindo.1" ] || fail "man spindo reads $page"
env -u MANPATH MANWIDTH=80 PATH="$work/prefix/bin:$PATH" man -P cat spindo >"$work/man.txt" 2>&1 ||
    fail "man spindo failed: $(cat "$work/man.txt")"
grep -q SPINDO_DRIVES "$work/man.txt" || fail "the manual page does not show: $(cat "$work/man.txt")"

if [ "$with_program" = --with-program ]; then
    echo "the launcher starts the installed program"
    exec_name=$(desktop_key "$work/prefix/share/applications/$app_id.desktop" Exec)
    spindo=$(PATH=$work/prefix/bin command -v "$exec_name") ||
        fail "Exec=$exec_name is not found on the installed PATH"
    [ "$spindo" = "$work/prefix/bin/spindo" ] || fail "Exec resolves to $spindo"
    # A simulated drive, so that nothing here touches a real one.
    export SPINDO_DRIVES="d=sim:$work/disc.state"
    start_spindo
    # The window manager's icon for the window is ours, at launcher size too;
    # it follows the first frame.
    wait_for 10 sh -c "xprop -id $spindo_window _NET_WM_ICON | grep -q 'Icon (48 x 48)'" ||
        fail "the window does not carry the application's icon: $(xprop -id "$spindo_window" _NET_WM_ICON | head -c 200)"
    # The desktop ties the running window to the launcher by its class.
    launcher_class=$(desktop_key "$work/prefix/share/applications/$app_id.desktop" StartupWMClass)
    window_class=$(xprop -id "$spindo_window" WM_CLASS)
    [[ $window_class == *", \"$launcher_class\"" ]] ||
        fail "the window's class ($window_class) is not the launcher's ($launcher_class)"
    close_with_escape

    echo "the desktop offers the installed program for an audio CD"
    # The desktop's handlers come from the launchers' index, which the system's
    # trigger builds after an installation; the clean root runs no triggers.
    applications=$work/prefix/share/applications
    update-desktop-database "$applications" || fail "update-desktop-database failed on $applications"
    handlers=$(PATH=$work/prefix/bin:$PATH XDG_DATA_DIRS=$work/prefix/share gio mime x-content/audio-cdda) ||
        fail "gio mime failed: $handlers"
    rm -f "$applications/mimeinfo.cache"
    grep -qx "\s*$app_id.desktop" <<<"$handlers" ||
        fail "the handlers of an audio CD do not include $app_id.desktop: $handlers"

    echo "the installed program plays a disc image through its installed CD player"
    # Ten seconds of one sample over and over, recorded by SDL's disk output.
    head -c $((2352 * 750)) /dev/zero | tr '\0' '\1' >"$work/disc.bin"
    printf 'FILE "disc.bin" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n' >"$work/disc.cue"
    export SPINDO_DRIVES="d=$work/disc.cue" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/heard.raw
    start_spindo
    press 1
    # The running player holds its drive's lock file, which names its process.
    player_pid() { cat "$XDG_RUNTIME_DIR"/spindo/*.lock 2>/dev/null | head -n 1; }
    installed_player() {
        [ "$(readlink "/proc/$(player_pid)/exe")" = "$work/prefix/libexec/spindo/spindo-cdplayer" ]
    }
    wait_for 10 installed_player || fail "no player runs from $work/prefix/libexec/spindo"
    grep -q " $work/prefix/libexec/spindo/spindo-cuesheet.so$" "/proc/$spindo_pid/maps" ||
        fail "the program did not read the sheet with the installed sheet reader"
    player=$(player_pid)
    e2e_pids+=("$player")
    heard() { [ "$(tr -d '\0' <"$work/heard.raw" | head -c 1 | wc -c)" = 1 ]; }
    wait_for 10 heard || fail "the player's output recorded nothing"
    press 4
    # Ended, or ended and not yet reaped by init.
    player_gone() { ! grep -qv '^[^)]*) Z' "/proc/$player/stat" 2>/dev/null; }
    wait_for 10 player_gone || fail "Stop did not end the player"
    close_with_escape
fi

echo "remove what the source installation put there"
xargs -d '\n' rm -- <"$manifest"
no_files_under "$work/prefix"
restore_manifest
echo "package: all checks passed"
