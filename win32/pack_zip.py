#!/usr/bin/env python3
"""Packs the portable zip so that the same files give the same bytes: the entries in the order
given, each under its own name, dated at the time in the epoch file (SOURCE_DATE_EPOCH, UTC),
with no owner, no Unix mode and no extra field.

    pack_zip.py OUT.zip EPOCH_FILE FILE...
"""
import os
import sys
import time
import zipfile

if len(sys.argv) < 4:
    print(__doc__, file=sys.stderr)
    sys.exit(2)
out, epoch_file, files = sys.argv[1], sys.argv[2], sys.argv[3:]
with open(epoch_file, encoding="ascii") as f:
    epoch = int(f.read().strip())
# A zip's dates start in 1980 and carry no time zone.
date = time.gmtime(max(epoch, 315532800))[:6]
with zipfile.ZipFile(out, "w") as archive:
    for path in files:
        info = zipfile.ZipInfo(os.path.basename(path), date_time=date)
        info.compress_type = zipfile.ZIP_DEFLATED
        info.create_system = 0  # MS-DOS: no Unix mode
        info.external_attr = 0
        with open(path, "rb") as f:
            archive.writestr(info, f.read(), compresslevel=9)
