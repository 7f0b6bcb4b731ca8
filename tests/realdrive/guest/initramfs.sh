#!/usr/bin/env bash
# initramfs.sh KERNEL_VERSION OUTPUT: the guest's initramfs, made from Debian's
# packages: busybox (static) as its shell and tools, and the kernel's modules
# for virtio, the SCSI CD-ROM driver and 9p, with their dependencies, from
# /lib/modules/KERNEL_VERSION.
set -euo pipefail
kernel_version=$1 output=$2
here=$(dirname "$0")
tree=$(mktemp -d "${TMPDIR:-/tmp}/spindo-initramfs-XXXXXX")
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree"/{bin,dev,proc,sys,newroot}
cp /bin/busybox "$tree/bin/busybox"
for applet in sh ln mount umount insmod mkdir chmod chroot cat echo mv sync poweroff; do
    ln -s busybox "$tree/bin/$applet"
done
cp "$here/init" "$tree/init"
chmod 755 "$tree/init"

# modprobe lists each module's dependencies before it, in load order; a module
# two others need is listed twice and loaded once.
modprobe -d / -S "$kernel_version" --show-depends -a \
    virtio_pci virtio_scsi sr_mod 9pnet_virtio 9p |
    awk '$1 == "insmod" && !seen[$2]++ { print $2 }' >"$tree/modules.list"
modules=()
while read -r module; do
    mkdir -p "$tree/lib/modules"
    cp "$module" "$tree/lib/modules/"
    modules+=("/lib/modules/$(basename "$module")")
done <"$tree/modules.list"
printf '%s\n' "${modules[@]}" >"$tree/modules"
rm "$tree/modules.list"

(cd "$tree" && find . | cpio --quiet -o -H newc) | gzip -1 >"$output"
