#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
"""Prints what Windows reads from an application manifest, one setting a line, as it finds them:
an element in a wrong namespace is not read by Windows, so it is not printed here either."""
import sys
import xml.etree.ElementTree as ElementTree

NAMESPACES = {
    "asm1": "urn:schemas-microsoft-com:asm.v1",
    "asm3": "urn:schemas-microsoft-com:asm.v3",
    "compat": "urn:schemas-microsoft-com:compatibility.v1",
    "ws2005": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
    "ws2016": "http://schemas.microsoft.com/SMI/2016/WindowsSettings",
    "ws2019": "http://schemas.microsoft.com/SMI/2019/WindowsSettings",
}


def main(path):
    root = ElementTree.parse(path).getroot()
    if root.tag != "{%s}assembly" % NAMESPACES["asm1"]:
        print("no assembly element")
        return
    print("manifestVersion", root.get("manifestVersion"))
    for level in root.iterfind(
            "asm3:trustInfo/asm3:security/asm3:requestedPrivileges/asm3:requestedExecutionLevel",
            NAMESPACES):
        print("requestedExecutionLevel", level.get("level"), "uiAccess", level.get("uiAccess"))
    for system in root.iterfind("compat:compatibility/compat:application/compat:supportedOS",
                                NAMESPACES):
        print("supportedOS", system.get("Id"))
    settings = "asm3:application/asm3:windowsSettings/"
    for name in ("ws2005:dpiAware", "ws2016:dpiAwareness", "ws2019:activeCodePage"):
        for setting in root.iterfind(settings + name, NAMESPACES):
            print(name.split(":")[1], setting.text.strip())


if __name__ == "__main__":
    main(sys.argv[1])
