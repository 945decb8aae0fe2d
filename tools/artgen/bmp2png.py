#!/usr/bin/env python3
# Converts a 24-bit BMP (as artgen writes them) to PNG, for looking at the art.
import struct, sys, zlib

def read_bmp(path):
    data = open(path, 'rb').read()
    offset, = struct.unpack_from('<I', data, 10)
    w, h, _, bpp = struct.unpack_from('<iiHH', data, 18)
    assert bpp == 24, 'only 24-bit BMPs'
    row = (w * 3 + 3) & ~3
    rows = []
    for y in range(abs(h)):
        src = y if h < 0 else abs(h) - 1 - y
        line = data[offset + src * row: offset + src * row + w * 3]
        rgb = bytearray(w * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::3], line[1::3], line[0::3]
        rows.append(bytes(rgb))
    return w, abs(h), rows

def write_png(path, w, h, rows, scale=1):
    raw = b''.join(b'\0' + bytes(b for px in range(w) for _ in range(scale) for b in r[px*3:px*3+3])
                   for r in rows for _ in range(scale))
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w*scale, h*scale, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b'')
    open(path, 'wb').write(png)

if __name__ == '__main__':
    w, h, rows = read_bmp(sys.argv[1])
    write_png(sys.argv[2], w, h, rows, int(sys.argv[3]) if len(sys.argv) > 3 else 1)
