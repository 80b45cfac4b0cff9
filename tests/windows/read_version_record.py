#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
"""Prints a Windows version resource (VS_VERSIONINFO, as `wrestool -x --raw -t16` gives it),
one fact a line: the fixed fields, then each string table's strings and the translations.
Usage: read_version_record.py FILE"""

import struct
import sys


def align(offset):
    return (offset + 3) & ~3


def read_node(data, offset):
    """One node of the tree: (key, value bytes, value is text, children, end offset)."""
    length, value_length, is_text = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_end = offset + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    value_start = align(key_end + 2)
    value_size = value_length * 2 if is_text else value_length
    value = data[value_start:value_start + value_size]
    children = []
    child = align(value_start + value_size)
    while child < end:
        node = read_node(data, child)
        children.append(node)
        child = align(node[4])
    return key, value, is_text, children, end


def version(most, least):
    return f"{most >> 16}.{most & 0xFFFF}.{least >> 16}.{least & 0xFFFF}"


def main():
    with open(sys.argv[1], "rb") as file:
        data = file.read()
    key, fixed, _, children, _ = read_node(data, 0)
    print(f"key {key}")
    fields = struct.unpack_from("<13I", fixed)
    print(f"signature {fields[0]:#x}")
    print(f"file version {version(fields[2], fields[3])}")
    print(f"product version {version(fields[4], fields[5])}")
    print(f"file flags {fields[7] & fields[6]:#x}")
    print(f"file os {fields[8]:#x}")
    print(f"file type {fields[9]:#x}")
    for block_key, _, _, blocks, _ in children:
        for table_key, table_value, _, strings, _ in blocks:
            if block_key == "StringFileInfo":
                for name, text, _, _, _ in strings:
                    print(f"string {table_key} {name}={text.decode('utf-16-le').rstrip(chr(0))}")
            elif block_key == "VarFileInfo":
                for offset in range(0, len(table_value), 4):
                    language, code_page = struct.unpack_from("<HH", table_value, offset)
                    print(f"{table_key} {language:#06x} {code_page}")


if __name__ == "__main__":
    main()
