#!/usr/bin/env python3
"""Draws Kalto's pictures: the splash (KALTO_BMP), the dialog background tile
(VARNEL_BMP) and the application icon (OTOPROT_ICON).

All three use the 16-colour VGA palette and are written as plain Windows
files: 4-bit uncompressed bottom-up DIBs, and a one-image ICO with a 4-bit
XOR bitmap and a 1-bit AND mask. Only the Python standard library is needed.

    python3 tools/art/draw_art.py [output-dir]     (default: res/ of the checkout)
"""

import math
import os
import struct
import sys

# The 16-colour VGA palette in its usual Windows order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DKRED, DKGREEN, OLIVE, NAVY, PURPLE, TEAL, LTGREY = range(8)
DKGREY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8, 16)

# 8x8 ordered-dither thresholds, so shading between two palette entries is a
# fine regular pattern instead of noise.
BAYER8 = [
    [0, 32, 8, 40, 2, 34, 10, 42],
    [48, 16, 56, 24, 50, 18, 58, 26],
    [12, 44, 4, 36, 14, 46, 6, 38],
    [60, 28, 52, 20, 62, 30, 54, 22],
    [3, 35, 11, 43, 1, 33, 9, 41],
    [51, 19, 59, 27, 49, 17, 57, 25],
    [15, 47, 7, 39, 13, 45, 5, 37],
    [63, 31, 55, 23, 61, 29, 53, 21],
]


def dither(x, y, value, ramp):
    """Palette index for brightness value (0..1) along a ramp of indices."""
    value = min(max(value, 0.0), 1.0) * (len(ramp) - 1)
    i = int(value)
    if i >= len(ramp) - 1:
        return ramp[-1]
    frac = value - i
    return ramp[i + 1] if frac * 64 > BAYER8[y % 8][x % 8] + 0.5 else ramp[i]


class Canvas:
    def __init__(self, width, height, fill=BLACK):
        self.width = width
        self.height = height
        self.px = [[fill] * width for _ in range(height)]

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def set(self, x, y, c):
        if self.inside(x, y):
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x]

    def fill_rect(self, x0, y0, x1, y1, c):
        """Fills x0..x1-1, y0..y1-1."""
        for y in range(max(y0, 0), min(y1, self.height)):
            row = self.px[y]
            for x in range(max(x0, 0), min(x1, self.width)):
                row[x] = c

    def hline(self, x0, x1, y, c):
        self.fill_rect(x0, y, x1 + 1, y + 1, c)

    def vline(self, x, y0, y1, c):
        self.fill_rect(x, y0, x + 1, y1 + 1, c)

    def frame(self, x0, y0, x1, y1, c):
        """One-pixel rectangle through the corners (inclusive)."""
        self.hline(x0, x1, y0, c)
        self.hline(x0, x1, y1, c)
        self.vline(x0, y0, y1, c)
        self.vline(x1, y0, y1, c)

    def bevel(self, x0, y0, x1, y1, light, dark, width=1):
        """Raised 3D edge (light top-left, dark bottom-right), inclusive corners."""
        for i in range(width):
            self.hline(x0 + i, x1 - i, y0 + i, light)
            self.vline(x0 + i, y0 + i, y1 - i, light)
            self.hline(x0 + i, x1 - i, y1 - i, dark)
            self.vline(x1 - i, y0 + i, y1 - i, dark)

    def paint(self, x0, y0, x1, y1, fn):
        """Calls fn(x, y) for each pixel of the box and sets what it returns (None = keep)."""
        for y in range(max(y0, 0), min(y1, self.height)):
            for x in range(max(x0, 0), min(x1, self.width)):
                c = fn(x, y)
                if c is not None:
                    self.px[y][x] = c


# ---------------------------------------------------------------------------
# Lettering. Both alphabets hold only the letters the pictures need.

