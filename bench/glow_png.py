"""Line charts of glow curves as PNG files, with nothing but the standard library:
enough to look at a curve and its fit, not to publish them.

The chart has no text: a grey vertical line every 50 K (darker every 100 K), a
horizontal one every tenth of the largest value, and the lines drawn over them
in the order given. Whoever calls it prints the ranges beside the file name.
"""

import struct
import zlib

WIDTH, HEIGHT, MARGIN = 800, 480, 20
BLACK, RED, BLUE, GREEN, GREY, DARK_GREY = (
    (0, 0, 0), (220, 0, 0), (0, 70, 220), (0, 150, 0), (225, 225, 225), (170, 170, 170))


def write_png(path, pixels, width, height):
    """pixels: bytearray of width·height RGB triples, top row first."""
    stride = 3 * width
    raw = b"".join(b"\x00" + bytes(pixels[r * stride:(r + 1) * stride]) for r in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))


class Canvas:
    def __init__(self, width=WIDTH, height=HEIGHT):
        self.width, self.height = width, height
        self.pixels = bytearray(b"\xff" * (3 * width * height))

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = 3 * (y * self.width + x)
            self.pixels[i:i + 3] = bytes(colour)

    def line(self, x0, y0, x1, y1, colour):
        # Bresenham: every pixel the segment crosses, no gaps on steep slopes.
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def save(self, path):
        write_png(path, self.pixels, self.width, self.height)


def plot(path, T, series):
    """series: list of (values, colour), each as long as T; the first sets the scale."""
    T = [float(t) for t in T]
    lo, hi = min(T), max(T)
    top = max(max(float(v) for v in values) for values, _ in series[:1]) or 1.0
    bottom = min(0.0, min(float(v) for v in series[0][0]))
    canvas = Canvas()
    inner_w, inner_h = WIDTH - 2 * MARGIN, HEIGHT - 2 * MARGIN

    def x_of(t):
        return MARGIN + round((t - lo) / ((hi - lo) or 1.0) * inner_w)

    def y_of(v):
        v = min(max(v, bottom - 0.05 * top), 1.1 * top)
        return HEIGHT - MARGIN - round((v - bottom) / (top - bottom) * inner_h)

    t = 50 * (int(lo // 50) + 1)
    while t < hi:
        colour = DARK_GREY if t % 100 == 0 else GREY
        canvas.line(x_of(t), MARGIN, x_of(t), HEIGHT - MARGIN, colour)
        t += 50
    for tenth in range(11):
        y = y_of(bottom + tenth * (top - bottom) / 10)
        canvas.line(MARGIN, y, WIDTH - MARGIN, y, GREY)
    for values, colour in series:
        points = [(x_of(t), y_of(float(v))) for t, v in zip(T, values)]
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            canvas.line(x0, y0, x1, y1, colour)
    canvas.save(path)
