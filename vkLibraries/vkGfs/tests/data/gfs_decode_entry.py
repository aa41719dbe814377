#!/usr/bin/env python3
"""Cuts one entry out of an AES packed file store with struct and decodes it with
openssl enc -d -aes-256-cfb and gzip -dc, independently of the framework.

usage: gfs_decode_entry.py STORE KEY_HEX IV_HEX ENTRY_PATH  (the entry is written to stdout)
"""
import struct
import subprocess
import sys


def decode(stored, key_hex, iv_hex):
    deciphered = subprocess.run(
        ["openssl", "enc", "-d", "-aes-256-cfb", "-K", key_hex, "-iv", iv_hex],
        input=stored, capture_output=True, check=True, timeout=60).stdout
    return subprocess.run(["gzip", "-dc"], input=deciphered, capture_output=True,
                          check=True, timeout=60).stdout


def main():
    store_path, key_hex, iv_hex, wanted = sys.argv[1:5]
    data = open(store_path, "rb").read()
    (magic, version, table_stored, table_plain, header_size, header_size2,
     count, _reserved, _created) = struct.unpack_from("<8IQ", data, 0)
    assert magic == 0xEFCDAB0F and version == 1 and header_size == header_size2
    table = decode(data[len(data) - table_stored:], key_hex, iv_hex)
    assert len(table) == table_plain
    position = 0
    for _ in range(count):
        plain, stored, offset = struct.unpack_from("<3I", table, position)
        end = table.index(b"\0", position + 12)
        path = table[position + 12:end].decode("utf-8")
        position = end + 1
        if path == wanted:
            content = decode(data[offset:offset + stored], key_hex, iv_hex)
            assert len(content) == plain
            sys.stdout.buffer.write(content)
            return 0
    print("entry not found: " + wanted, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
