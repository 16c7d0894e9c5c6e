#!/usr/bin/env python3
"""Draws the shipped interface pictures: the coin, video, sound and vibration icons and, per girl type, the pack's main picture
and its outline picture (the same silhouette, greyed, as a pack not yet earned).

Only the Python standard library is used, so it runs on any machine with python3:
    python3 tools/pictures/make-pictures.py data
writes data/UI/Coin.png (and Video, SoundOn/Off, VibrationOn/Off), data/ProgressMainSprites/<Type>.png and data/ProgressOutlineSprites/<Type>.png.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SUPER = 3  # supersampling per axis, for smooth edges


def rgba(hex_colour, alpha=255):
    h = hex_colour.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), alpha)


class Picture:
    """An RGBA picture drawn at SUPER times its size; coordinates are in final pixels, y down."""

    def __init__(self, size):
        self.size = size
        self.n = size * SUPER
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.n * self.n)]

    def _blend(self, i, colour):
        r, g, b, a = colour[0] / 255, colour[1] / 255, colour[2] / 255, colour[3] / 255
        d = self.px[i]
        out_a = a + d[3] * (1 - a)
        if out_a <= 0:
            return
        for k, c in enumerate((r, g, b)):
            d[k] = (c * a + d[k] * d[3] * (1 - a)) / out_a
        d[3] = out_a

    def _fill(self, box, inside, colour):
        x0, y0, x1, y1 = box
        n = self.n
        sx0, sy0 = max(0, int(x0 * SUPER)), max(0, int(y0 * SUPER))
        sx1, sy1 = min(n, int(math.ceil(x1 * SUPER)) + 1), min(n, int(math.ceil(y1 * SUPER)) + 1)
        for sy in range(sy0, sy1):
            y = (sy + 0.5) / SUPER
            row = sy * n
            for sx in range(sx0, sx1):
                if inside((sx + 0.5) / SUPER, y):
                    self._blend(row + sx, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        self._fill((cx - rx, cy - ry, cx + rx, cy + ry),
                   lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0, colour)

    def circle(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour)

    def polygon(self, points, colour):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        edges = list(zip(points, points[1:] + points[:1]))

        def inside(x, y):
            hit = False
            for (ax, ay), (bx, by) in edges:
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    hit = not hit
            return hit

        self._fill((min(xs), min(ys), max(xs), max(ys)), inside, colour)

    def rect(self, x0, y0, x1, y1, colour):
        self.polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], colour)

    def stroke(self, points, width, colour):
        """A line of the given width through the points, with round ends."""
        half = width / 2
        segs = list(zip(points, points[1:]))
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]

        def inside(x, y):
            for (ax, ay), (bx, by) in segs:
                dx, dy = bx - ax, by - ay
                t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
                if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= half * half:
                    return True
            return False

        self._fill((min(xs) - half, min(ys) - half, max(xs) + half, max(ys) + half), inside, colour)

    def star(self, cx, cy, r, colour, points=5, inner=0.45, turn=-90):
        pts = []
        for k in range(points * 2):
            radius = r if k % 2 == 0 else r * inner
            a = math.radians(turn + k * 180 / points)
            pts.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
        self.polygon(pts, colour)

    def pixels(self):
        """The final RGBA bytes, rows top to bottom, averaged over each supersampled cell."""
        out = bytearray()
        n, s = self.n, SUPER
        for y in range(self.size):
            for x in range(self.size):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(y * s, y * s + s):
                    for sx in range(x * s, x * s + s):
                        p = self.px[sy * n + sx]
                        acc[0] += p[0] * p[3]
                        acc[1] += p[1] * p[3]
                        acc[2] += p[2] * p[3]
                        acc[3] += p[3]
                a = acc[3] / (s * s)
                if acc[3] > 0:
                    out += bytes(round(acc[k] / acc[3] * 255) for k in range(3))
                else:
                    out += b"\0\0\0"
                out.append(round(a * 255))
        return out


def write_png(path, size, data):
    raw = b"".join(b"\0" + bytes(data[y * size * 4:(y + 1) * size * 4]) for y in range(size))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def outline_of(size, data, border=5):
    """The silhouette of a picture in a flat slate colour with a white rim: the look of a locked pack."""
    alpha = [data[i * 4 + 3] for i in range(size * size)]
    solid = [a >= 128 for a in alpha]
    # Rim: pixels within `border` of the silhouette (a square max filter, done per axis).
    grown = solid[:]
    for _ in range(2):
        nxt = [False] * (size * size)
        for y in range(size):
            for x in range(size):
                if grown[y * size + x]:
                    for k in range(-border, border + 1):
                        xx = x + k
                        if 0 <= xx < size:
                            nxt[y * size + xx] = True
        grown = [nxt[(i % size) * size + i // size] for i in range(size * size)]  # transpose
    out = bytearray(size * size * 4)
    for i in range(size * size):
        if solid[i]:
            out[i * 4:i * 4 + 4] = bytes((92, 86, 118, 255))
        elif grown[i]:
            out[i * 4:i * 4 + 4] = bytes((255, 255, 255, 255))
    return out


SKIN = rgba("#f6cfb4")
INK = rgba("#2a2238")
WHITE = rgba("#ffffff")
GOLD = rgba("#f7c53c")
DARK_GOLD = rgba("#c48a12")


def face(p, cx=128, cy=92, r=40, lips=rgba("#e0607e")):
    p.rect(cx - 11, cy + 30, cx + 11, cy + 52, SKIN)  # neck
    p.circle(cx, cy, r, SKIN)
    p.ellipse(cx - 14, cy + 4, 5, 7, INK)
    p.ellipse(cx + 14, cy + 4, 5, 7, INK)
    p.circle(cx - 12, cy + 1, 2, WHITE)
    p.circle(cx + 16, cy + 1, 2, WHITE)
    p.ellipse(cx - 24, cy + 16, 7, 4, rgba("#f49ab0", 150))
    p.ellipse(cx + 24, cy + 16, 7, 4, rgba("#f49ab0", 150))
    p.ellipse(cx, cy + 22, 8, 4, lips)


def arms(p, colour, left=None, right=None):
    p.stroke([(92, 160), left or (70, 212)], 16, colour)
    p.stroke([(164, 160), right or (186, 212)], 16, colour)
    p.circle(*(left or (70, 212)), 9, SKIN)
    p.circle(*(right or (186, 212)), 9, SKIN)


def princess(p):
    hair = rgba("#f3c64b")
    p.ellipse(128, 110, 54, 70, hair)  # long hair behind
    gown = rgba("#f06aa8")
    p.polygon([(104, 140), (152, 140), (218, 252), (38, 252)], gown)
    p.rect(100, 140, 156, 176, rgba("#d94f8f"))  # bodice
    p.ellipse(128, 252, 92, 10, rgba("#d94f8f"))
    arms(p, SKIN)
    face(p)
    p.ellipse(128, 62, 42, 22, hair)  # fringe
    p.polygon([(96, 52), (104, 22), (116, 42), (128, 14), (140, 42), (152, 22), (160, 52)], GOLD)  # crown
    p.circle(128, 40, 5, rgba("#e8304a"))
    p.circle(108, 46, 3.5, rgba("#3a8ee8"))
    p.circle(148, 46, 3.5, rgba("#3a8ee8"))


def warrior(p):
    steel = rgba("#9aa6b8")
    p.stroke([(206, 70), (206, 232)], 10, rgba("#dfe6ee"))  # sword blade
    p.rect(190, 196, 222, 206, DARK_GOLD)  # guard
    p.stroke([(206, 206), (206, 236)], 9, rgba("#6b3e1f"))
    p.polygon([(96, 140), (160, 140), (176, 252), (80, 252)], rgba("#b3362f"))  # tunic
    p.polygon([(100, 140), (156, 140), (150, 200), (106, 200)], steel)  # breastplate
    p.ellipse(128, 170, 14, 18, rgba("#c6cfdc"))
    arms(p, steel, left=(72, 206), right=(200, 208))
    face(p)
    p.ellipse(128, 70, 46, 34, steel)  # helmet
    p.rect(82, 68, 174, 80, rgba("#7c879a"))
    p.rect(122, 70, 134, 112, steel)  # nose guard
    p.polygon([(120, 40), (136, 40), (150, 4), (112, 10)], rgba("#e0332e"))  # plume
    p.circle(34, 206, 30, rgba("#7c879a"))  # shield
    p.circle(34, 206, 22, rgba("#b3362f"))
    p.star(34, 206, 14, GOLD)


def witch(p):
    robe = rgba("#7b3fb8")
    p.stroke([(210, 40), (200, 250)], 8, rgba("#6b3e1f"))  # staff
    p.circle(211, 36, 15, rgba("#5ee37a"))
    p.circle(206, 31, 5, rgba("#d8ffe0"))
    p.ellipse(128, 120, 50, 50, rgba("#2b2b3a"))  # dark hair
    p.polygon([(100, 140), (156, 140), (196, 252), (60, 252)], robe)
    p.polygon([(60, 252), (80, 236), (100, 252), (120, 236), (140, 252), (160, 236), (180, 252), (196, 252)],
              rgba("#5a2a8c"))
    arms(p, robe, right=(202, 190))
    face(p, lips=rgba("#8a3a9a"))
    black = rgba("#1e1a2a")
    p.ellipse(128, 60, 70, 14, black)  # hat brim
    p.polygon([(92, 58), (164, 58), (150, 30), (176, -4), (118, 16)], black)  # bent pointy top
    p.rect(94, 46, 162, 58, rgba("#a05ad8"))  # hat band
    p.rect(120, 45, 136, 59, GOLD)
    p.star(62, 160, 10, GOLD)
    p.star(40, 120, 6, GOLD)


def bride(p):
    veil = rgba("#ffffff", 150)
    p.polygon([(92, 60), (164, 60), (222, 246), (34, 246)], veil)
    p.ellipse(128, 104, 48, 54, rgba("#8a5a3a"))  # brown hair
    gown = rgba("#fbf8ff")
    lace = rgba("#e6e0f2")
    p.polygon([(104, 140), (152, 140), (212, 252), (44, 252)], gown)
    for x in range(56, 206, 18):
        p.circle(x, 246, 8, lace)
    p.rect(102, 140, 154, 172, lace)
    arms(p, SKIN, left=(114, 196), right=(142, 196))
    for dx, dy, c in ((-10, 0, "#e8456a"), (10, 0, "#f08aa8"), (0, -10, "#e8456a"), (0, 10, "#ffb3c6"), (0, 0, "#c8284e")):
        p.circle(128 + dx, 196 + dy, 10, rgba(c))  # bouquet
    p.polygon([(120, 206), (136, 206), (128, 226)], rgba("#4ea860"))
    face(p)
    p.ellipse(128, 64, 40, 20, rgba("#8a5a3a"))
    p.polygon([(100, 54), (112, 38), (128, 30), (144, 38), (156, 54)], rgba("#d8dcea"))  # tiara
    p.circle(128, 38, 5, rgba("#9fd8ff"))


def singer(p):
    hair = rgba("#e2455f")
    for cx, cy in ((88, 90), (168, 90), (84, 124), (172, 124), (100, 60), (156, 60), (128, 50)):
        p.circle(cx, cy, 24, hair)  # curls
    dress = rgba("#18b7c4")
    p.polygon([(104, 140), (152, 140), (170, 252), (86, 252)], dress)
    for x, y in ((112, 170), (140, 190), (118, 214), (148, 236), (100, 238), (132, 158)):
        p.star(x, y, 6, rgba("#fff6a8"), points=4, inner=0.35)  # sparkles
    arms(p, SKIN, left=(70, 212), right=(170, 118))
    p.stroke([(170, 118), (158, 78)], 8, rgba("#3a3a46"))  # microphone handle
    p.circle(156, 72, 13, rgba("#8a8fa0"))
    p.circle(153, 68, 4, rgba("#d0d4e0"))
    face(p)
    note = rgba("#2a2238")
    p.ellipse(212, 60, 9, 7, note)
    p.stroke([(220, 60), (220, 26), (234, 32)], 4, note)
    p.ellipse(36, 96, 8, 6, note)
    p.stroke([(43, 96), (43, 66)], 4, note)


def superhero(p):
    cape = rgba("#e0312e")
    p.polygon([(96, 138), (160, 138), (222, 252), (34, 252)], cape)
    suit = rgba("#2e62d8")
    p.polygon([(98, 138), (158, 138), (168, 252), (88, 252)], suit)
    p.rect(94, 214, 162, 226, GOLD)  # belt
    p.polygon([(128, 150), (150, 160), (128, 198), (106, 160)], GOLD)  # emblem
    p.star(128, 168, 12, cape)
    arms(p, suit, left=(56, 150), right=(200, 150))  # arms up, fists
    p.circle(56, 150, 12, cape)
    p.circle(200, 150, 12, cape)
    p.ellipse(128, 104, 48, 50, rgba("#2a1e18"))  # short dark hair
    face(p)
    p.ellipse(128, 62, 40, 18, rgba("#2a1e18"))
    p.polygon([(96, 88), (160, 88), (154, 104), (128, 98), (102, 104)], INK)  # eye mask
    p.circle(114, 96, 3, WHITE)
    p.circle(142, 96, 3, WHITE)


def baddie(p):
    hair = rgba("#141018")
    p.circle(128, 40, 24, hair)  # high bun
    p.ellipse(128, 100, 48, 50, hair)
    jacket = rgba("#25222c")
    p.polygon([(100, 140), (156, 140), (176, 252), (80, 252)], jacket)
    p.polygon([(116, 140), (140, 140), (128, 180)], rgba("#e8304a"))  # red top
    p.stroke([(110, 150), (128, 186), (146, 150)], 4, GOLD)  # chain
    p.polygon([(100, 140), (116, 140), (124, 176), (104, 190)], rgba("#3a3644"))  # lapels
    p.polygon([(156, 140), (140, 140), (132, 176), (152, 190)], rgba("#3a3644"))
    arms(p, jacket, left=(82, 226), right=(174, 226))
    face(p, lips=rgba("#d0102c"))
    p.ellipse(128, 64, 40, 16, hair)
    p.polygon([(94, 84), (162, 84), (158, 106), (134, 106), (128, 94), (122, 106), (98, 106)], INK)  # sunglasses
    p.stroke([(102, 90), (112, 90)], 3, rgba("#6a6a7a"))
    p.circle(86, 110, 5, GOLD)  # hoops
    p.circle(170, 110, 5, GOLD)


def highfashion(p):
    hair = rgba("#3a2a20")
    p.ellipse(128, 116, 46, 56, hair)
    dress = rgba("#e0e0e8")
    p.polygon([(104, 140), (152, 140), (156, 252), (100, 252)], rgba("#d4217e"))  # slim magenta gown
    p.polygon([(104, 140), (152, 140), (150, 170), (106, 170)], rgba("#b01466"))
    arms(p, rgba("#1e1a2a"), left=(72, 196), right=(184, 196))  # long gloves
    p.rect(174, 196, 212, 230, rgba("#f2b134"))  # handbag
    p.stroke([(180, 198), (193, 180), (206, 198)], 4, rgba("#a8701a"))
    for k in range(7):
        p.circle(108 + k * 6.7, 140 + math.sin(k / 6 * math.pi) * 10, 3.5, dress)  # pearls
    face(p, lips=rgba("#b01466"))
    hat = rgba("#1e1a2a")
    p.ellipse(128, 58, 92, 16, hat)  # wide brim
    p.ellipse(128, 44, 40, 22, hat)
    p.rect(88, 46, 168, 56, rgba("#d4217e"))
    p.polygon([(168, 40), (196, 14), (184, 44)], rgba("#f2b134"))  # feather


GIRLS = {
    "Princess": princess, "Warrior": warrior, "Witch": witch, "Bride": bride,
    "Singer": singer, "SuperHero": superhero, "Baddie": baddie, "HighFashion": highfashion,
}


def coin(size=128):
    p = Picture(size)
    c = size / 2
    p.circle(c, c, c - 2, DARK_GOLD)
    p.circle(c, c, c - 10, GOLD)
    p.circle(c, c, c - 20, rgba("#e8ab22"))
    p.circle(c, c, c - 24, GOLD)
    p.ellipse(c - 22, c - 26, 12, 7, rgba("#fff3c0", 190))  # shine
    # "$": an S of two arcs and a bar.
    s = size / 128
    pts = []
    for k in range(13):
        a = math.radians(-30 - k * 20)
        pts.append((c + 16 * s * math.cos(a), c - 14 * s + 14 * s * math.sin(a)))
    for k in range(13):
        a = math.radians(-90 + k * 20)
        pts.append((c + 16 * s * math.cos(a), c + 14 * s + 14 * s * math.sin(a)))
    p.stroke(pts[:12] + pts[13:], 9 * s, DARK_GOLD)
    p.stroke([(c, c - 38 * s), (c, c + 38 * s)], 7 * s, DARK_GOLD)
    return p


def video(size=128):
    """A play sign on a rounded card: the mark of a button that plays a rewarded video."""
    p = Picture(size)
    p.rect(10, 22, 118, 106, rgba("#3a2f5c"))
    for cx, cy in ((22, 34), (106, 34), (22, 94), (106, 94)):
        p.circle(cx, cy, 12, rgba("#3a2f5c"))
    p.rect(4, 34, 124, 94, rgba("#3a2f5c"))
    p.polygon([(50, 40), (50, 88), (90, 64)], rgba("#ffffff"))
    return p


def slashed(p, on):
    """Off pictures carry a red bar across."""
    if not on:
        p.stroke([(22, 22), (106, 106)], 14, rgba("#ffffff"))
        p.stroke([(22, 22), (106, 106)], 8, rgba("#de4848"))


def sound(on, size=128):
    p = Picture(size)
    p.circle(64, 64, 62, rgba("#ec5c96"))
    ink = rgba("#ffffff")
    p.polygon([(30, 52), (46, 52), (66, 32), (66, 96), (46, 76), (30, 76)], ink)
    if on:
        for r in (18, 32):
            pts = [(66 + r * math.cos(math.radians(a)), 64 + r * math.sin(math.radians(a))) for a in range(-45, 50, 10)]
            p.stroke(pts, 7, ink)
    slashed(p, on)
    return p


def vibration(on, size=128):
    p = Picture(size)
    p.circle(64, 64, 62, rgba("#ec5c96"))
    ink = rgba("#ffffff")
    p.rect(48, 30, 80, 98, ink)
    p.rect(53, 38, 75, 84, rgba("#ec5c96"))
    if on:
        for side in (-1, 1):
            x = 64 + side * 28
            p.stroke([(x, 44), (x + side * 6, 54), (x, 64), (x + side * 6, 74), (x, 84)], 5, ink)
    slashed(p, on)
    return p


def main():
    data = Path(sys.argv[1] if len(sys.argv) > 1 else "data")
    write_png(data / "UI" / "Coin.png", 128, coin().pixels())
    write_png(data / "UI" / "Video.png", 128, video().pixels())
    for on, word in ((True, "On"), (False, "Off")):
        write_png(data / "UI" / f"Sound{word}.png", 128, sound(on).pixels())
        write_png(data / "UI" / f"Vibration{word}.png", 128, vibration(on).pixels())
    for name, draw in GIRLS.items():
        if len(sys.argv) > 2 and name not in sys.argv[2:]:
            continue
        p = Picture(256)
        draw(p)
        pixels = p.pixels()
        write_png(data / "ProgressMainSprites" / f"{name}.png", 256, pixels)
        write_png(data / "ProgressOutlineSprites" / f"{name}.png", 256, outline_of(256, pixels))
        print("drew", name)


if __name__ == "__main__":
    main()
