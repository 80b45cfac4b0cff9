#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
"""The licence files that a static Qt's own record of its build asks for, read from Qt's source.

Qt 6.8 configured with -sbom installs an SPDX document (tag:value) of what it built in: a package
for each module, plug-in and bundled part, with its licence expression, and for the bundled parts
the qt_attribution.json entry it was made from. Owed are the licence files of every attribution
entry that a package was made from, and Qt's LICENSES/<identifier>.txt for every licence that a
package names (one that Qt has no such text of must come with the package's attribution).

  qt_notices.py list SBOM SOURCE_TARBALL      prints them, one path in Qt's source a line
  qt_notices.py copy SBOM SOURCE_TARBALL DIR  writes them into DIR, under those paths, with
                                              ATTRIBUTIONS.txt: each part, its licence and its
                                              copyright holders
"""
import json
import os
import posixpath
import re
import sys
import tarfile

LICENCE_IDENTIFIER = re.compile(r"[A-Za-z0-9.+-]+")
EXPRESSION_WORDS = {"AND", "OR", "WITH", "NOASSERTION", "NONE"}


def read_packages(sbom_path):
    """Each package of the SPDX document as a dict of its fields (multi-line <text> joined)."""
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
            if first.startswith("<text>") and "</text>" not in first:
                value, in_text = [first], True
            else:
                packages[-1].setdefault(field, first)
    return [package for package in packages if "PackageName" in package]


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


def owed_files(sbom_path, source):
    """Each package with its licence files: its attribution's, and Qt's text of each licence
    it names; a licence that Qt has no text of must be in the package's attribution files."""
    parts, missing = [], []
    for package in read_packages(sbom_path):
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


def text_of(value):
    return value.replace("<text>", "").replace("</text>", "").strip()


def attributions(sbom_path, parts):
    """ATTRIBUTIONS.txt: each part with its licence, copyright holders and licence files."""
    lines = ["The parts of Qt built into this program, with their licences and copyright holders,",
             "as Qt's own record of the build (%s) gives them." % os.path.basename(sbom_path), ""]
    for package, files in parts:
        comment = text_of(package.get("PackageComment", ""))
        name = re.search(r"Name: (.*)", comment)
        lines.append("%s (%s)" % (name.group(1) if name else package["PackageName"],
                                   package["PackageName"]))
        licence = package.get("PackageLicenseConcluded", "NOASSERTION")
        if licence == "NOASSERTION":
            licence = package.get("PackageLicenseDeclared", "NOASSERTION")
        lines.append("  Licence: " + licence)
        copyright_text = text_of(package.get("PackageCopyrightText", "NOASSERTION"))
        if copyright_text not in ("NOASSERTION", "NONE", ""):
            lines += ["  " + line.strip() for line in copyright_text.splitlines()]
        if files:
            lines.append("  Licence files: " + ", ".join(files))
        lines.append("")
    return "\n".join(lines)


def main(arguments):
    if len(arguments) < 3 or arguments[0] not in ("list", "copy"):
        sys.exit(__doc__)
    source = QtSource(arguments[2])
    parts = owed_files(arguments[1], source)
    owed = sorted({path for _, files in parts for path in files})
    if arguments[0] == "list":
        print("\n".join(owed))
        return
    for path in owed:
        target = os.path.join(arguments[3], path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as out:
            out.write(source.read(path))
    with open(os.path.join(arguments[3], "ATTRIBUTIONS.txt"), "w", encoding="utf-8") as out:
        out.write(attributions(arguments[1], parts))


if __name__ == "__main__":
    main(sys.argv[1:])
