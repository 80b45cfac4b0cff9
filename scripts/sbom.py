#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
"""Bills of materials of the release's files: an SPDX 2.3 JSON document for each, and its check.

Each document describes one file of the release (the package tarnwick, that file's name and
checksums) and lists every file inside it with its SHA1 and SHA256; then what went into it:

  sbom.py source TARBALL OUT   the source tarball: each file's licence and copyright as the
                               REUSE data give them (reuse spdx, on the unpacked tarball)
  sbom.py deb DEB BUILDINFO OUT  the .deb: the packages it was built against, at the versions
                               of the .buildinfo's Installed-Build-Depends, and its Depends as
                               its control writes them
  sbom.py zip ZIP VERSION QT_PARTS QT_SBOM QT_SOURCE_VERSION TOOLCHAIN BUILD_RECORD OUT
                               the Windows zip: Qt's linked parts (those QT_PARTS calls linked,
                               as Qt's own record QT_SBOM describes them), linked statically into
                               tarnwick.exe, and the MinGW-w64 runtime and tools that TOOLCHAIN
                               names, at the versions of BUILD_RECORD (Installed-Build-Depends)
  sbom.py check DOCUMENT FILE [SCHEMA]
                               checks DOCUMENT against FILE: the fields SPDX requires, every
                               SPDXID that a relationship names exists, the document DESCRIBES
                               FILE with its checksums, every file inside FILE is listed with its
                               own; for a zip, that its Qt parts are those of the zip's own
                               licence notices (licences/qt/ATTRIBUTIONS.txt); with SCHEMA, the
                               document against that JSON schema (python3-jsonschema)

The same inputs give the same bytes: the time is SOURCE_DATE_EPOCH's, the namespace is made of
the file's name and checksum, and every list is sorted.
"""
import datetime
import hashlib
import io
import json
import os
import re
import subprocess
import sys
import tarfile
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import qt_notices  # noqa: E402  (beside this script: the one reader of Qt's record and the parts)

NAMESPACE = "https://tarnwick.invalid/spdx/"
SUPPLIER = "Organization: the tarnwick developers"
# The relationship types of SPDX 2.3 (its section 11.1).
RELATIONSHIP_TYPES = set("""
DESCRIBES DESCRIBED_BY CONTAINS CONTAINED_BY DEPENDS_ON DEPENDENCY_OF DEPENDENCY_MANIFEST_OF
BUILD_DEPENDENCY_OF DEV_DEPENDENCY_OF OPTIONAL_DEPENDENCY_OF PROVIDED_DEPENDENCY_OF
TEST_DEPENDENCY_OF RUNTIME_DEPENDENCY_OF EXAMPLE_OF GENERATES GENERATED_FROM ANCESTOR_OF
DESCENDANT_OF VARIANT_OF DISTRIBUTION_ARTIFACT PATCH_FOR PATCH_APPLIED COPY_OF FILE_ADDED
FILE_DELETED FILE_MODIFIED EXPANDED_FROM_ARCHIVE DYNAMIC_LINK STATIC_LINK DATA_FILE_OF
TEST_CASE_OF BUILD_TOOL_OF DEV_TOOL_OF TEST_OF TEST_TOOL_OF DOCUMENTATION_OF OPTIONAL_COMPONENT_OF
METAFILE_OF PACKAGE_OF AMENDS PREREQUISITE_FOR HAS_PREREQUISITE REQUIREMENT_DESCRIPTION_FOR
SPECIFICATION_FOR OTHER""".split())
LICENCE_REFERENCE = re.compile(r"LicenseRef-[A-Za-z0-9.-]+")
ID_UNSAFE = re.compile(r"[^A-Za-z0-9.-]+")


def fail(message):
    sys.exit("sbom.py: " + message)


def spdx_id(kind, name):
    # "+" is common in Debian's names (g++, libstdc++6) and has no place in an SPDXID.
    return "SPDXRef-%s-%s" % (kind, ID_UNSAFE.sub("-", name.replace("+", "plus")).strip("-"))


def checksums(data):
    return [{"algorithm": "SHA1", "checksumValue": hashlib.sha1(data).hexdigest()},
            {"algorithm": "SHA256", "checksumValue": hashlib.sha256(data).hexdigest()}]


def read_bytes(path):
    with open(path, "rb") as artefact:
        return artefact.read()


