#!/usr/bin/env python3
"""Turns a skin INI kept as UTF-8 text into the form the skin package reader
takes from the resources: UTF-16LE with a byte-order mark, every line ended by
CR LF, and a leading line end before the first line.

Usage: make_skin_text.py SOURCE TARGET
"""
import sys


def main(source, target):
    with open(source, encoding="utf-8-sig", newline="") as f:
        lines = f.read().splitlines()
    text = "\r\n" + "".join(line + "\r\n" for line in lines)
    with open(target, "wb") as f:
        f.write(b"\xff\xfe" + text.encode("utf-16-le"))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
