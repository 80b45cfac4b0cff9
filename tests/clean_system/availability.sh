# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Where the clean-system check can run, for the check itself and for scripts/test, which expects
# its skip where it cannot.
# clean_system_unavailable   prints why the check cannot run on this machine and returns 0, or
#                            prints nothing and returns 1 where it can.
# shellcheck shell=bash

source "$(dirname "${BASH_SOURCE[0]}")/../debian_root/availability.sh"

clean_system_unavailable() {
    local reason
    if reason=$(debian_roots_unavailable); then
        echo "clean_system: $reason"
        return 0
    fi
    # shellcheck disable=SC1091 # the machine's own
    if [ "$(. /etc/os-release && echo "${VERSION_ID:-}")" != 12 ]; then
        echo "clean_system: this machine is not Debian 12. Only a package built on Debian 12" \
            "installs on both 12 and 13 (one built on 13 needs the t64 Qt libraries, which 12" \
            "lacks), so the check runs on a Debian 12 host, which builds the package and makes" \
            "both roots"
        return 0
    fi
    return 1
}
