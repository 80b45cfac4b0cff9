# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Shared by the project's scripts: installing what is missing, and configuring and building.
# shellcheck shell=bash

project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# What the program needs to build and run (python3: these scripts read CMakePresets.json).
# shellcheck disable=SC2034 # for the scripts that source this file
build_packages=(cmake g++ ninja-build pkg-config qt6-base-dev fonts-liberation2 python3)
# What renders the icon from its drawings (scripts/icons), which the identity test does too.
# shellcheck disable=SC2034 # for the scripts that source this file
icon_packages=(librsvg2-bin imagemagick python3)
# What the tests need on top: GoogleTest, a real X server with input and clipboard tools,
# screenshots, the tools that check the Windows and Linux identity files (and render the SVG
# icon), what builds the Debian package (debhelper) and checks it (lintian, devscripts'
# hardening-check), the checkers of its metadata and manual page, debootstrap for a clean
# Debian root and piuparts, which installs, upgrades and purges the package in one; DejaVu,
# the wider face the caption fitting is tested against, and qt6ct, a platform theme that sets
# the desktop's own font (a larger DejaVu by default); a session bus
# with AT-SPI's and the Python bindings a screen reader uses, to read the window as one does;
# gpg and gpgv, which sign and check the release in its tests; reuse, zip and jsonschema, with
# which the bills of materials' test reads licences, packs its small zip and checks a schema.
# shellcheck disable=SC2034 # for the scripts that source this file
test_packages=(libgtest-dev xvfb xauth xdotool xclip "${icon_packages[@]}"
               binutils-mingw-w64-x86-64 icoutils desktop-file-utils dpkg-dev debhelper
               lintian devscripts appstream man-db debootstrap debian-archive-keyring mount piuparts
               fonts-dejavu-core qt6ct dbus-daemon dbus-bin at-spi2-core python3-pyatspi gpg gpgv
               reuse zip python3-jsonschema)
# What scripts/windows needs on top: the MinGW compilers with POSIX threads, wine with the X
# libraries it only recommends (its windows, pointer and keyboard) and the fonts it only
# recommends (as every user's wine has them), what fetches and unpacks
# Qt's source, GoogleTest's source, and what packs and reads the release.
# shellcheck disable=SC2034 # for the scripts that source this file
windows_packages=(g++-mingw-w64-x86-64-posix qt6-base-dev-tools wine wine64 fonts-wine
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

# The build folder of a configure preset, read from CMakePresets.json (its binaryDir, or the one
# it inherits), so that a folder is written down once.
preset_dir() {
    python3 - "$project_root" "$1" <<'EOF'
import json
import sys

root, name = sys.argv[1], sys.argv[2]
with open(f"{root}/CMakePresets.json", encoding="utf-8") as file:
    presets = {preset["name"]: preset for preset in json.load(file)["configurePresets"]}

def binary_dir(preset):
    if "binaryDir" in preset:
        return preset["binaryDir"]
    inherits = preset.get("inherits", [])
    for parent in [inherits] if isinstance(inherits, str) else inherits:
        found = binary_dir(presets[parent])
        if found:
            return found
    return None

if name not in presets:
    sys.exit(f"CMakePresets.json: no configure preset '{name}'")
folder = binary_dir(presets[name])
if folder is None:
    sys.exit(f"CMakePresets.json: no binaryDir for the preset '{name}'")
print(folder.replace("${sourceDir}", root).replace("${presetName}", name))
EOF
}

# preset_build PRESET [CMAKE_ARGS...]: configures the preset's folder and builds it.
preset_build() {
    local preset=$1
    shift
    (cd "$project_root" && cmake --preset "$preset" "$@" && cmake --build --preset "$preset")
}

# preset_test PRESET [CTEST_ARGS...]: runs the preset's tests, as many at once as there are cores,
# and fails also when a test reports itself skipped. A test skips when the machine lacks what it
# needs (a tool, root), which is right in a package build but here would hide a check that no
# longer runs. TARNWICK_EXPECTED_SKIPS names the tests (space-separated) that may skip on this
# machine; they are reported.
preset_test() {
    local preset=$1 status=0 name unexpected=() output
    shift
    output=$(mktemp)
    local - # pipefail here only: CTest's status, not tee's
    set -o pipefail
    (cd "$project_root" && ctest --preset "$preset" --parallel "$(nproc)" "$@") | tee "$output" ||
        status=$?
    while read -r name; do
        case " ${TARNWICK_EXPECTED_SKIPS:-} " in
            *" $name "*) echo "skipped, as expected on this machine: $name" ;;
            *) unexpected+=("$name") ;;
        esac
    done < <(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$output")
    rm -f "$output"
    if [ ${#unexpected[@]} -gt 0 ]; then
        echo "FAILED: skipped tests: ${unexpected[*]}" >&2
        grep -h ': skipped, ' "$(preset_dir "$preset")/Testing/Temporary/LastTest"*.log >&2 ||
            true
        return 1
    fi
    return "$status"
}

# clone_checkout DIR: a fresh clone of this checkout in DIR, at its uncommitted changes too where
# there are any, as a new machine would get it.
clone_checkout() {
    local dir=$1 snapshot
    git clone -q --no-local "$project_root" "$dir"
    # Dated by the last commit, so that the same changes give the same commit (and name) twice.
    snapshot=$(GIT_COMMITTER_DATE=$(git -C "$project_root" log -1 --format=%cI) \
        GIT_AUTHOR_DATE=$(git -C "$project_root" log -1 --format=%cI) \
        git -C "$project_root" -c user.name=tarnwick -c user.email=tarnwick@invalid stash create)
    if [ -n "$snapshot" ]; then
        git -C "$dir" fetch -q "$project_root" "$snapshot"
        git -C "$dir" checkout -q --detach FETCH_HEAD
    fi
}
