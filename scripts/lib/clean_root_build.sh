# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# The binary packages of a source package built as a distribution's build machine builds them:
# dpkg-buildpackage in a fresh minimal root (mmdebstrap's buildd variant) that holds only
# build-essential and the package's Build-Depends, as a normal user, with no git and no network.
# When the package's tests run (DEB_BUILD_OPTIONS without nocheck), the installed package's own
# test (debian/tests) runs after the build in the same root, as Debian's CI runs it
# (autopkgtest). The root is made in a scratch folder and removed. Needs root; the archive and
# its suites come from the machine's apt sources, and the packages downloaded are kept with
# those of scripts/lib/debian_roots.sh (sourced first) for the next root.
#
#   clean_root_build DSC DIR [SUITE]   builds DSC (its files beside it) in a root of SUITE
#                                      (default bookworm) and copies the .debs and the
#                                      .buildinfo into DIR
# shellcheck shell=bash disable=SC2016,SC2154 # the "$1" in the hooks is mmdebstrap's root;
# debian_root_cache comes from debian_roots.sh

clean_root_build() {
    local dsc=$1 out=$2 suite=${3:-bookworm} archives sources checking=true profiles=""
    local source_dir version tree scratch status=0
    dsc=$(realpath "$dsc")
    source_dir=$(dirname "$dsc")
    mkdir -p "$out"
    out=$(realpath "$out")
    version=$(sed -n 's/^Version: //p' "$dsc")
    tree=/home/builder/tarnwick-${version%-*}
    case " ${DEB_BUILD_OPTIONS:-} " in *" nocheck "*) checking=false profiles=nocheck ;; esac
    sources=$(debian_root_sources "$suite")
    archives=$debian_root_cache/archives-$suite
    mkdir -p "$archives"
    # What runs inside the root, in a clean environment (no faketime or locale of the caller's).
    local run='chroot "$1" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8'
    local as_builder="$run runuser -u builder -- env HOME=/home/builder"
    local build_options="DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-} DEB_BUILD_PROFILES=$profiles"
    local skips_hook=true test_hook=true
    if $checking; then
        skips_hook="echo '== tests that reported themselves skipped in the build root, and why:' \
&& $run sh -c 'grep -h \": skipped, \" $tree/obj-*/Testing/Temporary/LastTest*.log | sort -u'"
        test_hook="$run DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
--no-install-recommends autopkgtest >/dev/null && \
$run sh -c 'autopkgtest /src/$(basename "$dsc") /home/builder/out/tarnwick_*.deb -- null'"
    fi
    scratch=$(mktemp -d)
    echo "== $(basename "$dsc") built in a fresh minimal $suite root, as a normal user, offline"
    # mmdebstrap's apt runs outside the root: a faked clock (a test of the build's dates) would
    # make it take the archive's indexes for expired, so it gets the real one. The build's dates
    # come from the package's changelog, whatever the clock says.
    printf '%s\n' "$sources" |
        env -u LD_PRELOAD -u FAKETIME mmdebstrap --mode=root --variant=buildd \
            --skip=essential/unlink --dpkgopt=force-unsafe-io --aptopt='APT::Keep-Downloaded-Packages "true"' \
            --setup-hook='mkdir -p "$1"/var/cache/apt/archives/' \
            --setup-hook="sync-in $archives /var/cache/apt/archives/" \
            --customize-hook='mkdir -p "$1"/src' \
            --customize-hook="sync-in $source_dir /src" \
            --customize-hook="$run useradd --create-home builder" \
            --customize-hook="$as_builder dpkg-source --no-copy -x /src/$(basename "$dsc") $tree" \
            --customize-hook="$run DEBIAN_FRONTEND=noninteractive $build_options \
apt-get build-dep -y -qq --no-install-recommends $tree >/dev/null" \
            --customize-hook="! $run sh -c 'command -v git' || \
{ echo 'git is in the build root: the build is to show that it needs none' >&2; exit 1; }" \
            --customize-hook="unshare --net -- $as_builder $build_options sh -c 'cd $tree && \
dpkg-buildpackage --build=binary --no-sign --jobs-try=$(nproc)'" \
            --customize-hook="$skips_hook" \
            --customize-hook="$run sh -c 'mkdir /home/builder/out && \
mv /home/builder/*.deb /home/builder/*.buildinfo /home/builder/out/ && chown -R 0:0 /home/builder/out'" \
            --customize-hook="$test_hook" \
            --customize-hook="copy-out /home/builder/out $scratch" \
            --customize-hook="sync-out /var/cache/apt/archives $archives" \
            "$suite" /dev/null - || status=$?
    rm -f "$archives/lock"
    rm -rf "$archives/partial"
    # Copied again, so that the files are the caller's and DIR keeps its owner and modes.
    [ "$status" -ne 0 ] || cp "$scratch"/out/* "$out/" || status=$?
    rm -rf "$scratch"
    [ "$status" -eq 0 ] || { echo "the build of $(basename "$dsc") in a clean root failed" >&2; return 1; }
}
