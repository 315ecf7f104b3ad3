"""Draws the game's home-screen icons: a launch gauge (the orange arc with its green sweet spot
and the white needle) on the night-blue of the loading page, as PNG files of the sizes asked.
    python3 scripts/web/icons.py OUT_DIR 192 512
Four samples a pixel each way smooth the edges; only the standard library is used."""
import math
import struct
import sys
import zlib

BACKGROUND = (16, 24, 32)
ARC = (245, 166, 35)
SWEET = (80, 200, 120)
NEEDLE = (240, 240, 240)


def colour_at(x, y):
    """The colour at (x, y) in a unit square, y down; None outside the rounded square."""
    corner = 0.18
    cx, cy = min(max(x, corner), 1 - corner), min(max(y, corner), 1 - corner)
    if math.hypot(x - cx, y - cy) > corner:
        return None
    # The gauge: centred low, an arc from 200 to -20 degrees (counter-clockwise from the right).
    gx, gy = x - 0.5, 0.64 - y
    r = math.hypot(gx, gy)
    a = math.degrees(math.atan2(gy, gx))
    a = a + 360 if a < -90 else a
    if -20 <= a <= 200 and 0.30 <= r <= 0.38:
        return SWEET if 70 <= a <= 110 else ARC
    # The needle, pointing into the sweet spot a little left of straight up.
    angle = math.radians(98)
    dx, dy = math.cos(angle), math.sin(angle)
    along = gx * dx + gy * dy
    across = abs(gx * dy - gy * dx)
    if -0.04 <= along <= 0.34 and across <= 0.028 * (1 - max(along, 0) / 0.42):
        return NEEDLE
    if r <= 0.06:
        return NEEDLE
    return BACKGROUND


def draw(size):
    samples = 4
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter: none
        for px in range(size):
            total = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    if c:
                        total[0] += c[0]
                        total[1] += c[1]
                        total[2] += c[2]
                        total[3] += 255
            n = samples * samples
            alpha = total[3] / n
            k = 255 / total[3] if total[3] else 0
            row += bytes([round(total[0] * k), round(total[1] * k), round(total[2] * k), round(alpha)])
        rows.append(bytes(row))
    return b''.join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(pixels, 9)) + chunk(b'IEND', b'')


def main():
    out, sizes = sys.argv[1], [int(s) for s in sys.argv[2:]]
    for size in sizes:
        with open(f'{out}/icon-{size}.png', 'wb') as f:
            f.write(png(size, draw(size)))


if __name__ == '__main__':
    main()
