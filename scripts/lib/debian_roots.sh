# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Minimal Debian roots (debootstrap --variant=minbase) of any suite that the machine's archive
# serves, for building and testing tarnwick as on a fresh machine. Each root is unpacked afresh
# from a tarball kept in the user's cache; the archive and its suites come from the machine's own
# apt sources. Needs root (debootstrap, chroot, mounts).
#
# Usage:  source scripts/lib/debian_roots.sh
#         debian_root_private_mounts "$0" "$@"  # first: re-runs the script in a mount namespace
#                                               # of its own, so no mount outlives it
#         debian_root_make SUITE DIR            # a fresh root of SUITE in DIR (e.g. bookworm)
#         debian_root_tarball SUITE             # prints the cached tarball those roots come from
#         debian_root_mount DIR                 # /proc, /dev, /sys, the packages downloaded before
#         debian_root_bind HOST_PATH DIR PATH   # HOST_PATH at PATH inside the root
#         debian_root_share_x DIR               # the X server of $DISPLAY, for programs inside
#         debian_root_run DIR [NAME=VALUE...] COMMAND...   # COMMAND in the root, clean env
#         debian_root_start DIR [NAME=VALUE...] COMMAND... # the same in the background; its
#                                                          # pid in debian_root_pid
#         debian_root_remove DIR                # unmounts everything and removes the root
#
# debian_root_suite_of_machine prints the machine's own suite (its VERSION_CODENAME).
# A root's package downloads are kept per suite in the cache, for the next root of that suite.
# shellcheck shell=bash disable=SC2016 # the $(...) in quotes are apt's own formats

