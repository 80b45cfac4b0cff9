#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
"""The licence files that the parts of a static Qt linked into tarnwick.exe ask for, read from
Qt's source.

Qt 6.8 configured with -sbom installs an SPDX document (tag:value) of what it built: a package
for each module, plug-in and bundled part, with its licence expression, and for the bundled parts
the qt_attribution.json entry it was made from. Not all of it goes into the program: the record
of parts (PARTS, packaging/windows/qt-parts.txt) says for each package whether tarnwick.exe links
it, and names a symbol that shows it. Owed, for the linked packages only, are the licence files
of the attribution entry a package was made from, and Qt's LICENSES/<identifier>.txt for every
licence that it names (one that Qt has no such text of must come with its attribution).

  qt_notices.py list PARTS SBOM SOURCE_TARBALL      prints them, one path in Qt's source a line
  qt_notices.py copy PARTS SBOM SOURCE_TARBALL DIR  writes them into DIR, under those paths
                                                    (.txt added to a name without it), with
                                                    ATTRIBUTIONS.txt: each linked part, its
                                                    licence, copyright holders and licence files
                                                    (the index of their names)
  qt_notices.py check PARTS SBOM SYMBOLS            checks PARTS against the SBOM (every package
                                                    in it once) and against SYMBOLS, the
                                                    unstripped exe's symbols (nm -C), both ways:
                                                    a linked part's symbol is there, an unlinked
                                                    part's is not
"""
import json
import os
import posixpath
import re
import sys
import tarfile

LICENCE_IDENTIFIER = re.compile(r"[A-Za-z0-9.+-]+")
EXPRESSION_WORDS = {"AND", "OR", "WITH", "NOASSERTION", "NONE"}
NM_LINE = re.compile(r"^[0-9a-fA-F]*\s+[A-Za-z?-]\s+(.*?)\s*$")


def read_packages(sbom_path):
    """Each package of the SPDX document as a dict of its fields (multi-line <text> joined; the
    ExternalRef lines, of which a package has several, as the list ExternalRefs)."""
    packages, field, value, in_text = [], None, [], False
    with open(sbom_path, encoding="utf-8") as sbom:
        for line in sbom:
            line = line.rstrip("\n")
            if in_text:
                value.append(line)
                if "</text>" in line:
                    packages[-1][field] = "\n".join(value)
                    in_text = False
                continue
            if ": " not in line:
                continue
            field, first = line.split(": ", 1)
            if field == "PackageName":
                packages.append({})
            if not packages:
                continue
            if field == "ExternalRef":
                packages[-1].setdefault("ExternalRefs", []).append(first)
            elif first.startswith("<text>") and "</text>" not in first:
                value, in_text = [first], True
            else:
                packages[-1].setdefault(field, first)
    return [package for package in packages if "PackageName" in package]