# The files inside each kind of release file, {"./" + path: bytes}, whatever "./" the archive
# writes before its names (dpkg-deb writes one, tar and zip none).
def members_of(path):
    if path.endswith(".zip"):
        with zipfile.ZipFile(path) as archive:
            found = {info.filename: archive.read(info)
                     for info in archive.infolist() if not info.is_dir()}
    else:
        if path.endswith(".deb"):
            data = subprocess.run(["dpkg-deb", "--fsys-tarfile", path], check=True,
                                  stdout=subprocess.PIPE).stdout
            tar = tarfile.open(fileobj=io.BytesIO(data))
        else:
            tar = tarfile.open(path)
        with tar:
            found = {member.name: tar.extractfile(member).read()
                     for member in tar.getmembers() if member.isfile()}
    return {"./" + re.sub(r"^(\./)+", "", name): data for name, data in found.items()}


def verification_code(files):
    sha1s = sorted(next(c["checksumValue"] for c in f["checksums"] if c["algorithm"] == "SHA1")
                   for f in files)
    return hashlib.sha1("".join(sha1s).encode()).hexdigest()


def file_entries(members, licences=None):
    """The files of an archive, sorted by name; LICENCES: {name: (licences, copyright)}."""
    files = []
    for name in sorted(members):
        entry = {"fileName": name, "SPDXID": spdx_id("File", name[2:]),
                 "checksums": checksums(members[name]), "licenseConcluded": "NOASSERTION",
                 "copyrightText": "NOASSERTION"}
        if licences and name in licences:
            entry["licenseInfoInFiles"], entry["copyrightText"] = licences[name]
        files.append(entry)
    return files


def document(artefact, package, files, packages=(), relationships=(), extracted=()):
    """The document of the release file ARTEFACT, whose package (tarnwick) is PACKAGE."""
    data = read_bytes(artefact)
    name = os.path.basename(artefact)
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch:
        fail("SOURCE_DATE_EPOCH is not set: the document's time is the release's")
    created = datetime.datetime.fromtimestamp(int(epoch), datetime.timezone.utc)
    package = dict(package, SPDXID="SPDXRef-Package-tarnwick", packageFileName=name,
                   checksums=checksums(data), supplier=SUPPLIER, downloadLocation="NOASSERTION",
                   filesAnalyzed=True,
                   packageVerificationCode={"packageVerificationCodeValue":
                                            verification_code(files)},
                   hasFiles=[f["SPDXID"] for f in files])
    relationships = [("SPDXRef-DOCUMENT", "DESCRIBES", package["SPDXID"], None)] + [
        (package["SPDXID"], "CONTAINS", f["SPDXID"], None) for f in files] + list(relationships)
    result = {
        "spdxVersion": "SPDX-2.3", "dataLicense": "CC0-1.0", "SPDXID": "SPDXRef-DOCUMENT",
        "name": name,
        "documentNamespace": "%s%s-%s" % (NAMESPACE, name, hashlib.sha256(data).hexdigest()),
        "creationInfo": {"created": created.strftime("%Y-%m-%dT%H:%M:%SZ"),
                         "creators": [SUPPLIER, "Tool: tarnwick scripts/sbom.py"]},
        "documentDescribes": [package["SPDXID"]],
        "packages": [package] + sorted(packages, key=lambda p: p["SPDXID"]),
        "files": files,
        "relationships": [dict({"spdxElementId": a, "relationshipType": kind,
                                "relatedSpdxElement": b}, **({"comment": c} if c else {}))
                          for a, kind, b, c in relationships],
    }
    ids = [element["SPDXID"] for element in result["packages"] + files]
    if len(set(ids)) != len(ids):
        fail("two elements of the document of %s have one SPDXID" % name)
    if extracted:
        result["hasExtractedLicensingInfos"] = sorted(extracted, key=lambda e: e["licenseId"])
    return result


def write(doc, out):
    with open(out, "w", encoding="utf-8") as target:
        json.dump(doc, target, indent=1, sort_keys=True, ensure_ascii=False)
        target.write("\n")