debian_root_cache=${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick/debian-root
debian_root_mounts=() # what is mounted inside roots, in the order it was mounted
# shellcheck disable=SC2034 # for the scripts that source this file
debian_root_pid="" # the command debian_root_start started last

debian_root_private_mounts() {
    if [ -z "${TARNWICK_PRIVATE_MOUNTS:-}" ]; then
        TARNWICK_PRIVATE_MOUNTS=1 exec unshare --mount --propagation private bash "$@"
    fi
}

debian_root_suite_of_machine() {
    # shellcheck disable=SC1091 # the machine's own
    (. /etc/os-release && echo "${VERSION_CODENAME:-}")
}

# Prints the apt source lines ("deb URI SUITE COMPONENTS") for SUITE with its updates and
# security suites: those the machine's apt uses for its own suite, with that suite's name
# replaced. apt itself reads the machine's sources, one-line and deb822 files alike.
debian_root_sources() {
    local suite=$1 own
    own=$(debian_root_suite_of_machine)
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
        sort -u | awk -v own="$own" -v suite="$suite" '
        $2 == own || index($2, own "-") == 1 {
            name = suite substr($2, length(own) + 1)
            components[$1 " " name] = components[$1 " " name] " " $3
        }
        END { for (source in components) print "deb " source components[source] }' | sort
}

# Prints the cached tarball of a minimal root of SUITE, building it first if there is none.
debian_root_tarball() {
    local suite=$1 sources mirror arch key tarball
    sources=$(debian_root_sources "$suite")
    mirror=$(awk -v suite="$suite" '$3 == suite { print $2; exit }' <<<"$sources")
    if [ -z "$mirror" ]; then
        echo "debian_root: the machine's apt sources name no archive for '$suite'" >&2
        return 1
    fi
    arch=$(dpkg --print-architecture)
    key=$(printf '%s\n' "$sources" | sha256sum | cut -c1-12)
    tarball=$debian_root_cache/$suite-$arch-minbase-$key.tar.gz
    mkdir -p "$debian_root_cache"
    (
        flock 9
        [ -f "$tarball" ] && exit 0
        echo "== building a minimal $suite root (kept in $tarball)" >&2
        local new=$tarball.new
        rm -rf "$new"
        if ! debootstrap --variant=minbase --arch="$arch" "$suite" "$new" "$mirror" \
            >"$tarball.log" 2>&1; then
            tail -n 30 "$tarball.log" >&2
            rm -rf "$new"
            exit 1
        fi
        printf '%s\n' "$sources" >"$new/etc/apt/sources.list"
        rm -f "$new"/var/cache/apt/archives/*.deb
        # Nothing installed in a root may start a service.
        printf '#!/bin/sh\nexit 101\n' >"$new/usr/sbin/policy-rc.d"
        chmod +x "$new/usr/sbin/policy-rc.d"
        tar -C "$new" --numeric-owner -czf "$tarball.partial" .
        mv "$tarball.partial" "$tarball"
        rm -rf "$new"
    ) 9>"$debian_root_cache/$suite.lock" || return 1
    echo "$tarball"
}

# Makes DIR a fresh minimal root of SUITE, building the cached tarball first if there is none.
debian_root_make() {
    local suite=$1 dir=$2 tarball
    tarball=$(debian_root_tarball "$suite") || return 1
    mkdir -p "$dir"
    tar -C "$dir" --numeric-owner -xzf "$tarball"
    echo "$suite" >"$dir/.tarnwick-suite"
}

# Puts the packages (.deb) of FROM that TO lacks into TO: hard links, or copies where the two are
# on different filesystems (a tmpfs /tmp, a separate /home) and a link cannot be made. A copy is
# written under a name of its own and renamed, so that no root links a half-written file.
debian_root_share_packages() { # FROM TO
    local from=$1 to=$2 package missing=()
    for package in "$from"/*.deb; do
        [ -f "$package" ] && [ ! -e "$to/${package##*/}" ] && missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    cp -l -t "$to" "${missing[@]}" 2>/dev/null && return 0
    local partial
    for package in "${missing[@]}"; do
        [ -e "$to/${package##*/}" ] && continue
        partial=$to/.${package##*/}.$BASHPID.partial
        if ! { cp --reflink=auto "$package" "$partial" && mv -f "$partial" "$to/${package##*/}"; }
        then
            rm -f "$partial"
            return 1
        fi
    done
}

debian_root_bind() { # HOST_PATH DIR PATH_IN_ROOT
    local target=$2$3
    if [ -d "$1" ]; then mkdir -p "$target"; else mkdir -p "$(dirname "$target")" && touch "$target"; fi
    mount --bind "$1" "$target"
    debian_root_mounts+=("$target")
}

debian_root_mount() {
    local dir=$1 suite archives
    suite=$(cat "$dir/.tarnwick-suite")
    cp /etc/resolv.conf "$dir/etc/resolv.conf"
    # The root gets its own package cache, filled from the shared one, so roots of one suite
    # never wait for each other; what it downloads goes back when it is removed.
    archives=$debian_root_cache/archives-$suite
    mkdir -p "$archives" "$dir/var/cache/apt/archives/partial"
    debian_root_share_packages "$archives" "$dir/var/cache/apt/archives"
    # The root a mount of its own (after the links: none crosses a mount), so that inside it a
    # mount namespace can be made again, for a root inside a root.
    mount --bind "$dir" "$dir"
    debian_root_mounts+=("$dir")
    mount -t proc proc "$dir/proc"
    debian_root_mounts+=("$dir/proc")
    mount --rbind /dev "$dir/dev"
    debian_root_mounts+=("$dir/dev")
    mount --rbind /sys "$dir/sys"
    debian_root_mounts+=("$dir/sys")
}

# Lets programs in the root use the X server of $DISPLAY: its socket, and its cookie at
# /tmp/tarnwick.Xauthority (as XAUTHORITY inside).
debian_root_share_x() {
    local dir=$1
    debian_root_bind /tmp/.X11-unix "$dir" /tmp/.X11-unix
    debian_root_bind "$XAUTHORITY" "$dir" /tmp/tarnwick.Xauthority
}

# What a command in a root finds in its environment, besides what its caller gives it.
debian_root_environment=(PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
                         HOME=/root LANG=C.UTF-8)

debian_root_run() { # DIR [NAME=VALUE...] COMMAND...
    local dir=$1
    shift
    chroot "$dir" env -i "${debian_root_environment[@]}" TERM="${TERM:-dumb}" "$@"
}

# Starts COMMAND in the root in the background; its pid is debian_root_pid (chroot and env exec
# it, so that is the command itself, for kill and wait).
debian_root_start() { # DIR [NAME=VALUE...] COMMAND...
    local dir=$1
    shift
    chroot "$dir" env -i "${debian_root_environment[@]}" TERM="${TERM:-dumb}" "$@" &
    # shellcheck disable=SC2034 # for the scripts that source this file
    debian_root_pid=$!
}

debian_root_remove() {
    local dir=$1 i
    for ((i = ${#debian_root_mounts[@]} - 1; i >= 0; i--)); do
        case ${debian_root_mounts[i]} in "$dir" | "$dir"/*) ;; *) continue ;; esac
        umount --recursive "${debian_root_mounts[i]}" 2>/dev/null ||
            umount --recursive --lazy "${debian_root_mounts[i]}" || true
        unset 'debian_root_mounts[i]'
    done
    debian_root_mounts=("${debian_root_mounts[@]}")
    local suite
    suite=$(cat "$dir/.tarnwick-suite" 2>/dev/null) || suite=""
    if [ -n "$suite" ] && [ -d "$dir/var/cache/apt/archives" ]; then
        debian_root_share_packages "$dir/var/cache/apt/archives" \
            "$debian_root_cache/archives-$suite" ||
            echo "debian_root: the root's downloads did not all go back to the cache" >&2
    fi
    # Never delete through a mount that is still there: it would reach the machine's own files.
    if grep -qF " $dir/" /proc/self/mountinfo; then
        echo "debian_root: mounts are left under $dir; not removing it" >&2
        return 1
    fi
    rm -rf "$dir"
}
