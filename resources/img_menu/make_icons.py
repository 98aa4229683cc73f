#!/usr/bin/env python3
"""Draws the toolbar icons of this folder: KEY.png, KEY_over.png and KEY_dis.png for each item key.

Each icon is a few strokes and fills on an 84 x 84 grid (the toolbars draw them at 42 pixels), rendered
with 4 x 4 samples per pixel and written as RGBA PNG with the standard library only:

    python3 resources/img_menu/make_icons.py
"""

import math
import os
import struct
import zlib

SIZE = 84
SAMPLES = 4
STROKE = 5.0

# The three states share the drawing and differ in colour: line and accent.
STATES = {
    "": ((232, 232, 232), (90, 180, 255)),
    "_over": ((255, 255, 255), (130, 205, 255)),
    "_dis": ((120, 120, 120), (95, 95, 95)),
}


# Shapes: each has `covers(x, y)` in grid units and a colour role ("line" or "accent").
class Segments:
    def __init__(self, points, role="line", width=STROKE, closed=False):
        self.points = points + ([points[0]] if closed else [])
        self.role = role
        self.half = width / 2

    def covers(self, x, y):
        for (ax, ay), (bx, by) in zip(self.points, self.points[1:]):
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            if math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= self.half:
                return True
        return False


class Ring:
    def __init__(self, cx, cy, r, role="line", width=STROKE, start=0.0, sweep=360.0):
        self.cx, self.cy, self.r, self.role, self.half = cx, cy, r, role, width / 2
        self.start, self.sweep = start, sweep

    def covers(self, x, y):
        if abs(math.hypot(x - self.cx, y - self.cy) - self.r) > self.half:
            return False
        angle = (math.degrees(math.atan2(self.cy - y, x - self.cx)) - self.start) % 360.0
        return angle <= self.sweep


class Disc:
    def __init__(self, cx, cy, r, role="accent"):
        self.cx, self.cy, self.r, self.role = cx, cy, r, role

    def covers(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) <= self.r


class Polygon:
    def __init__(self, points, role="accent"):
        self.points, self.role = points, role

    def covers(self, x, y):
        inside = False
        for (ax, ay), (bx, by) in zip(self.points, self.points[1:] + self.points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return inside


def rounded_rect(x0, y0, x1, y1, r, role="line", width=STROKE):
    """The outline of a rectangle with rounded corners, as straight segments and quarter rings."""
    return [
        Segments([(x0 + r, y0), (x1 - r, y0)], role, width),
        Segments([(x1, y0 + r), (x1, y1 - r)], role, width),
        Segments([(x1 - r, y1), (x0 + r, y1)], role, width),
        Segments([(x0, y1 - r), (x0, y0 + r)], role, width),
        Ring(x1 - r, y0 + r, r, role, width, 0, 90),
        Ring(x0 + r, y0 + r, r, role, width, 90, 90),
        Ring(x0 + r, y1 - r, r, role, width, 180, 90),
        Ring(x1 - r, y1 - r, r, role, width, 270, 90),
    ]


def screen():
    return rounded_rect(12, 16, 72, 56, 5) + [
        Polygon([(20, 24), (64, 24), (64, 48), (20, 48)]),
        Segments([(42, 58), (42, 66)]),
        Segments([(28, 68), (56, 68)]),
    ]


def printer():
    return rounded_rect(10, 32, 74, 62, 5) + [
        Segments([(24, 32), (24, 14), (60, 14), (60, 32)]),
        Polygon([(24, 52), (60, 52), (60, 74), (24, 74)], "line"),
        Disc(63, 41, 3.5),
    ]


def search():
    return [Ring(36, 36, 20), Segments([(51, 51), (70, 70)], width=8), Disc(36, 36, 9)]


def share():
    return [
        Segments([(24, 42), (58, 22)]),
        Segments([(24, 42), (58, 62)]),
        Disc(24, 42, 10),
        Disc(60, 21, 9, "line"),
        Disc(60, 63, 9, "line"),
    ]


def close():
    return [Ring(42, 42, 28), Segments([(31, 31), (53, 53)], "accent", 7), Segments([(53, 31), (31, 53)], "accent", 7)]


def leave():
    return [
        Segments([(46, 20), (46, 12), (16, 12), (16, 72), (46, 72), (46, 64)]),
        Segments([(30, 42), (72, 42)], "accent", 6),
        Segments([(60, 30), (72, 42), (60, 54)], "accent", 6),
    ]


def send():
    return [
        Polygon([(10, 40), (74, 12), (54, 72), (42, 48)]),
        Segments([(10, 40), (74, 12), (54, 72), (42, 48)], closed=True),
        Segments([(42, 48), (74, 12)]),
    ]


def mail():
    return rounded_rect(10, 20, 74, 64, 4) + [
        Polygon([(14, 24), (70, 24), (42, 46)]),
        Segments([(12, 22), (42, 46), (72, 22)]),
    ]


def chat():
    return [
        Ring(42, 40, 28, start=-60, sweep=330),
        Segments([(22, 60), (14, 74), (32, 67)]),
        Disc(30, 40, 4.5),
        Disc(42, 40, 4.5),
        Disc(54, 40, 4.5),
    ]


ICONS = {
    "PANTALLA": screen,
    "IMPRESORA": printer,
    "CONSULTAR": search,
    "CONSULTAR_50": search,
    "COMPARTIR": share,
    "CERRAR": close,
    "SALIR_50": leave,
    "ENVIAR": send,
    "EMAIL": mail,
    "WHATSAPP": chat,
}


def render(shapes, colours):
    """RGBA rows; the last shape that covers a sample gives its colour."""
    role_colour = {"line": colours[0], "accent": colours[1]}
    rows = []
    step = 1.0 / SAMPLES
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            r = g = b = hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x, y = px + (sx + 0.5) * step, py + (sy + 0.5) * step
                    for shape in reversed(shapes):
                        if shape.covers(x, y):
                            c = role_colour[shape.role]
                            r, g, b, hits = r + c[0], g + c[1], b + c[2], hits + 1
                            break
            if hits:
                row += bytes((r // hits, g // hits, b // hits, 255 * hits // (SAMPLES * SAMPLES)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for key, draw in ICONS.items():
        for suffix, colours in STATES.items():
            with open(os.path.join(folder, key + suffix + ".png"), "wb") as out:
                out.write(png(render(draw(), colours)))


if __name__ == "__main__":
    main()