def copyright_licences(text):
    """From a machine-readable Debian copyright file: (the licence of "Files: *", all of them)."""
    main, every = None, set()
    for stanza in re.split(r"\n\s*\n", text):
        files = re.search(r"^Files:\s*(.*)$", stanza, re.M)
        licence = re.search(r"^License:\s*(\S.*)$", stanza, re.M)
        if files and licence:
            every.add(licence.group(1).strip())
            if files.group(1).strip() == "*":
                main = licence.group(1).strip()
    if main is None:
        fail("the copyright file has no licence for Files: *")
    return main, sorted(every)


def debian_package(kind, name, version=None, comment=None):
    bare, _, arch = name.partition(":")
    package = {"SPDXID": spdx_id(kind, name), "name": bare, "downloadLocation": "NOASSERTION",
               "filesAnalyzed": False, "licenseConcluded": "NOASSERTION",
               "licenseDeclared": "NOASSERTION", "copyrightText": "NOASSERTION"}
    if version:
        package["versionInfo"] = version
        purl = "pkg:deb/debian/%s@%s" % (bare, version) + ("?arch=" + arch if arch else "")
        package["externalRefs"] = [{"referenceCategory": "PACKAGE-MANAGER",
                                    "referenceType": "purl", "referenceLocator": purl}]
    if comment:
        package["comment"] = comment
    return package


def installed_build_depends(path):
    """[(package, version)] of a .buildinfo's (or build record's) Installed-Build-Depends."""
    with open(path, encoding="utf-8") as record:
        text = record.read()
    field = re.search(r"^Installed-Build-Depends:\n((?:[ \t].*\n?)*)", text, re.M)
    if not field:
        fail("%s has no Installed-Build-Depends" % path)
    found = re.findall(r"^\s*(\S+) \(= ([^)]+)\)", field.group(1), re.M)
    if not found:
        fail("%s lists no package in Installed-Build-Depends" % path)
    return found


def make_source(tarball, out):
    members = members_of(tarball)
    release = next((data.decode() for name, data in members.items()
                    if name.count("/") == 2 and name.endswith("/RELEASE")), "")
    version = re.search(r"^version: (.*)$", release, re.M)
    commit = re.search(r"^commit: (.*)$", release, re.M)
    if not version:
        fail("%s has no RELEASE with its version" % tarball)
    licences = reuse_licences(tarball)
    files = file_entries(members, licences)
    every = sorted({licence for names, _ in licences.values() for licence in names
                    if licence != "NOASSERTION"})
    package = {"name": "tarnwick", "versionInfo": version.group(1),
               "primaryPackagePurpose": "SOURCE", "licenseConcluded": "NOASSERTION",
               "licenseDeclared": " AND ".join(every) or "NOASSERTION",
               "licenseInfoFromFiles": every or ["NOASSERTION"],
               "copyrightText": "NOASSERTION",
               "sourceInfo": "the source of commit %s" % (commit.group(1) if commit else "?")}
    write(document(tarball, package, files), out)


def reuse_licences(tarball):
    """{./top/path: ([licence], copyright)} as reuse spdx reports the unpacked tarball."""
    with tempfile.TemporaryDirectory() as scratch:
        with tarfile.open(tarball) as tar:
            # The release's own tarball; "data" refuses links and paths out of the folder where
            # Python has it.
            tar.extractall(scratch, **({"filter": "data"} if hasattr(tarfile, "data_filter")
                                       else {}))
        (top,) = os.listdir(scratch)
        report = subprocess.run(["reuse", "--root", os.path.join(scratch, top), "spdx"],
                                check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                text=True).stdout
    licences = {}
    for block in report.split("\nFileName: ")[1:]:
        name = block.split("\n", 1)[0].strip()
        found = sorted(set(re.findall(r"^LicenseInfoInFile: (\S+)", block, re.M)))
        holder = re.search(r"^FileCopyrightText: <text>(.*?)</text>", block, re.M | re.S)
        licences["./%s/%s" % (top, re.sub(r"^\./", "", name))] = (
            found or ["NOASSERTION"], holder.group(1).strip() if holder else "NOASSERTION")
    return licences


