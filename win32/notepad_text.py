#!/usr/bin/env python3
"""Writes a UTF-8 text as every Notepad reads it: lines ended by CR LF, behind a UTF-8 mark.

    notepad_text.py IN OUT
"""
import os
import sys

if len(sys.argv) != 3:
    print(__doc__, file=sys.stderr)
    sys.exit(2)
with open(sys.argv[1], encoding="utf-8") as f:
    text = f.read().removeprefix("\ufeff")
os.makedirs(os.path.dirname(os.path.abspath(sys.argv[2])), exist_ok=True)
with open(sys.argv[2], "w", encoding="utf-8-sig", newline="\r\n") as f:
    f.write(text)
