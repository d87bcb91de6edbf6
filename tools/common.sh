# shellcheck shell=bash
# What every script here starts with: strict mode, the repository's root and a way to report.

set -euo pipefail
shopt -s inherit_errexit

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mkdir -p "$root/build"
# What takes long to make or fetch is kept here, for all clones.
export user_cache=${XDG_CACHE_HOME:-$HOME/.cache}/limitup

stage() { echo "== $*" >&2; }

# Runs a command, and shows its output only if it fails.
quietly() {
    local log status=0
    log=$(mktemp)
    "$@" >"$log" 2>&1 || status=$?
    ((status == 0)) || cat "$log" >&2
    rm "$log"
    return "$status"
}

debian_release() { sed -n 's/^VERSION_CODENAME=//p' /etc/os-release; }

# use_private_apt FOLDER SOURCE_LINE [FILTER]
# Makes `private_apt` an apt-get with a set-up of its own, so that the system's stays as it is. It
# has a line for each of the system's Debian sources, whose placeholders apt fills in.
use_private_apt() {
    private_apt_folder=$1
    mkdir -p "$1"/{none,lists/partial,apt}
    apt-get indextargets --format "$2" 'Origin: Debian' 'Component: main' 'Identifier: Packages' \
        "${@:3}" | sort -u >"$1/sources.list"
    quietly private_apt update
}

private_apt() {
    local folder=$private_apt_folder
    apt-get -o Dir::Etc::SourceList="$folder/sources.list" -o Dir::Etc::SourceParts="$folder/none" \
        -o Dir::State::Lists="$folder/lists" -o Dir::Cache="$folder/apt" "$@"
}