def make_deb(deb, buildinfo, out):
    def field(name):
        return subprocess.run(["dpkg-deb", "--field", deb, name], check=True, text=True,
                              stdout=subprocess.PIPE).stdout.strip()
    members = members_of(deb)
    name = field("Package")
    copyright_file = members.get("./usr/share/doc/%s/copyright" % name)
    if copyright_file is None:
        fail("%s has no /usr/share/doc/%s/copyright" % (deb, name))
    main, every = copyright_licences(copyright_file.decode("utf-8"))
    package = {"name": name, "versionInfo": field("Version"), "primaryPackagePurpose": "INSTALL",
               "licenseConcluded": "NOASSERTION", "licenseDeclared": main,
               "licenseInfoFromFiles": every, "copyrightText": "NOASSERTION",
               "externalRefs": [{"referenceCategory": "PACKAGE-MANAGER", "referenceType": "purl",
                                 "referenceLocator": "pkg:deb/debian/%s@%s?arch=%s" % (
                                     name, field("Version"), field("Architecture"))}]}
    packages, relationships = [], []
    for built_with, version in installed_build_depends(buildinfo):
        packages.append(debian_package("Build", built_with, version))
        relationships.append((packages[-1]["SPDXID"], "BUILD_DEPENDENCY_OF",
                              "SPDXRef-Package-tarnwick", None))
    for clause in (c.strip() for c in field("Depends").split(",") if c.strip()):
        for alternative in (a.strip() for a in clause.split("|")):
            wanted = alternative.split()[0]
            packages.append(debian_package("Depends", wanted,
                                           comment="Depends: " + alternative))
            relationships.append(("SPDXRef-Package-tarnwick", "DEPENDS_ON",
                                  packages[-1]["SPDXID"], "Depends: " + clause))
    write(document(deb, package, file_entries(members), packages, relationships), out)


def qt_part(package, qt_version):
    comment = qt_notices.text_of(package.get("PackageComment", ""))
    title = re.search(r"Name: (.*)", comment)
    part = {"SPDXID": spdx_id("Qt", package["PackageName"]), "name": package["PackageName"],
            "versionInfo": package.get("PackageVersion", qt_version),
            "downloadLocation": package.get("PackageDownloadLocation", "NOASSERTION"),
            "supplier": package.get("PackageSupplier", "NOASSERTION"), "filesAnalyzed": False,
            "licenseConcluded": qt_notices.licence_of(package),
            "licenseDeclared": package.get("PackageLicenseDeclared", "NOASSERTION"),
            "copyrightText": qt_notices.text_of(package.get("PackageCopyrightText",
                                                            "NOASSERTION")) or "NOASSERTION"}
    if title:
        part["summary"] = title.group(1).strip()
    references = []
    for reference in package.get("ExternalRefs", []):
        category, kind, locator = reference.split(" ", 2)
        references.append({"referenceCategory": category, "referenceType": kind,
                           "referenceLocator": locator})
    if references:
        part["externalRefs"] = references
    return part


def read_toolchain(path):
    """[(relationship, Debian package, licence expression)] from the toolchain record."""
    parts = []
    with open(path, encoding="utf-8") as record:
        for line in record:
            words = line.split("#", 1)[0].split(None, 2)
            if not words:
                continue
            if len(words) != 3 or words[0] not in ("STATIC_LINK", "BUILD_TOOL_OF"):
                fail("%s: not STATIC_LINK|BUILD_TOOL_OF PACKAGE LICENCE: %s" % (path, line))
            parts.append((words[0], words[1], words[2].strip()))
    return parts