# Tagline face: bold, two-pixel stems, cap height 10, x-height 7, descenders 3.
# Every glyph has 13 rows; row 9 sits on the baseline.
_TEXT_GLYPHS = {
    "S": [".#####.", "##...##", "##.....", "###....", ".####..", "...####", ".....##", ".....##", "##...##",
          ".#####.", "", "", ""],
    "c": ["", "", "", ".#####.", "##...##", "##.....", "##.....", "##.....", "##...##", ".#####.", "", "", ""],
    "d": [".....##", ".....##", ".....##", ".###.##", "##..###", "##...##", "##...##", "##...##", "##..###",
          ".###.##", "", "", ""],
    "e": ["", "", "", ".#####.", "##...##", "##...##", "#######", "##.....", "##...##", ".#####.", "", "", ""],
    "g": ["", "", "", ".###.##", "##..###", "##...##", "##...##", "##...##", "##..###", ".###.##", ".....##",
          "##...##", ".#####."],
    "i": ["##", "##", "", "##", "##", "##", "##", "##", "##", "##", "", "", ""],
    "l": ["##", "##", "##", "##", "##", "##", "##", "##", "##", "##", "", "", ""],
    "m": ["", "", "", "##.###..###.", "###..###..##", "##...##...##", "##...##...##", "##...##...##",
          "##...##...##", "##...##...##", "", "", ""],
    "o": ["", "", "", ".#####.", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####.", "", "", ""],
    "p": ["", "", "", "##.###.", "###..##", "##...##", "##...##", "##...##", "###..##", "##.###.", "##.....",
          "##.....", "##....."],
    "r": ["", "", "", "##.###", "###...", "##....", "##....", "##....", "##....", "##....", "", "", ""],
    "t": ["", ".##..", ".##..", "#####", ".##..", ".##..", ".##..", ".##..", ".##..", "..###", "", "", ""],
    "u": ["", "", "", "##...##", "##...##", "##...##", "##...##", "##...##", "##..###", ".###.##", "", "", ""],
    "'": ["##", "##", "#.", "", "", "", "", "", "", "", "", "", ""],
    " ": ["...."] + [""] * 12,
}

# Title face, drawn small and enlarged four times with Scale2x twice, which
# rounds the steps of the diagonals and bowls. Cap height 12 rows.
_TITLE_GLYPHS = {
    "K": ["##....###", "##...###.", "##..###..", "##.###...", "#####....", "####.....", "####.....", "#####....",
          "##.###...", "##..###..", "##...###.", "##....###"],
    "a": ["", "", "", "", ".#####.", "##...##", ".....##", ".######", "##...##", "##...##", "##..###",
          ".###.##"],
    "l": ["##"] * 12,
    "t": ["", ".##...", ".##...", ".##...", "######", ".##...", ".##...", ".##...", ".##...", ".##...", ".##...",
          "..####"],
    "o": ["", "", "", "", ".#####.", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##",
          ".#####."],
}


def _glyph_width(rows):
    return max(len(r) for r in rows)


def text_mask(text, glyphs, spacing):
    """Set of (x, y) pixels of the text, plus its width and height."""
    pixels = set()
    x = 0
    height = len(next(iter(glyphs.values())))
    for i, ch in enumerate(text):
        rows = glyphs[ch]
        w = _glyph_width(rows)
        for y, row in enumerate(rows):
            for gx, bit in enumerate(row):
                if bit == "#":
                    pixels.add((x + gx, y))
        x += w + (spacing if i + 1 < len(text) else 0)
    return pixels, x, height


def scale2x(pixels, width, height):
    """Scale2x (EPX) of a one-colour mask: doubles it and rounds the stair steps."""
    def on(x, y):
        return (x, y) in pixels

    out = set()
    for y in range(height):
        for x in range(width):
            p = on(x, y)
            a, b, c, d = on(x, y - 1), on(x + 1, y), on(x - 1, y), on(x, y + 1)
            e0 = a if (c == a and c != d and a != b) else p
            e1 = b if (a == b and a != c and b != d) else p
            e2 = c if (d == c and d != b and c != a) else p
            e3 = d if (b == d and b != a and d != c) else p
            for (dx, dy), v in (((0, 0), e0), ((1, 0), e1), ((0, 1), e2), ((1, 1), e3)):
                if v:
                    out.add((2 * x + dx, 2 * y + dy))
    return out, width * 2, height * 2


def rounded_grow(pixels):
    """The mask dilated by a plus-shaped pen, which keeps outline corners soft."""
    out = set(pixels)
    for (x, y) in pixels:
        out.update(((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)))
    return out


def draw_text(canvas, x0, y0, text, colour, shadow=None, shadow_offset=(1, 1)):
    pixels, _, _ = text_mask(text, _TEXT_GLYPHS, 1)
    if shadow is not None:
        for (x, y) in pixels:
            canvas.set(x0 + x + shadow_offset[0], y0 + y + shadow_offset[1], shadow)
    for (x, y) in pixels:
        canvas.set(x0 + x, y0 + y, colour)


def text_width(text):
    return text_mask(text, _TEXT_GLYPHS, 1)[1]


# ---------------------------------------------------------------------------
# Shading helpers.

LIGHT = (-0.45, -0.65, 0.61)  # from the upper left, towards the viewer


def _norm(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


def lambert(normal, ambient=0.18, specular_power=18, specular=0.55):
    """Diffuse plus a small highlight for a unit normal, viewer along +z."""
    lx, ly, lz = _norm(LIGHT)
    nx, ny, nz = normal
    diffuse = max(0.0, nx * lx + ny * ly + nz * lz)
    # Blinn half vector between light and viewer.
    hx, hy, hz = _norm((lx, ly, lz + 1.0))
    highlight = max(0.0, nx * hx + ny * hy + nz * hz) ** specular_power
    return ambient + (1.0 - ambient) * diffuse * 0.85 + specular * highlight


def superellipse(dx, dy, rx, ry, power):
    """Value below 1 inside a superellipse with the given semi-axes."""
    return abs(dx / rx) ** power + abs(dy / ry) ** power


# ---------------------------------------------------------------------------
# File writers.

def _palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)


def _pack_4bit_rows(canvas):
    """4-bit rows, bottom row first, each padded to a multiple of four bytes."""
    stride = ((canvas.width * 4 + 31) // 32) * 4
    out = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(canvas.width):
            c = canvas.get(x, y)
            if x % 2 == 0:
                row[x // 2] |= c << 4
            else:
                row[x // 2] |= c
        out += row
    return bytes(out)


def _pack_1bit_rows(mask, width, height):
    stride = ((width + 31) // 32) * 4
    out = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(width):
            if mask[y][x]:
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def _info_header(width, height, bit_count, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bit_count, 0, image_size, 0, 0, 16, 0)


def write_bmp(path, canvas):
    bits = _pack_4bit_rows(canvas)
    info = _info_header(canvas.width, canvas.height, 4, len(bits))
    palette = _palette_bytes()
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(header + info + palette + bits)


def write_ico(path, canvas, transparent):
    """One 32x32 16-colour image; transparent[y][x] is True where the AND mask lets the screen show."""
    xor_bits = _pack_4bit_rows(canvas)
    and_bits = _pack_1bit_rows(transparent, canvas.width, canvas.height)
    info = _info_header(canvas.width, canvas.height * 2, 4, len(xor_bits) + len(and_bits))
    image = info + _palette_bytes() + xor_bits + and_bits
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", canvas.width, canvas.height, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(icondir + entry + image)


# ---------------------------------------------------------------------------
# KALTO_BMP: the splash picture.

W, H = 320, 240


def _draw_background(cv):
    # Deep blue, lighter at the top, dithered the way setup screens of the day were.
    def sky(x, y):
        t = y / (H - 1)
        return dither(x, y, 1.0 - t * 0.8, [BLACK, NAVY, BLUE])

    cv.paint(0, 0, W, H, sky)


def _draw_outer_frame(cv):
    cv.frame(0, 0, W - 1, H - 1, BLACK)
    cv.bevel(1, 1, W - 2, H - 2, WHITE, DKGREY)
    cv.bevel(2, 2, W - 3, H - 3, LTGREY, DKGREY)
    cv.frame(3, 3, W - 4, H - 4, LTGREY)
    cv.bevel(4, 4, W - 5, H - 5, DKGREY, WHITE)
    cv.frame(5, 5, W - 6, H - 6, BLACK)


def _draw_banner(cv):
    x0, y0, x1, y1 = 40, 14, 279, 79  # inclusive corners
    # Drop shadow of the whole panel on the background.
    for y in range(y0 + 4, y1 + 5):
        for x in range(x0 + 4, x1 + 5):
            if (x + y) % 2 == 0:
                cv.set(x, y, BLACK)
    cv.frame(x0, y0, x1, y1, BLACK)
    cv.fill_rect(x0 + 1, y0 + 1, x1, y1, LTGREY)
    cv.bevel(x0 + 1, y0 + 1, x1 - 1, y1 - 1, WHITE, DKGREY, 2)
    # Sunken field that carries the title.
    fx0, fy0, fx1, fy1 = x0 + 7, y0 + 7, x1 - 7, y1 - 7
    cv.bevel(fx0, fy0, fx1, fy1, DKGREY, WHITE)
    cv.frame(fx0 + 1, fy0 + 1, fx1 - 1, fy1 - 1, BLACK)

    def field(x, y):
        t = (y - fy0) / (fy1 - fy0)
        return dither(x, y, 1.0 - 0.55 * t, [TEAL, CYAN, WHITE])

    cv.paint(fx0 + 2, fy0 + 2, fx1 - 1, fy1 - 1, field)

    # Title: Scale2x twice, black outline, dark shadow, yellow-to-red face.
    small, sw, sh = text_mask("Kalto", _TITLE_GLYPHS, 2)
    big, bw, bh = scale2x(*scale2x(small, sw, sh))
    tx = (x0 + x1 + 1 - bw) // 2
    ty = (y0 + y1 + 1 - bh) // 2 - 1
    outline = rounded_grow(big)
    shadow = {(x + 3, y + 3) for (x, y) in outline}
    for (x, y) in shadow:
        if fy0 + 2 <= ty + y < fy1 - 1:
            cv.set(tx + x, ty + y, NAVY if (x + y) % 2 else BLACK)
    for (x, y) in outline:
        cv.set(tx + x, ty + y, BLACK)
    for (x, y) in big:
        t = y / (bh - 1)
        # Top of each stroke catches the light; a white rim on the upper-left edge.
        if (x - 1, y) not in big or (x, y - 1) not in big:
            c = YELLOW if t < 0.5 else RED
            if t < 0.3:
                c = WHITE
        else:
            c = dither(tx + x, ty + y, 1.0 - t * 1.1, [DKRED, RED, YELLOW])
        cv.set(tx + x, ty + y, c)

    # Small rivets in the panel's corners.
    for (rx, ry) in ((x0 + 4, y0 + 4), (x1 - 4, y0 + 4), (x0 + 4, y1 - 4), (x1 - 4, y1 - 4)):
        cv.set(rx, ry, DKGREY)
        cv.set(rx - 1, ry - 1, WHITE)


def _draw_earmuffs(cv):
    cx = 160
    band_cy, band_rx, band_ry, half = 170, 88, 72, 6  # headband centre line
    slider_top = 136
    band_cut = band_cy - slider_top - 4  # the band stops just inside the sliders
    band_end = round(band_rx * math.cos(math.asin(band_cut / band_ry)))
    cup_dx, cup_cy, cup_rx, cup_ry = band_end - 3, 170, 18, 32

    # Headband: a flat plastic strip, rounded across its width.
    band_ramp = [BLACK, DKGREY, LTGREY, WHITE]

    def band(x, y):
        dx, dy = x - cx, y - band_cy
        if dy > -band_cut:
            return None
        t = math.atan2(dy / band_ry, dx / band_rx)
        px, py = band_rx * math.cos(t), band_ry * math.sin(t)
        nx, ny = math.cos(t) / band_rx, math.sin(t) / band_ry
        ln = math.hypot(nx, ny)
        nx, ny = nx / ln, ny / ln
        across = (dx - px) * nx + (dy - py) * ny  # signed, outwards positive
        if abs(across) > half + 1:
            return None
        if abs(across) > half:
            return BLACK
        u = across / (half + 0.5)
        nz = math.sqrt(max(0.0, 1 - u * u))
        normal = (nx * u, ny * u, nz)
        return dither(x, y, lambert(normal, ambient=0.12, specular=0.7), band_ramp)

    cv.paint(cx - band_rx - half - 2, band_cy - band_ry - half - 2, cx + band_rx + half + 3, band_cy - 10, band)

    # Sliders where the band meets the cups.
    def slider(sx):
        x0, x1, y0, y1 = sx - 7, sx + 8, slider_top, slider_top + 18

        def f(x, y):
            if (x in (x0, x1 - 1)) or y in (y0, y1 - 1):
                if (x in (x0, x1 - 1)) and y in (y0, y1 - 1):
                    return None
                return BLACK
            u = (x - sx) / 7.0
            normal = (u, -0.2, math.sqrt(max(0.0, 1 - u * u)))
            return dither(x, y, lambert(normal, ambient=0.15, specular=0.6), [BLACK, DKGREY, LTGREY, WHITE])

        cv.paint(x0, y0, x1, y1, f)
        # Two grooves across it.
        for gy in (slider_top + 6, slider_top + 11):
            cv.hline(x0 + 2, x1 - 3, gy, DKGREY)

    def cup(sx, side):
        # side: -1 for the left cup, +1 for the right one. The cup is seen from the
        # front: a rounded shell outside, a flat rim and a foam cushion towards the head.
        def outward(x):
            return (x - sx + 0.5) * side

        face = -7  # where the shell is cut flat against the rim
        dome = 4   # the shell's centre, outward of the cup's axis

        def shell(x, y):
            o, dy = outward(x) - dome, y - cup_cy + 0.5
            if o + dome < face or superellipse(o, dy, cup_rx, cup_ry, 2.4) >= 1.0:
                return None
            if o + dome < face + 1 or superellipse(o, dy, cup_rx - 1.2, cup_ry - 1.2, 2.4) >= 1.0:
                return BLACK
            nx, ny = o * side / cup_rx, dy / cup_ry
            nz = math.sqrt(max(0.0, 1 - min(1.0, nx * nx + ny * ny)))
            b = lambert(_norm((nx, ny, nz + 0.15)), ambient=0.22, specular=0.55, specular_power=60)
            return dither(x, y, b * 0.95, [BLACK, DKRED, RED, RED, WHITE])

        # Height of the shell at its flat face, which the rim and cushion follow.
        face_half = cup_ry * (1 - abs((face - dome) / cup_rx) ** 2.4) ** (1 / 2.4)

        def rim(x, y):
            o, dy = outward(x), y - cup_cy + 0.5
            if not (face - 3 <= o < face) or abs(dy) > face_half - 1:
                return None
            if abs(dy) > face_half - 2:
                return BLACK
            return dither(x, y, 0.6 - dy / face_half * 0.4, [DKGREY, LTGREY, WHITE])

        krx, kry = 5.5, face_half - 2
        kc = face - 3 - krx + 1

        def cushion(x, y):
            o, dy = outward(x) - kc, y - cup_cy + 0.5
            if superellipse(o, dy, krx, kry, 3) >= 1.0:
                return None
            if superellipse(o, dy, krx - 1.1, kry - 1.1, 3) >= 1.0:
                return BLACK
            nx, ny = o * side / krx, dy / kry
            nz = math.sqrt(max(0.0, 1 - min(1.0, nx * nx + ny * ny)))
            b = lambert(_norm((nx, ny, nz + 0.3)), ambient=0.1, specular=0.2, specular_power=6)
            return dither(x, y, b * 0.75, [BLACK, BLACK, DKGREY, LTGREY])

        box = (sx - 30, cup_cy - cup_ry - 1, sx + 31, cup_cy + cup_ry + 2)
        cv.paint(*box, cushion)
        cv.paint(*box, rim)
        cv.paint(*box, shell)

        # A small embossed badge on the cup.
        by = cup_cy + 9
        bx = sx + side * 6
        cv.fill_rect(bx - 3, by - 2, bx + 4, by + 3, YELLOW)
        cv.frame(bx - 4, by - 3, bx + 4, by + 3, BLACK)
        cv.hline(bx - 2, bx + 2, by, BLACK)

    for side in (-1, 1):
        sx = cx + side * cup_dx
        cup(sx, side)
        slider(cx + side * band_end)


def _draw_tagline(cv):
    lines = ["Scegli il miglior protettore dell'udito"]
    y = 215
    for line in lines:
        w = text_width(line)
        x = (W - w) // 2
        draw_text(cv, x, y, line, WHITE, shadow=BLACK, shadow_offset=(1, 1))
        y += 15


def draw_kalto():
    cv = Canvas(W, H)
    _draw_background(cv)
    _draw_earmuffs(cv)
    _draw_banner(cv)
    _draw_tagline(cv)
    _draw_outer_frame(cv)
    return cv


# ---------------------------------------------------------------------------
# VARNEL_BMP: the dialogs' background tile.

# Each dot has its own row and column and none is nearer than six pixels to
# another, across the tile's edges too; they are deliberately not evenly
# spaced, which would line them up in rows once tiled.
_VARNEL_DOTS = [
    (23, 0, GREEN),
    (30, 4, RED),
    (2, 5, CYAN),
    (17, 7, GREEN),
    (11, 11, YELLOW),
    (0, 13, CYAN),
]


def draw_varnel():
    cv = Canvas(34, 17, WHITE)
    for (x, y, c) in _VARNEL_DOTS:
        cv.set(x, y, c)
    return cv


# ---------------------------------------------------------------------------
# OTOPROT_ICON: drawn pixel by pixel.

_ICON_KEY = {
    ".": None, "K": BLACK, "r": DKRED, "R": RED, "Y": YELLOW, "W": WHITE,
    "g": LTGREY, "G": DKGREY, "n": NAVY, "b": BLUE,
}

_ICON = [
    "................................",
    "................................",
    "............KKKKKKKK............",
    "..........KKWWWWWWWgKK..........",
    "........KKWWggggggggGGKK........",
    ".......KWWgKKKKKKKKKKgGGK.......",
    "......KWgKK..........KKgGK......",
    ".....KWgK..............KgGK.....",
    "....KWgK................KgGK....",
    "....KWgK................KgGK....",
    "...KWgK..................KgGK...",
    "...KWgK..................KgGK...",
    "..KKKKKK................KKKKKK..",
    "..KWggGK................KWggGK..",
    "..KGGGGK................KGGGGK..",
    "..KWggGK................KWggGK..",
    "..KKKKKKK..............KKKKKKK..",
    ".KRRRRRRKKKKK......KKKKKRRRRRRK.",
    "KRRWWRRRKWGgGK....KgGGWKRWWRRRRK",
    "KRWWRRRRKgGgGK....KgGGgKWWRRRRrK",
    "KRWRRRRrKgGgGK....KgGGgKWRRRRRrK",
    "KRRRRRRrKgGgGK....KgGGgKRRRRRRrK",
    "KRRRRRRrKgGGGK....KGGGgKRRRRRrrK",
    "KRRRRRrrKgGGGK....KGGGgKRRRRRrrK",
    "KRRRRRrrKgGGGK....KGGGgKRRRRrrrK",
    "KRRRRrrrKgGGGK....KGGGgKRRRRrrrK",
    "KrRRRrrrKgGGGK....KGGGgKrRRrrrrK",
    "KrrRrrrrKgGGGK....KGGGgKrrrrrrrK",
    ".KrrrrrrKKKKK......KKKKKrrrrrrK.",
    "..KKKKKKK..............KKKKKKK..",
    "................................",
    "................................",
]


def draw_otoprot():
    cv = Canvas(32, 32, BLACK)
    transparent = [[True] * 32 for _ in range(32)]
    for y, row in enumerate(_ICON):
        for x, ch in enumerate(row):
            c = _ICON_KEY[ch]
            if c is not None:
                cv.set(x, y, c)
                transparent[y][x] = False
    return cv, transparent


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..", "res")
    os.makedirs(out_dir, exist_ok=True)
    write_bmp(os.path.join(out_dir, "kalto.bmp"), draw_kalto())
    write_bmp(os.path.join(out_dir, "varnel.bmp"), draw_varnel())
    icon, transparent = draw_otoprot()
    write_ico(os.path.join(out_dir, "otoprot.ico"), icon, transparent)


if __name__ == "__main__":
    main(sys.argv)
