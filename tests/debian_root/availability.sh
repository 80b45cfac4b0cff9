# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Where Debian roots can be made (scripts/lib/debian_roots.sh), for the tests that make them and
# for scripts/test, which expects their skips where they cannot.
# debian_roots_unavailable   prints why no root can be made on this machine and returns 0, or
#                            prints nothing and returns 1 where one can.
# shellcheck shell=bash

debian_roots_unavailable() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "needs root for debootstrap, chroot and mounts"
        return 0
    fi
    if [ -e /.tarnwick-suite ]; then
        echo "this is a Debian root that scripts/debian-root made, where no root can be made" \
            "inside; the check runs on the host that made it"
        return 0
    fi
    return 1
}
