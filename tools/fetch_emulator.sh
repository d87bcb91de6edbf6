#!/bin/bash
# Puts qemu-i386 from Debian's backports into the user's cache, for kernels that refuse 32-bit
# programs. The release's own version gives all threads one segment table, so that a Windows program
# with several threads crashes at random.
# shellcheck source=tools/common.sh
source "$(dirname "$0")/common.sh"

mkdir -p "$user_cache"
exec {lock}>"$user_cache/emulator.lock"
flock "$lock"
[[ ! -x $user_cache/qemu-i386 ]] || exit 0

stage "Fetching qemu-i386 into $user_cache"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
release=$(debian_release)
if use_private_apt "$work" "deb \$(REPO_URI) $release-backports main" "Codename: $release" &&
    quietly private_apt download "qemu-user/$release-backports"; then
    dpkg-deb --fsys-tarfile qemu-user_*.deb | tar --extract ./usr/bin/qemu-i386
    mv usr/bin/qemu-i386 "$user_cache"
else
    stage "No backport is to be had; 32-bit tests that use the network may crash"
    "$root/tools/install_packages.sh" qemu-user
    ln -sf /usr/bin/qemu-i386 "$user_cache"
fi
