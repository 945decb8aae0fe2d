#!/usr/bin/env python3
# Turns game screenshots (BMP, 16, 24 or 32 bits) into PNG files next to them,
# for refreshing the expected pictures in tests/menu/expected/.
# Usage: screens_to_png.py SHOT.bmp...
import struct, sys, zlib

def pixels(data, offset, width, height, bits):
    stride = (width * bits + 31) // 32 * 4
    for y in range(height):
        base = offset + (height - 1 - y) * stride
        row = bytearray()
        for x in range(width):
            if bits == 16:
                v, = struct.unpack_from('<H', data, base + 2 * x)
                row += bytes(((v >> 11 & 31) * 255 // 31, (v >> 5 & 63) * 255 // 63, (v & 31) * 255 // 31))
            else:
                at = base + x * bits // 8
                row += bytes((data[at + 2], data[at + 1], data[at]))
        yield bytes(row)

def convert(path):
    data = open(path, 'rb').read()
    offset, = struct.unpack_from('<I', data, 10)
    width, height, _, bits = struct.unpack_from('<iiHH', data, 18)
    raw = b''.join(b'\x00' + row for row in pixels(data, offset, width, abs(height), bits))
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, abs(height), 8, 2, 0, 0, 0)) +
           chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
    open(path[:-4] + '.png', 'wb').write(png)

for shot in sys.argv[1:]:
    convert(shot)
