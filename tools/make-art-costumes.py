# Costumes of tools/make-art: clothing by costume key, hair accessories and ornaments.
# A costume key names who wears it (the ruler, consorts, officials by level, soldiers, wives,
# the rich, commoners, the two foreign courts, attendants, banquet guests); each key gets a
# palette and a cut so that neighbouring keys look different. Tinted ("_c") parts are drawn
# around one base colour that the rig's material turns to the face record's colour.
import math

D = None  # drawing helpers, set by tools/make-art
F = None  # face parts (geometry), set by tools/make-art

CX = 128
GOLD = (226, 180, 64, 255)
GOLD_DARK = (160, 112, 30, 255)
SILVER = (214, 218, 226, 255)
SILVER_DARK = (130, 136, 150, 255)
JADE = (110, 190, 150, 255)
PEARL = (250, 246, 236, 255)
RUBY = (206, 40, 56, 255)
WHITE = (248, 246, 240, 255)
INK = (46, 40, 40, 255)


def tint_palette(dark_base=False):
    """Base colours of a tinted part: the material gives them the record's hue."""
    if dark_base:
        return D.hsv(20, 0.45, 0.32), D.hsv(20, 0.35, 0.45), D.hsv(20, 0.5, 0.2)
    return D.hsv(20, 0.55, 0.66), D.hsv(22, 0.38, 0.84), D.hsv(18, 0.62, 0.44)


# key -> (main colour, trim colour, cut, pattern)
CLOTH_STYLES = {
    0: ((236, 190, 44), (176, 52, 38), "round", "dragon"),
    1: ((196, 38, 48), GOLD, "wrap", "phoenix"),
    2: ((242, 168, 60), (150, 60, 40), "round", "clouds"),
    3: ((214, 92, 116), GOLD, "wrap", "flowers"),
    4: ((56, 140, 142), (230, 220, 180), "cross", "clouds"),
    5: ((150, 110, 190), (240, 226, 200), "wrap", "dots"),
    6: ((84, 156, 96), (236, 222, 170), "cross", "flowers"),
    7: ((232, 132, 156), GOLD, "wrap", "flowers"),
    10: ((176, 150, 214), (120, 80, 150), "wrap", "dots"),
    11: ((244, 170, 140), (170, 70, 60), "wrap", "stripes"),
    12: ((170, 120, 60), (90, 60, 40), "cross", "stripes"),
    18: ((110, 50, 96), GOLD, "high", "phoenix"),
    19: ((96, 60, 40), GOLD, "high", "clouds"),
    20: ((116, 48, 128), GOLD, "round", "badge"),
    21: ((160, 40, 60), GOLD, "round", "badge"),
    22: ((204, 64, 50), (240, 210, 120), "round", "badge"),
    23: ((40, 104, 76), (230, 214, 150), "round", "badge"),
    24: ((76, 144, 86), (230, 220, 170), "round", "badge"),
    25: ((58, 92, 162), (220, 220, 230), "round", "badge"),
    30: ((110, 118, 132), (70, 74, 84), "armor", ""),
    31: ((150, 104, 62), (96, 60, 34), "armor", ""),
    32: ((190, 196, 206), (120, 126, 140), "armor", ""),
    33: ((206, 164, 70), (150, 50, 40), "armor", "dragon"),
    80: ((40, 66, 120), WHITE, "fur", "dots"),
    81: ((96, 62, 42), WHITE, "fur", "stripes"),
    82: ((120, 36, 40), (236, 230, 220), "fur", ""),
    83: ((60, 110, 130), WHITE, "fur", "flowers"),
    84: ((80, 80, 90), (230, 224, 214), "fur", "stripes"),
    90: ((230, 120, 40), (60, 40, 110), "beads", "clouds"),
    91: ((40, 140, 140), GOLD, "beads", "stripes"),
    92: ((200, 60, 100), GOLD, "beads", "dots"),
    93: ((100, 160, 60), (240, 220, 120), "beads", ""),
    94: ((150, 40, 120), GOLD, "beads", "flowers"),
    100: ((232, 232, 224), (110, 110, 110), "cross", ""),
    101: ((40, 40, 48), (220, 220, 220), "cross", "clouds"),
    102: ((222, 150, 40), (150, 60, 30), "monk", ""),
    103: ((98, 128, 110), (60, 80, 70), "cap", ""),
    104: ((250, 110, 130), (120, 200, 220), "wrap", "dots"),
    105: ((150, 160, 176), WHITE, "apron", ""),
    110: ((200, 180, 140), (120, 90, 60), "cross", "flowers"),
}


