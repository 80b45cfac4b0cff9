#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# What names a release, in a scratch git repository of the sources: a commit without its signed
# tag is a snapshot named by its commit (and by its changed files), a tag that is lightweight or
# signed by another key stops the release, the signed tag gives the version; the unpacked tarball
# gives the same tarball again, whatever SOURCE_DATE_EPOCH says, and a tree that is neither
# stops before it writes anything.
# Usage: release_name.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
source "$(dirname "${BASH_SOURCE[0]}")/../requirements.sh"
require_tools release_name git gpg gpgv cmake xz
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-release-name.XXXXXX")
trap 'GNUPGHOME=$scratch/gnupg gpgconf --kill gpg-agent 2>/dev/null || true; rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

repo=$scratch/tarnwick
mkdir "$repo"
tar -C "$source_dir" --exclude='./build*' --exclude='./obj-*' --exclude=./dist --exclude=./debian \
    --exclude=./.git --exclude=./RELEASE -c . | tar -C "$repo" -x
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@tarnwick.invalid GIT_COMMITTER_NAME=test \
    GIT_COMMITTER_EMAIL=test@tarnwick.invalid GIT_AUTHOR_DATE=2031-02-03T04:05:06Z \
    GIT_COMMITTER_DATE=2031-02-03T04:05:06Z
git -C "$repo" init -q
git -C "$repo" add -A
git -C "$repo" commit -q -m sources
commit=$(git -C "$repo" rev-parse HEAD)
source "$source_dir/scripts/lib/common.sh"
source "$source_dir/scripts/lib/release_steps.sh"
version=$(release_project_version "$repo")

# Two throwaway keys: the release's, and another one's. Only a tag is signed here.
release_throwaway_keys "$scratch" release other
unset TARNWICK_SIGNING_KEY

# tarball OUT_DIR [ENV...]: scripts/source-tarball in the scratch repository; prints the
# tarball's name, or fails with what the script said in $scratch/said.
tarball() {
    local out=$1
    shift
    (cd "$repo" && env "$@" scripts/source-tarball "$out" 2>"$scratch/said" >/dev/null) &&
        basename "$out"/*.tar.xz
}
record() { tar -xJOf "$1" --wildcards '*/RELEASE'; }

snapshot=$version+git20310203.${commit:0:10}
[ "$(tarball "$scratch/snapshot")" = "tarnwick-$snapshot.tar.xz" ] ||
    fail "a commit without a tag: expected tarnwick-$snapshot.tar.xz, got $(ls "$scratch/snapshot")"
[ "$(record "$scratch/snapshot"/*.tar.xz)" = "$(printf 'version: %s\ncommit: %s' "$snapshot" "$commit")" ] ||
    fail "the snapshot's RELEASE record: $(record "$scratch/snapshot"/*.tar.xz)"

echo "# changed files"
echo "// changed" >>"$repo/conversion/convert_command.cpp"
name=$(tarball "$scratch/changed") || true
case $name in
    "tarnwick-$snapshot.changed."[0-9a-f]*.tar.xz) ;;
    *) fail "a changed tree: got '$name'" ;;
esac
git -C "$repo" checkout -q -- .

echo "# tags"
git -C "$repo" tag "v$version"
tarball "$scratch/lightweight" >/dev/null && fail "a lightweight tag made a release"
grep -q "not signed" "$scratch/said" || fail "a lightweight tag: $(cat "$scratch/said")"
git -C "$repo" tag -d "v$version" >/dev/null
git -C "$repo" -c user.signingkey=other@tarnwick.invalid tag -s -m "tarnwick $version" "v$version"
tarball "$scratch/other" >/dev/null && fail "a tag signed by another key made a release"
grep -q "not signed by the release key" "$scratch/said" || fail "another key's tag: $(cat "$scratch/said")"
git -C "$repo" tag -d "v$version" >/dev/null
git -C "$repo" -c user.signingkey=release@tarnwick.invalid tag -s -m "tarnwick $version" "v$version"
[ "$(tarball "$scratch/release")" = "tarnwick-$version.tar.xz" ] ||
    fail "the signed tag: expected tarnwick-$version.tar.xz: $(cat "$scratch/said")"
released=$scratch/release/tarnwick-$version.tar.xz

echo "# the unpacked tarball"
mkdir "$scratch/unpacked"
tar -C "$scratch/unpacked" -xJf "$released"
repo=$scratch/unpacked/tarnwick-$version
tarball "$scratch/again" SOURCE_DATE_EPOCH=1 >/dev/null || fail "in the unpacked tarball: $(cat "$scratch/said")"
cmp -s "$released" "$scratch/again/tarnwick-$version.tar.xz" ||
    fail "the unpacked tarball gives another tarball"
grep -q "SOURCE_DATE_EPOCH=1 from the environment is not the release's date" "$scratch/said" ||
    fail "an exported SOURCE_DATE_EPOCH went unremarked: $(cat "$scratch/said")"

echo "# neither a checkout nor a release tarball"
rm "$repo/RELEASE"
tarball "$scratch/neither" >/dev/null && fail "a tree without git or RELEASE made a tarball"
grep -q "neither a git checkout nor an unpacked release tarball" "$scratch/said" ||
    fail "a tree without git or RELEASE: $(cat "$scratch/said")"
[ -z "$(ls -A "$scratch/neither" 2>/dev/null)" ] || fail "it left $(ls "$scratch/neither")"

[ "$failures" -eq 0 ] || exit 1
echo "snapshots, tags and the unpacked tarball name the release as expected"
