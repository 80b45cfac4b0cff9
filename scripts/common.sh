# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Shared by the project's scripts: installing what is missing, and configuring and building.
# shellcheck shell=bash

project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What the program needs to build and run.
# shellcheck disable=SC2034 # for the scripts that source this file
build_packages=(cmake g++ ninja-build pkg-config qt6-base-dev fonts-liberation2)
# What the tests need on top: GoogleTest, a real X server with input and clipboard tools,
# screenshots, the tools that check the Windows and Linux identity files (and render the SVG
# icon), what cpack's DEB generator runs (file(1) to find the executables, dpkg-shlibdeps for
# their dependencies), the checkers of the package, its metadata and manual page, and
# debootstrap for a clean Debian root; DejaVu, the wider face the caption fitting is tested
# against.
# shellcheck disable=SC2034 # for the scripts that source this file
test_packages=(libgtest-dev xvfb xauth xdotool xclip imagemagick
               binutils-mingw-w64-x86-64 icoutils librsvg2-bin desktop-file-utils dpkg-dev file
               lintian appstream man-db debootstrap debian-archive-keyring mount
               fonts-dejavu-core)
# What scripts/windows needs on top: the MinGW compilers with POSIX threads, wine with the X
# libraries it only recommends (its windows, pointer and keyboard), what fetches and unpacks
# Qt's source, GoogleTest's source, and what packs and reads the release.
# shellcheck disable=SC2034 # for the scripts that source this file
windows_packages=(g++-mingw-w64-x86-64-posix wine wine64
                  libxcomposite1 libxcursor1 libxfixes3 libxi6 libxinerama1 libxrandr2 libxrender1
                  dpkg-dev xz-utils googletest git zip unzip python3)

# Installs the given Debian packages that are not installed yet (with sudo when not root).
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # Another apt run on the machine (an unattended upgrade, a parallel build) holds the lock
    # for a while at most: wait for it rather than fail.
    local wait_for_lock=(-o DPkg::Lock::Timeout=600)
    "${sudo[@]}" apt-get "${wait_for_lock[@]}" update -qq
    # Through env: sudo's env_reset would drop DEBIAN_FRONTEND set in front of it.
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait_for_lock[@]}" install -y -qq \
        --no-install-recommends "${missing[@]}"
}

# configure_and_build BUILD_DIR [CMAKE_ARGS...]
configure_and_build() {
    local build_dir=$1
    shift
    local werror=OFF
    [ "${TARNWICK_WERROR:-0}" = 1 ] && werror=ON
    cmake -S "$project_root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTARNWICK_WARNINGS_AS_ERRORS="$werror" "$@"
    cmake --build "$build_dir" --parallel
}
