#!/bin/bash
# Cross-builds the libraries that Debian has no MinGW binaries of, for x86 and x64, from Debian's
# sources. They are kept in the user's cache, which all clones share, and build/libraries links there.
# shellcheck source=tools/common.sh
source "$(dirname "$0")/common.sh"

recipe=$(cat "$0" "$root"/cmake/mingw*.cmake | sha256sum | cut -c 1-12)
cache=$user_cache/libraries-$recipe
work=$cache/work

fetch_sources() {
    # shellcheck disable=SC2016 # These are apt's placeholders.
    use_private_apt "$work" 'deb-src $(REPO_URI) $(RELEASE) main'
    local package
    for package in libpng1.6 libjpeg-turbo; do
        # A mirror may list a security update whose source it does not have.
        private_apt source "$package" &>/dev/null || quietly private_apt source "$package/$(debian_release)"
    done
}

# build_library ARCH SOURCE_FOLDER [CMAKE_OPTION...]
build_library() {
    local arch=$1 source=$2 binary
    binary=$work/$arch/$(basename "$source")
    quietly cmake -S "$source" -B "$binary" -G Ninja --toolchain "$root/cmake/mingw_$arch.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$cache/$arch" "${@:3}"
    quietly cmake --build "$binary" --target install
}

build_libraries() {
    local arch=$1
    build_library "$arch" "$work"/libpng1.6-*/ -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
    build_library "$arch" "$work"/libjpeg-turbo-*/ -DENABLE_SHARED=OFF -DWITH_SIMD=OFF \
        -DWITH_TURBOJPEG=OFF
    build_library "$arch" /usr/src/googletest
    # Headers only, but the rest of the host's include folder must not reach the cross compiler.
    ln -sfn /usr/include/nlohmann "$cache/$arch/include/nlohmann"
    cp -r /usr/share/cmake/nlohmann_json "$cache/$arch/lib/cmake"
}

mkdir -p "$cache"
ln -sfn "$cache" "$root/build/libraries"
exec {lock}>"$cache/lock"
flock "$lock"
[[ ! -e $cache/ready ]] || exit 0

stage "Building libpng, libjpeg and GoogleTest in $cache"
rm -rf "$work"
mkdir "$work"
cd "$work"
fetch_sources
build_libraries x86
build_libraries x64
rm -rf "$work"
touch "$cache/ready"
