#!/usr/bin/env python3
"""Writes a zip archive of one folder that is the same bytes wherever and
whenever it is made: entries sorted by name, each with the time of
SOURCE_DATE_EPOCH (or 1980, the earliest a zip can hold), no owner, and
permissions 0644 (0755 for .exe files, for unzip on Linux).

    deterministic-zip.py OUT.zip ROOT FOLDER    (archives ROOT/FOLDER as FOLDER/...)
"""
import os
import sys
import time
import zipfile


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    output, root, folder = sys.argv[1:]
    epoch = max(int(os.environ.get("SOURCE_DATE_EPOCH", "0")), 315532800)
    stamp = time.gmtime(epoch)[:6]
    names = []
    for directory, _, files in os.walk(os.path.join(root, folder)):
        names += [os.path.relpath(os.path.join(directory, f), root) for f in files]
    with zipfile.ZipFile(output, "w") as archive:
        for name in sorted(names):
            entry = zipfile.ZipInfo(name.replace(os.sep, "/"), stamp)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 3
            entry.external_attr = (0o100755 if name.endswith(".exe") else 0o100644) << 16
            with open(os.path.join(root, name), "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)


if __name__ == "__main__":
    main()