def make_zip(artefact, version, parts_path, sbom_path, qt_source_version, toolchain, record, out):
    members = members_of(artefact)
    exe = [name for name in members if name.count("/") == 2 and name.endswith("/tarnwick.exe")]
    if len(exe) != 1:
        fail("%s holds no one tarnwick.exe in its top folder" % artefact)
    files = file_entries(members)
    exe_id = next(f["SPDXID"] for f in files if f["fileName"] == exe[0])
    top = exe[0].rsplit("/", 1)[0]
    main, every = copyright_licences(read_bytes(os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "debian",
        "copyright.in")).decode("utf-8"))
    package = {"name": "tarnwick", "versionInfo": version, "primaryPackagePurpose": "APPLICATION",
               "licenseConcluded": "NOASSERTION", "licenseDeclared": main,
               "licenseInfoFromFiles": every, "copyrightText": "NOASSERTION"}
    linked = {name for name, (is_linked, _) in qt_notices.read_parts(parts_path).items()
              if is_linked}
    qt_packages = qt_notices.read_packages(sbom_path)
    qtbase = next(p for p in qt_packages if p["PackageName"] == "qtbase")
    qt_version = qtbase.get("PackageVersion", "NOASSERTION")
    qt = {"SPDXID": "SPDXRef-Qt-qtbase", "name": "qtbase", "versionInfo": qt_version,
          "downloadLocation": qtbase.get("PackageDownloadLocation", "NOASSERTION"),
          "supplier": qtbase.get("PackageSupplier", "NOASSERTION"), "filesAnalyzed": False,
          "licenseConcluded": "NOASSERTION", "licenseDeclared": "NOASSERTION",
          "copyrightText": qtbase.get("PackageCopyrightText", "NOASSERTION"),
          "sourceInfo": "built statically from Debian's qt6-base %s, the source in the zip's "
                        "companion; its parts as its own record (%s) describes them"
                        % (qt_source_version, os.path.basename(sbom_path))}
    packages = [qt]
    relationships = [(exe_id, "STATIC_LINK", qt["SPDXID"], None)]
    for found in qt_packages:
        if found["PackageName"] in linked:
            packages.append(qt_part(found, qt_version))
            relationships.append((qt["SPDXID"], "CONTAINS", packages[-1]["SPDXID"], None))
            relationships.append((exe_id, "STATIC_LINK", packages[-1]["SPDXID"], None))
    missing = linked - {p["name"] for p in packages[1:]}
    if missing:
        fail("linked parts not in Qt's record of the build: " + ", ".join(sorted(missing)))
    versions = dict(installed_build_depends(record))
    for kind, name, licence in read_toolchain(toolchain):
        if name not in versions:
            fail("%s is not in the build record %s" % (name, record))
        tool = debian_package("Toolchain", name, versions[name])
        tool["licenseDeclared"] = licence
        packages.append(tool)
        relationships.append((exe_id, kind, tool["SPDXID"], None) if kind == "STATIC_LINK"
                             else (tool["SPDXID"], kind, exe_id, None))
    extracted = []
    for identifier in sorted({ref for p in packages for key in ("licenseConcluded",
                                                                "licenseDeclared")
                              for ref in LICENCE_REFERENCE.findall(p.get(key, ""))}):
        text = members.get("%s/licences/qt/LICENSES/%s.txt" % (top, identifier))
        extracted.append({"licenseId": identifier, "extractedText": text.decode("utf-8")
                          if text else "named by Qt's record of its build, which has no text"
                          " of it"})
    write(document(artefact, package, files, packages, relationships, extracted), out)


# The check.
def check(path, artefact, schema=None):
    with open(path, encoding="utf-8") as source:
        doc = json.load(source)
    faults = []
    for field in ("spdxVersion", "dataLicense", "SPDXID", "name", "documentNamespace"):
        if not doc.get(field):
            faults.append("the document has no %s" % field)
    if doc.get("spdxVersion") != "SPDX-2.3" or doc.get("dataLicense") != "CC0-1.0":
        faults.append("not an SPDX-2.3 document under CC0-1.0")
    if not doc.get("creationInfo", {}).get("created") or \
            not doc.get("creationInfo", {}).get("creators"):
        faults.append("the document has no creationInfo with created and creators")
    elements = {"SPDXRef-DOCUMENT": doc}
    for kind, required in (("packages", ("SPDXID", "name", "downloadLocation")),
                           ("files", ("SPDXID", "fileName", "checksums"))):
        for element in doc.get(kind, []):
            for field in required:
                if field not in element:
                    faults.append("%s %s has no %s" % (kind[:-1], element.get("SPDXID"), field))
            if element.get("SPDXID") in elements:
                faults.append("%s is there twice" % element.get("SPDXID"))
            elements[element.get("SPDXID")] = element
    for relationship in doc.get("relationships", []):
        if relationship.get("relationshipType") not in RELATIONSHIP_TYPES:
            faults.append("no such relationship: %s" % relationship.get("relationshipType"))
        for end in ("spdxElementId", "relatedSpdxElement"):
            if relationship.get(end) not in elements and \
                    relationship.get(end) not in ("NONE", "NOASSERTION"):
                faults.append("a relationship names %s, which is not in the document"
                              % relationship.get(end))
    for element in doc.get("packages", []) + doc.get("files", []):
        for key in ("licenseConcluded", "licenseDeclared"):
            for reference in LICENCE_REFERENCE.findall(element.get(key, "")):
                if reference not in {e["licenseId"]
                                     for e in doc.get("hasExtractedLicensingInfos", [])}:
                    faults.append("%s names %s, which the document does not define"
                                  % (element["SPDXID"], reference))
    faults += check_contents(doc, elements, artefact)
    if schema:
        faults += check_schema(doc, schema)
    if faults:
        fail("%s is not a right bill of materials of %s:\n  %s"
             % (path, artefact, "\n  ".join(faults)))
    print("%s: %d packages, %d files, %d relationships; the checksums are those of %s and of"
          " the files inside it" % (os.path.basename(path), len(doc.get("packages", [])),
                                    len(doc.get("files", [])), len(doc["relationships"]),
                                    os.path.basename(artefact)))