def read_parts(parts_path):
    """The record of parts: {package: (linked, symbol pattern or None)}, in the file's order."""
    parts = {}
    with open(parts_path, encoding="utf-8") as record:
        for number, line in enumerate(record, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if len(words) != 3 or words[0] not in ("linked", "unlinked") or words[1] in parts:
                sys.exit("%s:%d: not LINKED|UNLINKED PACKAGE SYMBOL, or the package again"
                         % (parts_path, number))
            parts[words[1]] = (words[0] == "linked", None if words[2] == "-" else words[2])
    return parts


def check(parts, packages, symbols):
    """The faults of the record of parts against the SBOM's packages and the exe's symbols."""
    faults = []
    names = [package["PackageName"] for package in packages]
    faults += ["%s: in Qt's record of the build, not in the record of parts" % name
               for name in names if name not in parts]
    faults += ["%s: in the record of parts, not in Qt's record of the build" % name
               for name in parts if name not in names]
    for name, (linked, pattern) in parts.items():
        if pattern is None:
            if linked:
                faults.append("%s: linked, but no symbol shows it" % name)
            continue
        found = [symbol for symbol in symbols if re.search(pattern, symbol)]
        if linked and not found:
            faults.append("%s: linked, but no symbol of tarnwick.exe matches %s" % (name, pattern))
        if not linked and found:
            faults.append("%s: not linked, but tarnwick.exe has %s" % (name, found[0]))
    return faults


def licence_identifiers(package):
    identifiers = set()
    for field in ("PackageLicenseConcluded", "PackageLicenseDeclared"):
        for word in LICENCE_IDENTIFIER.findall(package.get(field, "")):
            if word not in EXPRESSION_WORDS:
                identifiers.add(word)
    return identifiers


def attribution_source(package):
    """(qt_attribution.json path, entry index) that the package was made from, or None."""
    comment = package.get("PackageComment", "")
    found = re.search(r"Information extracted from:\s*(\S+)", comment)
    if not found:
        return None
    index = re.search(r"Entry index:\s*(\d+)", comment)
    return found.group(1), int(index.group(1)) if index else 0


class QtSource:
    """Qt's source tarball, its files named from its top folder."""

    def __init__(self, path):
        self.tar = tarfile.open(path)
        self.members = {}
        for member in self.tar.getmembers():
            if member.isfile():
                self.members[member.name.split("/", 1)[-1]] = member

    def find(self, path):
        """The source's file at PATH, or at PATH's end (the SBOM names paths from its own root)."""
        path = posixpath.normpath(path)
        if path in self.members:
            return path
        ends = [name for name in self.members if path.endswith("/" + name)]
        return max(ends, key=len) if ends else None

    def read(self, path):
        return self.tar.extractfile(self.members[path]).read()


def attribution_licence_files(source, json_path, index, missing):
    found = source.find(json_path)
    if found is None:
        missing.append(json_path)
        return []
    entries = json.loads(source.read(found).decode("utf-8"), strict=False)
    entry = entries[index] if isinstance(entries, list) else entries
    names = []
    for key in ("LicenseFile", "LicenseFiles"):
        value = entry.get(key, [])
        names += value if isinstance(value, list) else [value]
    paths = [posixpath.normpath(posixpath.join(posixpath.dirname(found), name)) for name in names]
    missing += [path for path in paths if path not in source.members]
    return [path for path in paths if path in source.members]


def owed_files(sbom_path, source, linked):
    """Each linked package with its licence files: its attribution's, and Qt's text of each
    licence it names; a licence that Qt has no text of must be in its attribution files."""
    parts, missing = [], []
    for package in read_packages(sbom_path):
        if package["PackageName"] not in linked:
            continue
        attribution = attribution_source(package)
        files = attribution_licence_files(source, *attribution, missing) if attribution else []
        for identifier in sorted(licence_identifiers(package)):
            path = "LICENSES/%s.txt" % identifier
            if path in source.members:
                files.append(path)
            elif not files:
                missing.append("%s (for %s)" % (path, package["PackageName"]))
        parts.append((package, files))
    if missing:
        sys.exit("Qt's record of the build names files its source lacks: " + ", ".join(missing))
    return parts


def shipped_name(path):
    """The name a licence file gets in the zip: its own, with .txt added where it has another
    ending or none (LICENSE, COPYING), so that Windows opens it as text."""
    return path if path.endswith(".txt") else path + ".txt"


def licence_of(package):
    """A part's licence: the one Qt concluded, else the one declared."""
    licence = package.get("PackageLicenseConcluded", "NOASSERTION")
    if licence == "NOASSERTION":
        licence = package.get("PackageLicenseDeclared", "NOASSERTION")
    return licence


def text_of(value):
    return value.replace("<text>", "").replace("</text>", "").strip()


def attributions(sbom_path, parts):
    """ATTRIBUTIONS.txt: each part with its licence, copyright holders and licence files."""
    lines = ["The parts of Qt linked into this program, with their licences and copyright holders,",
             "as Qt's own record of the build (%s) gives them." % os.path.basename(sbom_path), ""]
    for package, files in parts:
        comment = text_of(package.get("PackageComment", ""))
        name = re.search(r"Name: (.*)", comment)
        lines.append("%s (%s)" % (name.group(1) if name else package["PackageName"],
                                   package["PackageName"]))
        lines.append("  Licence: " + licence_of(package))
        copyright_text = text_of(package.get("PackageCopyrightText", "NOASSERTION"))
        if copyright_text not in ("NOASSERTION", "NONE", ""):
            lines += ["  " + line.strip() for line in copyright_text.splitlines()]
        if files:
            lines.append("  Licence files: " + ", ".join(
                name if name == shipped_name(name) else "%s (in Qt's source: %s)"
                % (shipped_name(name), name) for name in files))
        lines.append("")
    return "\n".join(lines)


def main(arguments):
    if len(arguments) < 4 or arguments[0] not in ("list", "copy", "check"):
        sys.exit(__doc__)
    record = read_parts(arguments[1])
    sbom_path = arguments[2]
    if arguments[0] == "check":
        with open(arguments[3], encoding="utf-8", errors="replace") as listing:
            # nm's lines: an address (none for an undefined symbol), a type letter, the name.
            symbols = [found.group(1) for found in map(NM_LINE.match, listing) if found]
        faults = check(record, read_packages(sbom_path), symbols)
        if faults:
            sys.exit("the record of Qt's parts is wrong:\n  " + "\n  ".join(faults))
        linked = sum(1 for is_linked, _ in record.values() if is_linked)
        print("the record of Qt's parts: %d linked, %d not, as tarnwick.exe's symbols show"
              % (linked, len(record) - linked))
        return
    source = QtSource(arguments[3])
    parts = owed_files(sbom_path, source, {name for name, (is_linked, _) in record.items()
                                           if is_linked})
    owed = sorted({path for _, files in parts for path in files})
    if arguments[0] == "list":
        print("\n".join(owed))
        return
    for path in owed:
        target = os.path.join(arguments[4], shipped_name(path))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as out:
            out.write(source.read(path))
    with open(os.path.join(arguments[4], "ATTRIBUTIONS.txt"), "w", encoding="utf-8") as out:
        out.write(attributions(sbom_path, parts))


if __name__ == "__main__":
    main(sys.argv[1:])
