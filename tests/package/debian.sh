#!/usr/bin/env bash
# The Debian source package as a distribution builds it: dpkg-buildpackage in a
# clean chroot made with debootstrap from the archive this machine's apt uses,
# with only the Build-Depends installed; the package it makes installed with
# apt into a second clean chroot, which must pull in every library the
# programs need, and the installed program and manual page used there;
# lintian on the package and its source: no error and no warning.
# Usage: debian.sh SOURCE_DIR WORK_PARENT CACHE_DIR
# The chroot's base system is kept in CACHE_DIR (under a lock) for later runs.
set -euo pipefail
source_dir=$1
work_parent=$2
cache=$3
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# step TEXT: what the test does next, after the seconds it has taken so far.
step() {
    echo "[${SECONDS} s] $*"
}
# debootstrap and chroot need root; as a user the test runs itself with sudo,
# which must not ask for a password while the tests run.
if [ "$(id -u)" != 0 ]; then
    exec sudo -n -- "$BASH" "$0" "$@"
fi

mkdir -p "$work_parent" "$cache"
work=$(mktemp -d "$work_parent/debian-package-XXXXXX")
# Nothing is mounted there outside the namespaces below; should anything be,
# the removal stays off it.
trap 'rm -rf --one-file-system "$work"' EXIT

# The distribution and its archive, as this machine's apt knows them: the
# suite of its release, its updates and its security updates.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' |
    awk -v c="$codename" '$2 == c || $2 == c "-updates" || $2 == c "-security"' | sort -u |
    awk '{print "deb " $1 " " $2 " " $3}' >"$work/sources.list"
mirror=$(awk -v c="$codename" '$3 == c {print $2; exit}' "$work/sources.list")
[ -n "$mirror" ] || fail "apt has no archive for $codename: $(apt-get indextargets --format '$(REPO_URI) $(RELEASE)')"

# The base system, made once per release and archive and kept whole or not at
# all; tests side by side wait for the one that makes it.
base=$cache/$codename-$(echo "$mirror" | md5sum | cut -c1-12).tar
exec {lock}>"$cache/lock"
flock "$lock"
if [ ! -f "$base" ]; then
    step "debootstrap $codename from $mirror"
    # In a mount namespace of its own, so that the file systems it mounts in
    # the new system go with it, however it ends.
    unshare --mount --propagation private -- \
        debootstrap --variant=minbase "$codename" "$work/base" "$mirror" >"$work/debootstrap.log" 2>&1 ||
        fail "debootstrap failed: $(tail -n 20 "$work/debootstrap.log")"
    tar -C "$work/base" -cf "$base.partial" . && mv "$base.partial" "$base"
    rm -rf "$work/base"
fi
flock -u "$lock"

# new_chroot NAME: a clean system from the base, with the archive and the
# machine's name servers.
new_chroot() {
    mkdir "$work/$1"
    tar -C "$work/$1" -xf "$base"
    cp "$work/sources.list" "$work/$1/etc/apt/sources.list"
    cp -L /etc/resolv.conf "$work/$1/etc/resolv.conf"
}
# in_chroot NAME COMMAND: runs the shell command as root in the chroot, with
# /proc mounted in a mount namespace of its own, so that nothing stays
# mounted when it ends, however it ends.
in_chroot() {
    unshare --mount --fork --propagation private -- sh -c \
        'mount -t proc proc "$1/proc" && exec chroot "$1" /usr/bin/env -i \
            PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
            DEBIAN_FRONTEND=noninteractive sh -ec "$2"' sh "$work/$1" "$2"
}
apt_install='apt-get install -y -q --no-install-recommends'

# The source tree as a checkout holds it: no build folders, no repository.
step "copy the source"
new_chroot build
mkdir -p "$work/build/src/spindo"
tar -C "$source_dir" --exclude-vcs --exclude='./build*' --exclude='./out' -cf - . |
    tar -C "$work/build/src/spindo" -xf -

step "install the Build-Depends in a clean chroot"
in_chroot build "apt-get update -q && $apt_install build-essential && apt-get build-dep -y -q --no-install-recommends /src/spindo" \
    >"$work/build-deps.log" 2>&1 || fail "the Build-Depends do not install: $(tail -n 30 "$work/build-deps.log")"

step "dpkg-buildpackage -us -uc"
# Without the project's tests, which need desktops of their own, and below the
# desktop tests that run beside it in priority; as many jobs as CMake's own
# setting asks for, else one a core.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
in_chroot build "cd /src/spindo && DEB_BUILD_OPTIONS='nocheck parallel=$jobs' nice -n 10 dpkg-buildpackage -us -uc" \
    >"$work/dpkg-buildpackage.log" 2>&1 ||
    fail "dpkg-buildpackage failed: $(tail -n 40 "$work/dpkg-buildpackage.log")"
version=$(in_chroot build "cd /src/spindo && dpkg-parsechangelog -S Version")
arch=$(dpkg --print-architecture)
deb=$work/build/src/spindo_${version}_$arch.deb
dsc=$work/build/src/spindo_$version.dsc
{ [ -f "$deb" ] && [ -f "$dsc" ]; } || fail "dpkg-buildpackage made no $deb and $dsc: $(ls "$work/build/src")"

# The software centres' list of releases names the package's version.
grep -q "<release version=\"$version\"" "$source_dir/desktop/org.example.Spindo.metainfo.xml" ||
    fail "the AppStream metadata lists no release $version"

step "install the package with apt into a second clean chroot"
new_chroot install
cp "$deb" "$work/install/tmp/"
# man-db to read the manual page as a user would.
in_chroot install "apt-get update -q && $apt_install man-db /tmp/$(basename "$deb")" \
    >"$work/install.log" 2>&1 || fail "apt cannot install the package: $(tail -n 30 "$work/install.log")"

step "run the installed program"
answer=$(in_chroot install "spindo --version") || fail "the installed spindo --version failed: $answer"
[ "$(head -n 1 <<<"$answer")" = "spindo $version" ] ||
    fail "the installed program says '$(head -n 1 <<<"$answer")', the package is $version"
# Every program and module finds each library it links: apt pulled them in.
for program in /usr/bin/spindo /usr/libexec/spindo/spindo-cdplayer \
    /usr/libexec/spindo/spindo-cuesheet.so /usr/libexec/spindo/spindo-discnames; do
    libraries=$(in_chroot install "ldd $program") || fail "ldd $program failed: $libraries"
    ! grep -q 'not found' <<<"$libraries" || fail "$program lacks libraries in the installed system: $libraries"
done
# The face the panel was laid out in is read from its file, not linked.
[ -f "$work/install/usr/share/wine/fonts/ms_sans_serif.ttf" ] || fail "the package did not pull in fonts-wine"
page=$(in_chroot install "MANWIDTH=80 man -P cat spindo 2>&1") || fail "man spindo failed: $page"
grep -q 'SPINDO_DRIVES' <<<"$page" || fail "man spindo does not show the manual page: $page"

step "lintian"
# Errors and warnings fail; the informational and pedantic tags are printed
# for the reader, each justified where the package is described.
status=0
lintian --pedantic -I --fail-on error,warning "$deb" "$dsc" >"$work/lintian.log" 2>&1 || status=$?
cat "$work/lintian.log"
[ "$status" = 0 ] || fail "lintian found errors or warnings (status $status)"
step "debian package: all checks passed"