def check_contents(doc, elements, artefact):
    faults = []
    described = [elements.get(r["relatedSpdxElement"]) for r in doc.get("relationships", [])
                 if r.get("spdxElementId") == "SPDXRef-DOCUMENT"
                 and r.get("relationshipType") == "DESCRIBES"]
    described = [d for d in described if d and d.get("packageFileName") ==
                 os.path.basename(artefact)]
    if not described:
        return ["the document DESCRIBES no package of the file %s" % os.path.basename(artefact)]
    if described[0].get("checksums") != checksums(read_bytes(artefact)):
        faults.append("the checksums of %s are not the file's" % os.path.basename(artefact))
    members = members_of(artefact)
    listed = {f["fileName"]: f for f in doc.get("files", [])}
    for name in sorted(set(members) | set(listed)):
        if name not in listed:
            faults.append("%s is inside the file, not in the document" % name)
        elif name not in members:
            faults.append("%s is in the document, not inside the file" % name)
        elif listed[name].get("checksums") != checksums(members[name]):
            faults.append("the checksums of %s are not the file's" % name)
    code = described[0].get("packageVerificationCode", {}).get("packageVerificationCodeValue")
    if code != verification_code(listed.values()):
        faults.append("the package verification code is not that of its files")
    if artefact.endswith(".zip"):
        faults += check_notices(doc, members)
    return faults


def check_notices(doc, members):
    """The zip's Qt parts: the same names and licences as its licence notices give them."""
    notices = [data.decode("utf-8") for name, data in members.items()
               if name.endswith("/licences/qt/ATTRIBUTIONS.txt")]
    if len(notices) != 1:
        return ["the zip has no one licences/qt/ATTRIBUTIONS.txt"]
    noticed = set(re.findall(r"^\S.* \((\S+)\)\n  Licence: (.*)$", notices[0], re.M))
    contained = {r["relatedSpdxElement"] for r in doc.get("relationships", [])
                 if r.get("spdxElementId") == "SPDXRef-Qt-qtbase"
                 and r.get("relationshipType") == "CONTAINS"}
    listed = {(p["name"], p.get("licenseConcluded")) for p in doc.get("packages", [])
              if p["SPDXID"] in contained}
    return ["the licence notices name Qt part %s (%s), the document does not" % part
            for part in sorted(noticed - listed)] + [
        "the document names Qt part %s (%s), the licence notices do not" % part
        for part in sorted(listed - noticed)]


def check_schema(doc, schema):
    try:
        import jsonschema  # pylint: disable=import-outside-toplevel
    except ImportError:
        return ["no jsonschema module to check against %s (Debian: python3-jsonschema)" % schema]
    with open(schema, encoding="utf-8") as source:
        rules = json.load(source)
    validator = jsonschema.validators.validator_for(rules)(rules)
    return ["against %s: %s at %s" % (os.path.basename(schema), error.message,
                                      "/".join(map(str, error.absolute_path)) or "the top")
            for error in sorted(validator.iter_errors(doc), key=str)]


def main(arguments):
    commands = {"source": (make_source, 2), "deb": (make_deb, 3), "zip": (make_zip, 8),
                "check": (check, None)}
    if not arguments or arguments[0] not in commands:
        sys.exit(__doc__)
    command, count = commands[arguments[0]]
    if (count is None and len(arguments) not in (3, 4)) or \
            (count is not None and len(arguments) != count + 1):
        sys.exit(__doc__)
    command(*arguments[1:])


if __name__ == "__main__":
    main(sys.argv[1:])
