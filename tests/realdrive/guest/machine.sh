# Sourced by the real-drive tests on the host, after desktop.sh: a QEMU guest
# made at test time from Debian's packages. Its kernel is the one the
# linux-image-amd64 package installs; its root file system is the host's,
# shared read-only over virtio-9p, so that it runs the very build and
# libraries of the other desktop tests; a writable share of the test's folder
# carries its command, its results and the requests for the drive.
need qemu-system-x86_64 qemu-system-x86
need modprobe kmod
need cpio cpio
# The initramfs's shell and tools: busybox linked statically.
dpkg-query -W -f='${Status}' busybox-static 2>/dev/null | grep -q 'ok installed' ||
    need busybox-static busybox-static

guest_share=$e2e_work/shared
mkdir -p "$guest_share/requests"
echo "$guest_share" >"$guest_share/spindo-host-folder"

# guest_kernel: the version of the kernel that linux-image-amd64 depends on,
# which need not be the one the host runs.
guest_kernel() {
    local depends
    depends=$(dpkg-query -W -f='${Depends}' linux-image-amd64 2>/dev/null) ||
        fail "no guest kernel: it comes with the Debian package linux-image-amd64" \
            "(scripts/install-deps.sh test installs it)"
    guest_kernel_version=$(sed -n 's/^linux-image-\([^ ,]*\).*/\1/p' <<<"$depends")
    [ -r "/boot/vmlinuz-$guest_kernel_version" ] && [ -d "/lib/modules/$guest_kernel_version" ] ||
        fail "the kernel $guest_kernel_version of linux-image-amd64 is not installed in /boot and /lib/modules"
}

# make_guest: the kernel and an initramfs of the test's own.
make_guest() {
    guest_kernel
    bash "$(dirname "${BASH_SOURCE[0]}")/initramfs.sh" "$guest_kernel_version" "$e2e_work/initrd.gz" ||
        fail "the guest's initramfs could not be made"
}

# start_guest DRIVE_URL COMMAND...: boots the guest, which runs COMMAND in the
# shared root, with the host's PATH and working folder, its output into
# guest.log in the shared folder (/run/spindo-test in the guest), and the CD
# drive at the iSCSI address DRIVE_URL on its virtio SCSI bus; sets guest_pid.
# The console goes to console.log. Software emulation: the machines' KVM does
# not run Debian's kernel.
start_guest() {
    local drive_url=$1
    shift
    {
        printf 'export PATH=%q\ncd %q\n' "$PATH" "$PWD"
        printf '%q ' "$@"
        printf '>/run/spindo-test/guest.log 2>&1\n'
    } >"$guest_share/spindo-guest-command"
    # As desktop.sh does: what the command runs may live in the host's /tmp.
    local kept
    for kept in ${PATH//:/ } "$@" "$PWD"; do
        [[ $kept == /tmp/?* ]] || continue
        kept=${kept#/tmp/} && echo "${kept%%/*}"
    done | sort -u >"$guest_share/spindo-guest-tmp"
    rm -f "$guest_share/spindo-guest-status"
    local drive=()
    [ -z "$drive_url" ] || drive=(-device virtio-scsi-pci,id=scsi0
        -drive "if=none,id=cd,format=raw,file=$drive_url"
        -device scsi-generic,drive=cd,bus=scsi0.0)
    qemu-system-x86_64 -machine pc -accel tcg,thread=multi -smp 2 -m 1536 \
        -nodefaults -display none -vga none -monitor none -no-reboot -nic none \
        -serial "file:$e2e_work/console.log" \
        -kernel "/boot/vmlinuz-$guest_kernel_version" -initrd "$e2e_work/initrd.gz" \
        -append "console=ttyS0 quiet panic=-1" \
        -fsdev local,id=root,path=/,security_model=none,readonly=on,multidevs=remap \
        -device virtio-9p-pci,fsdev=root,mount_tag=root \
        -fsdev "local,id=share,path=$guest_share,security_model=none,multidevs=remap" \
        -device virtio-9p-pci,fsdev=share,mount_tag=share \
        "${drive[@]}" >"$e2e_work/qemu.log" 2>&1 &
    guest_pid=$!
    e2e_pids+=("$guest_pid")
}

guest_running() { kill -0 "$guest_pid" 2>/dev/null; }

# wait_guest TIMEOUT: the guest's command ends within TIMEOUT seconds and the
# guest powers off; carries out the guest's requests meanwhile (see
# relay_requests). Fails with the guest's output unless the command succeeded.
wait_guest() {
    local deadline=$((SECONDS + $1))
    while guest_running; do
        relay_requests
        [ $SECONDS -lt $deadline ] || guest_fail "the guest did not finish within $1 seconds"
        sleep 0.05
    done
    [ -f "$guest_share/spindo-guest-status" ] || guest_fail "the guest ended without finishing its command"
    [ "$(cat "$guest_share/spindo-guest-status")" = 0 ] ||
        guest_fail "the guest's command failed with status $(cat "$guest_share/spindo-guest-status")"
}

guest_fail() {
    {
        echo "--- the guest's output:"
        cat "$guest_share/guest.log" 2>/dev/null
        echo "--- its console:"
        cat "$e2e_work/console.log" 2>/dev/null
        echo "--- QEMU:"
        cat "$e2e_work/qemu.log" 2>/dev/null
    } >&2
    fail "$@"
}

# relay_requests: carries out the guest's requests for the drive. The guest
# has no network: it writes each request as a file NUMBER.request in the
# shared folder, a line of words for drive_control (the test's own function),
# and waits for NUMBER.answer, whose first line is drive_control's exit status
# and the rest its output. Both files appear whole, by a rename.
relay_requests() {
    local request answer status output
    for request in "$guest_share"/requests/*.request; do
        [ -f "$request" ] || continue
        answer=${request%.request}.answer
        local words=()
        read -r -a words <"$request"
        status=0
        output=$(drive_control "${words[@]}" 2>&1) || status=$?
        printf '%s\n%s\n' "$status" "$output" >"$answer.new"
        mv "$answer.new" "$answer"
        rm "$request"
    done
}
