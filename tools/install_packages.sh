#!/bin/bash
# Installs those of the named Debian packages that are missing.
# shellcheck source=tools/common.sh
source "$(dirname "$0")/common.sh"

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

missing=()
for package in "$@"; do
    status=$(dpkg-query --show --showformat '${db:Status-Status}' "$package" 2>/dev/null || true)
    [[ $status == installed ]] || missing+=("$package")
done
((${#missing[@]} > 0)) || exit 0

stage "Installing ${missing[*]}"
((EUID == 0)) || sudo true # Asks for the password while the prompt can still be seen.
[[ ${missing[*]} != *:i386* ]] || as_root dpkg --add-architecture i386
# A source that has nothing to do with us may be unreachable; the install says if it matters.
quietly as_root apt-get update || true
quietly as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install --yes --no-install-recommends -o DPkg::Lock::Timeout=300 "${missing[@]}"
