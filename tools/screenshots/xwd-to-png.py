#!/usr/bin/env python3
"""Turns an xwd window dump (stdin) into a PNG (stdout) with the standard library alone.

xwdtopnm reads the pixels of a DirectColor window (the visual Mesa's GLX picks under Xvfb) through the
window's colour map, which swaps and dims the colours; the pixels themselves hold plain 8-bit channels,
so this reads them through the channel masks instead."""
import struct
import sys
import zlib


def byte_index(mask, msb_first):
    """Position in the 32-bit pixel's bytes of the byte an 8-bit channel mask selects."""
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    if mask != 0xFF or shift % 8:
        sys.exit("xwd-to-png: only 8-bit channels on byte boundaries are supported")
    return 3 - shift // 8 if msb_first else shift // 8


def main():
    data = sys.stdin.buffer.read()
    if len(data) < 100:
        sys.exit("xwd-to-png: no xwd dump on stdin")
    h = struct.unpack(">25I", data[:100])
    header_size, width, height = h[0], h[4], h[5]
    msb_first, bits_per_pixel, bytes_per_line = h[7] == 1, h[11], h[12]
    masks, colours = h[14:17], h[19]
    if bits_per_pixel != 32:
        sys.exit("xwd-to-png: %d bits a pixel; only 32 are supported" % bits_per_pixel)
    channels = [byte_index(m, msb_first) for m in masks]
    start = header_size + colours * 12
    rows = bytearray()
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        row = bytearray(width * 3)
        for c, index in enumerate(channels):
            row[c::3] = line[index::4]
        rows += b"\0" + row

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    sys.stdout.buffer.write(b"\x89PNG\r\n\x1a\n"
                            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                            + chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))


main()
