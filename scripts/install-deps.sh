#!/usr/bin/env bash
# Installs what Spindo needs to build, run and test on Debian 12.
# Usage: scripts/install-deps.sh [run|headless|test]
#        scripts/install-deps.sh --list [run|headless|test]
# With --list it installs nothing and prints the packages, one a line: CI
# (.ci/run) lets the tests run only the programs that these packages bring.
set -euo pipefail

list=false
if [ "${1:-}" = --list ]; then
    list=true
    shift
fi
mode=${1:-run}
case $mode in
    run | headless | test) ;;
    *) echo "usage: $0 [--list] [run|headless|test]" >&2; exit 2 ;;
esac

packages=(
    build-essential cmake pkg-config   # compiler and build system
    qt6-base-dev libgl-dev             # Qt 6 Widgets: windows, painting, input
    libcdio-dev                        # CD drives and disc images
    libsdl2-dev                        # digital playback: SDL 2 reaches PipeWire, PulseAudio and ALSA
    libcue-dev                         # cue sheets that name their own files: the sheet's parser
    libsndfile1-dev                    # those sheets' WAVE and FLAC files
    libxcb1-dev                        # X11 requests Qt has no call for (taskbar state)
    librsvg2-bin                       # rsvg-convert: renders the icon's pictures from its SVG
    fonts-wine                         # "MS Sans Serif", the face the forms were laid out in
    libfreetype-dev                    # reads that face's bitmap strikes without the font configuration
    zlib1g-dev                         # the checksum of the strikes kept in the cache
    libdiscid-dev                      # the MusicBrainz disc ID of a disc, for the lookup of its names
    libcurl4-openssl-dev               # the lookup's requests: one deadline each, a limit on each answer
    libglib2.0-dev                     # GLib's key file reader: the log-on start entry as the desktop reads it
)
if [ "$mode" = headless ]; then
    packages+=(
        xvfb openbox imagemagick       # run.sh without a display: a virtual one and a screenshot
        xdotool x11-utils              # run.sh without a display: waits for the window manager, closes the panel with Esc
    )
fi
if [ "$mode" = test ]; then
    packages+=(
        libgtest-dev libgmock-dev      # unit and integration tests
        libcdio-utils                  # cd-info, the reference for disc image tests
        libglib2.0-bin                 # gio launch: starts autostart entries as the desktop does; gio mime: an audio CD's handlers; gsettings, gdbus: the GNOME test
        xvfb openbox xdotool x11-utils # end-to-end tests on a real X server
        imagemagick                    # end-to-end tests: screenshots of the panel
        tint2                          # end-to-end tests: a desktop panel that reserves an edge
        gnome-shell mutter xwayland    # GNOME test: a headless GNOME Shell on Wayland with XWayland
        gjs                            # GNOME test: runs the shell's own D-Bus services
        kwin-x11                       # KDE test: KDE Plasma's window manager on X11, without the rest of Plasma
        xfwm4 xfce4-panel              # XFCE test: XFCE's window manager and its panel, which reserves the top edge
        dbus playerctl                 # tests and benchmarks: a private session bus; the media controls' client
        at-spi2-core python3-pyatspi   # accessibility test: the AT-SPI bus, a screen reader's view
        python3                        # the accessibility test's reader and the disc names test's web services, on /usr/bin/python3
        libx11-dev libbenchmark-dev    # benchmarks: first-frame timing, micro-benchmarks
        debootstrap                    # package test: the clean chroots the Debian package is built and installed in
        lintian                        # package test: Debian's checks of the package and its source
        man-db                         # package test: man reads the installed manual page
        desktop-file-utils             # desktop-file-validate checks the installed launcher
        appstream                      # appstreamcli checks the installed AppStream metadata
        clang libclang-rt-14-dev       # libFuzzer: the parsers of outside input under fuzzing
        llvm                           # llvm-symbolizer: a fuzzing fault's stack with function names and lines
        clang-format                   # scripts/check-format.sh: the C++ files as .clang-format lays them out
        libiscsi-bin                   # the emulated CD drive's own test: libiscsi's iscsi-inq and iscsi-ls log in to it
        qemu-system-x86 qemu-block-extra # real-drive test: a guest whose /dev/sr0 is the emulated drive, over iSCSI (libiscsi)
        linux-image-amd64              # real-drive test: the guest's kernel and its CD-ROM, SCSI and 9p modules
        busybox-static cpio kmod       # real-drive test: the guest's initramfs: its shell, its archive, the modules' dependencies
    )
fi

if $list; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
