"""Sets the stream serial number of a (single-stream) Ogg file to a fixed value and fixes
each page's CRC, so re-encoding the same audio gives the same bytes (the encoder picks a
random serial).

usage: python3 oggserial.py FILE.ogg [SERIAL]
"""
import struct
import sys


def _crc_table():
    table = []
    for i in range(256):
        r = i << 24
        for _ in range(8):
            r = ((r << 1) ^ 0x04C11DB7) if r & 0x80000000 else (r << 1)
        table.append(r & 0xFFFFFFFF)
    return table


_TABLE = _crc_table()


def ogg_crc(data):
    crc = 0
    for b in data:
        crc = ((crc << 8) ^ _TABLE[((crc >> 24) ^ b) & 0xFF]) & 0xFFFFFFFF
    return crc


def fix(path, serial):
    data = bytearray(open(path, "rb").read())
    pos = 0
    pages = 0
    while pos < len(data):
        if data[pos:pos + 4] != b"OggS":
            raise SystemExit("%s: not an Ogg page at byte %d" % (path, pos))
        nseg = data[pos + 26]
        body = sum(data[pos + 27:pos + 27 + nseg])
        end = pos + 27 + nseg + body
        struct.pack_into("<I", data, pos + 14, serial)
        struct.pack_into("<I", data, pos + 22, 0)
        struct.pack_into("<I", data, pos + 22, ogg_crc(data[pos:end]))
        pos = end
        pages += 1
    open(path, "wb").write(data)
    return pages


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    fix(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 0x5A11)