def cloth_style(key):
    if key in CLOTH_STYLES:
        main, trim, cut, pattern = CLOTH_STYLES[key]
        return main + (255,) if len(main) == 3 else main, trim if len(trim) == 4 else trim + (255,), cut, pattern
    r = D.rng("cloth", key)
    cut = {4: "wrap", 5: "cross", 6: "wrap", 7: "plain", 1: "cross"}.get(key // 10, "cross")
    if key % 10 == 1 and cut == "wrap":
        cut = "cross"
    if key // 10 == 7:
        cut = ("plain", "cross", "plain")[key % 3]
    pattern = ["", "dots", "flowers", "stripes", "clouds"][(key * 3) % 5]
    main = D.hsv(r.uniform(0, 360), 0.5, 0.7)
    return main, GOLD, cut, pattern


def robe_outline(g, sh, nw, v_bottom, cut):
    left = ([(CX - nw - 5, 195)] + D.bezier((CX - nw - 8, 200), (CX - sh + 18, 206), (CX - sh - 6, 218),
                                              (CX - sh - 14, 256), 16))
    right = list(reversed(D.mirror(left)))
    if cut in ("round", "fur", "beads", "high", "cap", "monk"):
        neck = D.bezier((CX + nw + 5, 195), (CX + nw, 206), (CX - nw, 206), (CX - nw - 5, 195), 12)
    else:
        neck = [(CX + nw + 5, 195), (CX + 6, v_bottom), (CX - nw - 5, 195)]
    return left + [(CX - sh - 14, 256), (CX + sh + 14, 256)] + right + neck[1:-1]


def draw_robe(c, g, main, trim, cut, pattern, body=True, decor=True, sex=3):
    sh = g.shoulder + 8
    nw = g.neck_w
    v_bottom = 238 if cut in ("wrap", "apron") else 230
    outline = robe_outline(g, sh, nw, v_bottom, cut)
    dark = D.shade(main, 0.72)
    light = D.shade(main, 1.15)
    if body:
        if cut in ("cross", "wrap", "plain", "apron"):
            # the white under-collar shows in the opening
            c.poly([(CX - nw - 4, 194), (CX + 4, v_bottom - 6), (CX + nw + 4, 194), (CX + nw + 9, 197),
                    (CX + 6, v_bottom + 2), (CX - nw - 9, 197)], WHITE, (200, 196, 190, 255), 1.0)
        c.poly(outline, main, dark, 1.7)
        # folds at the arms
        for s in (-1, 1):
            c.line(D.bezier((CX + s * (sh - 8), 224), (CX + s * (sh - 14), 240), (CX + s * (sh - 12), 256), None, 10),
                   dark, 1.3)
        if cut == "wrap":
            c.rect(CX - 36, 240, CX + 36, 256, light, dark, 1.2)
    if not decor:
        return
    band = 6.5
    if cut in ("cross", "plain", "wrap", "apron"):
        c.line([(CX - nw - 6, 195), (CX + 8, v_bottom + 4), (CX + 26, 256)], trim, band, caps=False)
        c.line([(CX + nw + 6, 195), (CX + 5, v_bottom - 2)], trim, band, caps=False)
    elif cut in ("round", "beads", "monk"):
        c.line(D.bezier((CX + nw + 5, 195), (CX + nw, 207), (CX - nw, 207), (CX - nw - 5, 195), 12), trim, 5.0)
    elif cut == "high":
        c.poly([(CX - nw - 3, 186), (CX + nw + 3, 186), (CX + nw + 6, 204), (CX - nw - 6, 204)], main, trim, 2.4)
        c.line([(CX, 204), (CX, 256)], trim, 3.0)
        for y in (214, 230, 246):
            c.circle(CX, y, 3.0, trim)
    elif cut == "fur":
        for k in range(14):
            t = k / 13
            x = CX - nw - 14 + t * (2 * nw + 28)
            c.circle(x, 200 + 6 * math.sin(math.pi * t), 7.5, trim)
    elif cut == "armor":
        for s in (-1, 1):
            c.ellipse(CX + s * (sh - 14), 222, 28, 17, trim, D.shade(trim, 0.7), 1.5)
            for k in range(3):
                c.line(D.arc(CX + s * (sh - 14), 214 + k * 7, 24, 10, 20, 160, 12), D.shade(trim, 0.7), 1.2)
        for row in range(3):
            y = 222 + row * 11
            for k in range(-2, 3):
                c.line(D.arc(CX + k * 12, y, 6, 5, 0, 180, 8), dark, 1.3)
        c.rect(CX - nw - 6, 190, CX + nw + 6, 202, trim, D.shade(trim, 0.7), 1.2, radius=3)
    elif cut == "cap":
        c.line([(CX - 20, 200), (CX + 10, 256)], trim, 5.0, caps=False)
        draw_attendant_cap(c, g, main, trim)
    if cut == "apron":
        c.rect(CX - 30, 228, CX + 30, 256, WHITE, (200, 196, 190, 255), 1.2, radius=4)
    if cut == "beads":
        for k in range(11):
            t = k / 10
            c.circle(CX - 26 + 52 * t, 216 + 14 * math.sin(math.pi * t), 3.2, GOLD, GOLD_DARK, 0.8)
    if cut == "monk":
        c.line([(CX - sh + 6, 214), (CX + 30, 256)], D.shade(main, 0.6), 8.0, caps=False)
    draw_pattern(c, g, sh, trim, pattern, cut)


def draw_attendant_cap(c, g, main, trim):
    top = g.top - 6
    w = g.half_w + 6
    cap = D.arc(CX, g.cheek_y - 16, w, g.cheek_y - 16 - top, 180, 360, 30) + [(CX + w, g.brow_y - 12),
                                                                                (CX - w, g.brow_y - 12)]
    c.poly(cap, D.shade(main, 0.7), D.shade(main, 0.5), 1.6)
    c.rect(CX - w, g.brow_y - 20, CX + w, g.brow_y - 10, trim, D.shade(trim, 0.7), 1.2, radius=3)


def draw_pattern(c, g, sh, colour, pattern, cut):
    spots = [(CX - sh + 22, 236), (CX + sh - 22, 236), (CX - sh + 34, 252), (CX + sh - 34, 252)]
    if pattern == "dragon":
        for x, y in spots[:2]:
            c.line(D.arc(x, y, 10, 8, 0, 300, 20), colour, 2.2)
            c.line(D.arc(x + 3, y + 1, 4, 3, 0, 300, 10), colour, 1.6)
    elif pattern == "phoenix":
        for x, y in spots[:2]:
            for k in range(3):
                c.line(D.bezier((x, y), (x + 6 - k * 6, y - 10), (x + 12 - k * 10, y - 4), None, 8), colour, 1.8)
    elif pattern == "clouds":
        for x, y in spots:
            for dx in (-5, 0, 5):
                c.line(D.arc(x + dx, y, 4, 4, 180, 360, 8), colour, 1.5)
    elif pattern == "flowers":
        for x, y in spots:
            for k in range(5):
                a = math.radians(k * 72)
                c.circle(x + 4 * math.cos(a), y + 4 * math.sin(a), 2.6, colour)
            c.circle(x, y, 1.8, WHITE)
    elif pattern == "dots":
        for x, y in spots:
            c.circle(x, y, 2.6, colour)
    elif pattern == "stripes":
        for s in (-1, 1):
            c.line([(CX + s * (sh - 2), 232), (CX + s * (sh + 6), 256)], colour, 4.0, caps=False)
    elif pattern == "badge":
        c.rect(CX - 20, 232, CX + 20, 256, colour, D.shade(colour, 0.7), 1.4)
        c.circle(CX, 245, 7, D.shade(colour, 0.78))
        c.line(D.arc(CX, 245, 4, 4, 0, 300, 12), WHITE, 1.3)


def mens_cut(main, cut, pattern):
    """A man wears the same costume key in a cross-collared robe with plain clouds, pinks deepened to crimson."""
    cut = "cross" if cut in ("wrap", "apron") else cut
    pattern = "clouds" if pattern in ("phoenix", "flowers") else pattern
    r, g, b = main[:3]
    if r > 200 and b > g:
        main = D.shade(main, 0.72)
    return main, cut, pattern


def draw_cloth(sex, key, suffix, look, flags):
    g = F.Geometry(look, sex)
    c = D.Canvas()
    main, trim, cut, pattern = cloth_style(key)
    if not F.is_female(sex) and look != "child":
        main, cut, pattern = mens_cut(main, cut, pattern)
    if look == "child":
        g.shoulder = 64
    tinted = suffix == "_c"
    both = flags[0] == 1 and flags[1] == 1
    if tinted:
        base, light, dark = tint_palette()
        # a tinted robe alone carries its own trim in a lighter shade of the tint
        draw_robe(c, g, base, light if not both else trim, cut, "" if both else pattern,
                  body=True, decor=not both, sex=sex)
    elif both:
        draw_robe(c, g, main, trim, cut, pattern, body=False, decor=True, sex=sex)
    else:
        draw_robe(c, g, main, trim, cut, pattern, sex=sex)
    return c.finish()


# ---------------------------------------------------------------- hair accessories

def crown(c, cx, y, w, h, metal, jewel, points=3):
    dark = D.shade(metal, 0.66)
    pts = [(cx - w, y)]
    for k in range(points * 2 + 1):
        t = k / (points * 2)
        pts.append((cx - w + 2 * w * t, y - h if k % 2 == 1 else y - h * 0.45))
    pts.append((cx + w, y))
    c.poly(pts, metal, dark, 1.4)
    c.rect(cx - w - 2, y - 4, cx + w + 2, y + 3, metal, dark, 1.2, radius=2)
    c.circle(cx, y - h * 0.45, 3.4, jewel, D.shade(jewel, 0.6), 1.0)


def pin(c, x0, y0, x1, y1, metal, head, r=4.0):
    c.line([(x0, y0), (x1, y1)], D.shade(metal, 0.8), 2.0)
    c.circle(x1, y1, r, head, D.shade(head, 0.65), 1.0)


def dangle(c, x, y, n, metal, bead):
    c.line([(x, y), (x, y + n * 6)], D.shade(metal, 0.8), 1.0)
    for k in range(1, n + 1):
        c.circle(x, y + k * 6, 2.2, bead)


def flower(c, x, y, r, petal, centre=GOLD, petals=5):
    for k in range(petals):
        a = math.radians(k * 360 / petals - 90)
        c.circle(x + r * 0.6 * math.cos(a), y + r * 0.6 * math.sin(a), r * 0.5, petal, D.shade(petal, 0.7), 0.9)
    c.circle(x, y, r * 0.32, centre)


def official_cap(c, g, colour, high):
    dark = D.shade(colour, 0.6)
    top = g.top - (16 if high else 8)
    w = g.half_w + 8
    c.poly(D.arc(CX, g.cheek_y - 22, w, g.cheek_y - 22 - top, 180, 360, 30)
           + [(CX + w, g.brow_y - 10), (CX - w, g.brow_y - 10)], colour, dark, 1.6)
    if high:
        c.ellipse(CX, top + 4, 20, 14, colour, dark, 1.4)
    c.line([(CX - w, g.brow_y - 16), (CX + w, g.brow_y - 16)], D.shade(colour, 1.3), 2.0)


def helmet(c, g, colour):
    dark = D.shade(colour, 0.6)
    top = g.top - 14
    w = g.half_w + 10
    c.poly(D.arc(CX, g.cheek_y - 20, w, g.cheek_y - 20 - top, 180, 360, 30)
           + [(CX + w + 4, g.cheek_y - 6), (CX + w - 8, g.brow_y - 8), (CX - w + 8, g.brow_y - 8),
              (CX - w - 4, g.cheek_y - 6)], colour, dark, 1.7)
    for k in (-2, -1, 0, 1, 2):
        c.line([(CX + k * 16, top + 8 + abs(k) * 4), (CX + k * 20, g.brow_y - 14)], dark, 1.1)


def wings(c, g, colour, y=None, length=58):
    y = y if y is not None else g.brow_y - 22
    for s in (-1, 1):
        c.rect(min(CX + s * (g.half_w - 6), CX + s * (g.half_w + length)), y - 3,
               max(CX + s * (g.half_w - 6), CX + s * (g.half_w + length)), y + 3, colour, D.shade(colour, 0.6), 1.0,
               radius=3)


def ribbons(c, g, colour, length=190):
    for s in (-1, 1):
        x = CX + s * (g.half_w - 2)
        c.poly([(x, g.top + 20), (x + s * 8, g.top + 20)] + D.bezier((x + s * 12, g.top + 60), (x + s * 18, length - 30),
                                                                     (x + s * 12, length), None, 10)
               + [(x + s * 2, length - 6)] + D.bezier((x + s * 6, length - 40), (x, g.top + 60), (x, g.top + 24), None, 8),
               colour, D.shade(colour, 0.65), 1.2)


def veil(c, g, colour):
    w = g.half_w + 24
    c.poly([(CX - w + 10, g.top - 4), (CX + w - 10, g.top - 4), (CX + w + 6, 230), (CX - w - 6, 230)],
           colour, D.shade(colour, 0.7), 1.4)


def fur_hat(c, g, colour, fur=WHITE):
    top = g.top - 22
    w = g.half_w + 10
    c.poly(D.arc(CX, g.brow_y - 14, w - 6, g.brow_y - 14 - top, 180, 360, 30), colour, D.shade(colour, 0.6), 1.6)
    for k in range(12):
        t = k / 11
        c.circle(CX - w + 2 * w * t, g.brow_y - 14 + 3 * math.sin(math.pi * t * 3), 8, fur, D.shade(fur, 0.8), 0.8)


def turban(c, g, colour, jewel):
    top = g.top - 16
    w = g.half_w + 12
    c.poly(D.arc(CX, g.top + 22, w, g.top + 22 - top, 180, 360, 30)
           + D.bezier((CX + w, g.top + 22), (CX, g.top + 36), (CX - w, g.top + 22), None, 16),
           colour, D.shade(colour, 0.65), 1.6)
    for k in range(3):
        c.line(D.arc(CX, g.top + 16 + k * 6, w - 4, 14, 200, 340, 16), D.shade(colour, 0.75), 1.2)
    c.circle(CX, g.top + 6, 5, jewel, D.shade(jewel, 0.6), 1.0)
    c.line([(CX, g.top + 2), (CX - 4, top - 14), (CX + 6, top - 22)], (240, 240, 250, 255), 3.0)


def band(c, g, colour, y=None):
    y = y if y is not None else g.brow_y - 14
    c.poly(D.bezier((CX - g.half_w - 8, y + 4), (CX, y - 6), (CX + g.half_w + 8, y + 4), None, 16)
           + list(reversed(D.bezier((CX - g.half_w - 8, y + 12), (CX, y + 2), (CX + g.half_w + 8, y + 12), None, 16))),
           colour, D.shade(colour, 0.65), 1.2)


def draw_hair_accessory(sex, key, suffix, look):
    g = F.Geometry(look, sex)
    c = D.Canvas()
    tint, tint_light, tint_dark = tint_palette()
    top = g.top - 10
    female = F.is_female(sex)
    metal = GOLD if key in (0, 1, 2, 3, 7, 8, 9, 18, 19, 24, 90, 94) or key % 3 == 0 else SILVER
    jewel = [RUBY, JADE, (80, 120, 220, 255), PEARL][key % 4]
    if suffix == "_u":
        if key in (0, 2):
            crown(c, CX, top + 2, 20 if key == 0 else 15, 24 if key == 0 else 17, GOLD, RUBY if key == 0 else JADE,
                  3 if key == 0 else 2)
            c.line([(CX - 34, top - 2), (CX + 34, top - 2)], GOLD_DARK, 2.6)
        elif key in (4, 5, 6):
            crown(c, CX, top + 4, 13 + key, 12 + key, SILVER if key != 5 else JADE, jewel, 2)
            pin(c, CX - 30, top + 2, CX + 30, top - 4, SILVER, PEARL, 3)
        elif key in (80, 83):
            fur_hat(c, g, (120, 60, 40, 255) if key == 80 else (50, 70, 110, 255))
        elif key in (91, 92, 94, 110):
            turban(c, g, {91: (40, 140, 140, 255), 92: (200, 80, 110, 255), 94: (150, 40, 120, 255),
                          110: (200, 180, 140, 255)}[key], jewel)
        elif key in (90,):
            crown(c, CX, top + 4, 26, 20, GOLD, (40, 160, 200, 255), 4)
            for k in (-2, -1, 0, 1, 2):
                c.line([(CX + k * 9, top - 12), (CX + k * 14, top - 34)], (250, 250, 250, 255), 3.0)
        elif key == 101:
            official_cap(c, g, (40, 40, 48, 255), True)
        elif key == 104:
            c.ellipse(CX, top + 4, 36, 10, (250, 110, 130, 255), (150, 50, 70, 255), 1.4)
            c.ellipse(CX, top - 6, 18, 14, (250, 110, 130, 255), (150, 50, 70, 255), 1.4)
            flower(c, CX + 20, top - 2, 10, (255, 230, 120, 255))
        elif key == 105:
            # a servant's kerchief over the hair
            c.poly(D.arc(CX, g.cheek_y - 14, g.half_w + 9, g.cheek_y - 14 - top + 6, 180, 360, 30)
                   + [(CX + g.half_w + 9, g.brow_y - 12), (CX - g.half_w - 9, g.brow_y - 12)],
                   (236, 232, 220, 255), (170, 164, 150, 255), 1.5)
            c.line([(CX - g.half_w - 6, g.brow_y - 16), (CX + g.half_w + 6, g.brow_y - 16)], (120, 140, 170, 255), 3.0)
        else:
            crown(c, CX, top + 4, 16, 14, metal, jewel, 2)
    elif suffix == "_b":
        if key in (0, 2):
            ribbons(c, g, (196, 40, 44, 255) if key == 0 else (226, 150, 50, 255), 200 if key == 0 else 176)
        elif not female and key in (1, 3):
            ribbons(c, g, (176, 36, 44, 255) if key == 1 else (60, 90, 150, 255), 168 if key == 1 else 156)
            pin(c, CX - g.half_w - 16, top + 2, CX + g.half_w + 16, top - 4, GOLD, PEARL if key == 1 else JADE, 4.5)
        elif not female and key == 90:
            ribbons(c, g, (60, 40, 110, 255), 180)
        elif key in (1, 3):
            for s in (-1, 1):  # the phoenix crown's golden wings
                pts = [(CX + s * 16, top + 8), (CX + s * (g.half_w + 24), top - 8), (CX + s * (g.half_w + 30), top + 6),
                       (CX + s * (g.half_w + 14), top + 22)]
                c.poly(pts, GOLD, GOLD_DARK, 1.4)
                for k in range(3):
                    dangle(c, CX + s * (g.half_w + 10 + k * 7), top + 14 + k * 2, 4 + k, GOLD, PEARL)
        elif key in (12, 100):
            pin(c, CX - g.half_w - 12, top + 30, CX + g.half_w + 12, top + 14, metal, jewel, 5)
        elif key in (4, 5, 6, 94):
            ribbons(c, g, {4: (60, 120, 190, 255), 5: (150, 90, 170, 255), 6: (70, 150, 90, 255),
                           94: (150, 40, 120, 255)}[key], 160 + key)
        elif key in (90, 91):
            veil(c, g, (236, 220, 240, 255) if key == 90 else (220, 240, 236, 255))
        elif key == 105:
            c.poly([(CX - 6, top + 14), (CX - 30, top + 44), (CX - 14, top + 48), (CX, top + 24), (CX + 14, top + 48),
                    (CX + 30, top + 44), (CX + 6, top + 14)], (236, 232, 220, 255), (170, 164, 150, 255), 1.3)
        elif key == 24:
            for s in (-1, 1):
                c.rect(CX + s * (g.half_w - 4) - 5, g.top + 4, CX + s * (g.half_w - 4) + 5, g.top + 34, GOLD, GOLD_DARK,
                       1.2, radius=3)
        else:
            pin(c, CX - 40, top + 24, CX + 44, top + 10, metal, jewel)
    elif suffix == "_b_c":
        if key in (20, 21, 24):
            wings(c, g, tint_dark if key != 24 else tint, length=54 + (key - 20) * 4)
        elif key == 30:
            ribbons(c, g, tint, 150)
        else:
            ribbons(c, g, tint, 170 + key % 5 * 6)
    elif suffix == "_c":
        if key in (20, 21, 22, 23, 24):  # women in office wear the cap its wings belong to
            official_cap(c, g, tint_palette(True)[0], key in (20, 21, 24))
        elif not female and key in (30, 31, 32, 33):
            helmet(c, g, D.hsv(20, 0.28, 0.64))
        elif not female and key in (13, 14, 15, 60, 61, 62, 63, 64, 65, 66):
            band(c, g, tint, g.brow_y - 18 + (key % 3) * 2)
            c.ellipse(CX, top, 16, 9, tint_light, tint_dark, 1.2)
        elif key in (30,):
            band(c, g, tint)
        else:
            n = 1 + key % 3
            for k in range(n):
                x = CX + (g.half_w - 8) * (1 if k % 2 == 0 else -1) - (k // 2) * 14
                flower(c, x, top + 20 + (k // 2) * 10, 11 + (key % 2) * 3, tint, tint_light, 5 + key % 2)
            if key in (61, 63, 66, 22, 23):
                c.line(D.arc(CX, top + 16, g.half_w, 14, 200, 340, 18), tint_dark, 3.5)
    else:  # front, not tinted
        if not female and key in (1, 3, 7, 8, 9, 10, 11, 16, 18, 19, 104):
            mens_crown(c, g, key)
        elif not female and key in (12, 100, 101):
            c.rect(CX - 16, top - 6, CX + 16, top + 8, GOLD if key == 12 else (40, 40, 48, 255),
                   GOLD_DARK, 1.3, radius=4)
            pin(c, CX - 28, top + 4, CX + 28, top - 2, GOLD, PEARL, 3)
        elif not female and key in (13, 14, 15, 24, 31, 32, 33, 60, 61, 62, 64):
            if key in (31, 32, 33):
                c.poly([(CX - 6, g.top - 20), (CX, g.top - 40 - key % 3 * 4), (CX + 6, g.top - 20)], RUBY, INK, 1.0)
                c.rect(CX - g.half_w - 8, g.brow_y - 14, CX + g.half_w + 8, g.brow_y - 8, SILVER, SILVER_DARK, 1.0,
                       radius=2)
            else:
                c.rect(CX - 12, top - 4, CX + 12, top + 6, JADE if key % 2 else GOLD, D.shade(JADE, 0.6), 1.2,
                       radius=4)
                pin(c, CX - 22, top + 3, CX + 24, top - 3, GOLD, PEARL, 2.6)
        elif not female and key in (81, 84, 102):
            fur_hat(c, g, {81: (96, 62, 42, 255), 84: (80, 80, 90, 255), 102: (222, 150, 40, 255)}[key])
        elif key in (1, 3):
            crown(c, CX, top + 6, 28 if key == 1 else 22, 22 if key == 1 else 16, GOLD, RUBY, 3 if key == 1 else 2)
            for s in (-1, 1):
                dangle(c, CX + s * 24, top + 8, 5, GOLD, PEARL)
        elif key in (12, 100):
            pin(c, CX - 30, top + 30, CX + 34, top + 6, metal, jewel)
            flower(c, CX + 34, top + 6, 9, PEARL)
        elif key in (81, 82, 93):
            fur_hat(c, g, (96, 62, 42, 255)) if key != 93 else turban(c, g, (100, 160, 60, 255), jewel)
        else:
            # combs and pins of the palace: a centre piece and side pins, varied by key
            centre, sides = key % 3, 1 + (key // 3) % 2
            petal = [(236, 110, 140, 255), (250, 246, 236, 255), (120, 150, 230, 255), (240, 190, 80, 255)][key % 4]
            for k in range(sides):
                for s in (-1, 1):
                    x = CX + s * (g.half_w - 4 - k * 10)
                    pin(c, x - s * 18, top + 30 - k * 6, x, top + 8 - k * 4, metal, jewel if k == 0 else PEARL,
                        3.2 + (key % 2))
                    if s == 1 or key % 2:
                        dangle(c, x, top + 10 - k * 4, 3 + key % 3, metal, jewel)
            if centre == 0:
                flower(c, CX, top + 2, 13, petal, metal, 5 + key % 2)
            elif centre == 1:
                for k in range(7):  # a fan of jewels
                    a = math.radians(200 + k * 140 / 6)
                    c.line([(CX, top + 6), (CX + 18 * math.cos(a), top + 6 + 18 * math.sin(a))], metal, 1.6)
                    c.circle(CX + 18 * math.cos(a), top + 6 + 18 * math.sin(a), 3, petal if k % 2 else jewel)
            else:
                c.poly([(CX - 22, top + 4), (CX - 16, top - 8), (CX + 16, top - 8), (CX + 22, top + 4)], metal,
                       D.shade(metal, 0.65), 1.2)
                for k in range(-2, 3):
                    c.circle(CX + k * 7, top - 2, 2.2, petal)
    return c.finish()


def mens_crown(c, g, key):
    """The crown cap over a man's topknot, held by a pin across it: gold for the chief consort and
    the ruler's father, jade and silver for the lower ranks; the groom adds a red silk flower."""
    top = g.top - 10
    metal = GOLD if key in (1, 3, 18, 19, 104) else SILVER
    jewel = {1: RUBY, 3: JADE, 18: RUBY, 19: PEARL, 104: RUBY}.get(key, [RUBY, JADE, (80, 120, 220, 255), PEARL][key % 4])
    h = {1: 26, 18: 28, 19: 24}.get(key, 16 + key % 3 * 3)
    w = {1: 16, 18: 17, 19: 15}.get(key, 12 + key % 2 * 2)
    dark = D.shade(metal, 0.66)
    c.poly([(CX - w, top + 6), (CX - w + 2, top - h), (CX + w - 2, top - h), (CX + w, top + 6)], metal, dark, 1.4)
    for k in range(1, 3 + (h > 20)):
        y = top + 6 - k * (h + 6) / (3 + (h > 20))
        c.line([(CX - w + 2, y), (CX + w - 2, y)], dark, 1.2)
    c.circle(CX, top - h * 0.45, 3.2, jewel, D.shade(jewel, 0.6), 1.0)
    pin(c, CX - w - 20, top - h * 0.25 + 3, CX + w + 20, top - h * 0.25 - 3, metal, jewel, 3.4)
    if key == 104:
        flower(c, CX + w + 8, top + 8, 12, (214, 40, 50, 255))


def draw_ornament(sex, n):
    """Ornaments of offices and palace ranks: chains and pendants worn on the chest."""
    g = F.Geometry("adult", sex)
    c = D.Canvas()
    nw = g.neck_w
    beads = {18: (130, 70, 40, 255), 19: (96, 150, 110, 255)}.get(n, PEARL if n % 2 else GOLD)
    depth = 30 + (n % 4) * 4
    pts = D.bezier((CX - nw - 4, 198), (CX - nw, 198 + depth), (CX + nw, 198 + depth), (CX + nw + 4, 198), 16)
    for k, (x, y) in enumerate(pts):
        c.circle(x, y, 2.6 if n not in (18, 19) else 3.2, beads, D.shade(beads, 0.7), 0.6)
    px, py = pts[len(pts) // 2]
    pendant = [RUBY, JADE, GOLD, (80, 120, 220, 255)][n % 4]
    if n in (1, 3):
        flower(c, px, py + 8, 14, GOLD, RUBY)
    elif n in (18, 19):
        c.rect(px - 5, py + 2, px + 5, py + 16, pendant, D.shade(pendant, 0.6), 1.0, radius=2)
    else:
        c.circle(px, py + 7, 6 + n % 3, pendant, D.shade(pendant, 0.6), 1.2)
    return c.finish()
