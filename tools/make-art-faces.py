# Face parts of tools/make-art: bodies, ears, brows, eyes, mouths, hair, old-age marks, face
# accessories and the baby look. Every part is a full 256 x 256 frame so that any combination
# composes by drawing the layers over each other at the same origin.
#
# Tinted parts are drawn around one base colour each, chosen so that the rig's material
# (hue turned back by _Hue, saturation and value multiplied) gives the intended range:
# skin around (255, 203, 176), the editor's "100 % / 100 %" swatch.
import math

D = None  # the drawing helpers, set by tools/make-art

CX = 128
SKIN = (255, 203, 176, 255)
SKIN_SHADE = (238, 172, 146, 255)
SKIN_LINE = (200, 128, 108, 255)
LIP = (226, 122, 118, 255)
LIP_DARK = (170, 78, 78, 255)
MOUTH_IN = (128, 46, 52, 255)
EYE_WHITE = (252, 250, 246, 255)
EYE_LINE = (48, 34, 34, 255)
BROW = (64, 46, 40, 238)
FACIAL_HAIR = (58, 42, 36, 255)
AGE_LINE = (150, 90, 70, 120)
GREY_HAIR = (226, 224, 220, 255)


def base_colours():
    h = D.hsv
    return {
        "iris": h(22, 0.6, 0.74), "iris_dark": h(22, 0.7, 0.46), "iris_light": h(26, 0.45, 0.9),
        "pupil": h(15, 0.5, 0.16),
        "hair": h(20, 0.5, 0.56), "hair_light": h(22, 0.38, 0.72), "hair_dark": h(18, 0.6, 0.36),
    }


class Geometry:
    """Where the features of one look sit inside the 256 frame."""

    def __init__(self, look, sex):
        female = sex == 3
        if look == "child":
            self.top, self.eye_y, self.eye_dx, self.brow_y = 62, 130, 22, 114
            self.nose_y, self.mouth_y, self.ear_y, self.chin_y = 145, 158, 132, 176
            self.half_w, self.neck_w, self.shoulder = 52, 14, 70
        elif female:
            self.top, self.eye_y, self.eye_dx, self.brow_y = 52, 122, 23, 104
            self.nose_y, self.mouth_y, self.ear_y, self.chin_y = 141, 158, 126, 180
            self.half_w, self.neck_w, self.shoulder = 50, 15, 84
        else:
            self.top, self.eye_y, self.eye_dx, self.brow_y = 50, 121, 25, 102
            self.nose_y, self.mouth_y, self.ear_y, self.chin_y = 142, 159, 126, 182
            self.half_w, self.neck_w, self.shoulder = 54, 19, 96
        self.look, self.sex, self.female = look, sex, female
        self.cheek_y = (self.eye_y + self.nose_y) // 2 - 2


def radix(i, *counts):
    """Index i spelled in mixed radix: neighbouring indexes differ in their first feature."""
    out = []
    for n in counts:
        out.append(i % n)
        i //= n
    return out


# ---------------------------------------------------------------- body (head, neck, shoulders)

def head_outline(g, half_w, jaw, chin_w, chin_y, cheek_drop=0):
    top_r = g.cheek_y - g.top
    upper = D.arc(CX, g.cheek_y, half_w, top_r, 180, 360, 40)
    right = D.bezier((CX + half_w, g.cheek_y), (CX + half_w, g.cheek_y + 18 + cheek_drop),
                     (CX + jaw, chin_y - 6), (CX + chin_w, chin_y), 24)
    chin = D.bezier((CX + chin_w, chin_y), (CX, chin_y + 4), (CX - chin_w, chin_y), None, 12)
    left = list(reversed(D.mirror(right)))
    return upper + right[1:] + chin[1:] + left[1:]


def draw_torso(c, g, shoulder, neck_w, skin=SKIN, line=SKIN_LINE):
    sh = shoulder
    torso = ([(CX - neck_w - 2, 200)] + D.bezier((CX - neck_w - 2, 204), (CX - sh + 20, 210),
                                                  (CX - sh - 4, 222), (CX - sh - 8, 256), 16)
             + [(CX + sh + 8, 256)] + D.bezier((CX + sh + 8, 256), (CX + sh + 4, 222),
                                               (CX + sh - 20, 210), (CX + neck_w + 2, 204), 16))
    c.poly(torso, skin, line, 1.6)
    c.poly([(CX - neck_w, g.cheek_y + 20), (CX - neck_w - 2, 212), (CX + neck_w + 2, 212),
            (CX + neck_w, g.cheek_y + 20)], skin, line, 1.6)
    c.poly([(CX - neck_w + 1.5, g.cheek_y + 22), (CX - neck_w - 0.5, 214), (CX + neck_w + 0.5, 214),
            (CX + neck_w - 1.5, g.cheek_y + 22)], skin)


def draw_body(sex, i, look="adult"):
    g = Geometry(look, sex)
    r = D.rng("body", sex, look, i)
    c = D.Canvas()
    if look == "child":
        shape, width, nose, mark = 0, 0, 1, 0
    else:
        shape, width = i % 5, (i // 5) % 2
        nose = (i + i // 5) % 3
        mark = (i * 2 + i // 5) % 5
    half_w = g.half_w + (width * 5 - 2) + r.uniform(-0.5, 0.5)
    # jaw width, chin half width, chin drop per face shape
    shapes_f = [(36, 9, 0), (27, 4, 5), (43, 17, -5), (32, 7, 8), (39, 13, 2)]
    shapes_m = [(47, 21, 0), (37, 9, 5), (51, 26, -5), (40, 12, 9), (45, 17, 2)]
    if look == "child":
        jaw, chin_w, drop = 40, 14, -4
    else:
        jaw, chin_w, drop = (shapes_f if sex == 3 else shapes_m)[shape]
    jaw += (half_w - g.half_w)
    draw_torso(c, g, g.shoulder + (4 if sex == 4 and shape == 2 else 0), g.neck_w)
    # shadow of the jaw on the neck
    sh = c.blank()
    sh.ellipse(CX, g.chin_y + drop - 4, g.neck_w + 6, 14, SKIN_SHADE)
    neck = c.blank()
    neck.rect(CX - g.neck_w - 1, g.cheek_y + 20, CX + g.neck_w + 1, 212, (0, 0, 0, 255))
    sh.clip_to(neck)
    c.paste_over(sh)
    outline = head_outline(g, half_w, jaw, chin_w, g.chin_y + drop)
    c.poly(outline, SKIN, SKIN_LINE, 1.8)
    # cheeks: a soft flush for the young and for women, a cheekbone line for some men
    over = c.blank()
    if sex == 3 or look == "child":
        for s in (-1, 1):
            over.ellipse(CX + s * (g.eye_dx + 8), g.cheek_y + 12, 9, 5, (255, 140, 140, 70))
    elif shape in (1, 3) or mark == 1:
        for s in (-1, 1):
            over.line([(CX + s * (half_w - 10), g.cheek_y + 4), (CX + s * (half_w - 14), g.cheek_y + 16)],
                      (200, 128, 108, 110), 1.3)
    if look != "child":
        ex, ey = CX + g.eye_dx, g.eye_y
        if mark == 2:  # a beauty mark below the eye
            over.circle(ex + 6, ey + 16, 1.6, (120, 70, 60, 230))
        elif mark == 3 and sex == 3:  # freckles
            for k, (dx, dy) in enumerate(((-4, 0), (0, 3), (4, -1), (2, 6), (-3, 5))):
                for s in (-1, 1):
                    over.circle(CX + s * (g.eye_dx + 4 + dx), g.cheek_y + 6 + dy, 0.9, (190, 110, 90, 200))
        elif mark == 3:  # a cleft chin
            over.line([(CX, g.chin_y + drop - 6), (CX, g.chin_y + drop - 1)], SKIN_LINE, 1.3)
        elif mark == 4:  # a mole by the lip
            over.circle(CX - 14, g.mouth_y - 4, 1.4, (120, 70, 60, 230))
    c.paste_over(over)
    ny = g.nose_y
    if nose == 0:
        c.line([(CX - 4, ny + 1), (CX - 1, ny + 3), (CX + 2, ny + 3), (CX + 4.5, ny)], SKIN_LINE, 1.5)
    elif nose == 1:
        c.line([(CX + 2, ny - 9), (CX + 4.5, ny + 1), (CX + 1, ny + 3)], SKIN_LINE, 1.4)
        c.circle(CX - 3, ny + 2.5, 1.0, SKIN_LINE)
    else:
        c.poly([(CX, ny - 6), (CX + 5, ny + 3), (CX - 4, ny + 3)], SKIN_SHADE)
        c.line([(CX - 4, ny + 3), (CX + 5, ny + 3)], SKIN_LINE, 1.3)
    return c.finish()


def draw_ear(sex, i, look="adult", baby=False):
    g = Geometry(look, sex)
    c = D.Canvas()
    half_w = 60 if baby else g.half_w
    ey = 150 if baby else g.ear_y
    size = 0.8 if baby or look == "child" else 1.0
    for s in (-1, 1):
        x = CX + s * (half_w - 3)
        if i == 0:
            pts = D.arc(x + s * 4, ey, 10 * size, 14 * size, 0, 360, 40)
        else:
            # pointed ear of the far nation
            pts = ([(x, ey - 10 * size), (x + s * 22 * size, ey - 22 * size)]
                   + D.bezier((x + s * 22 * size, ey - 22 * size), (x + s * 16 * size, ey),
                              (x + s * 8 * size, ey + 14 * size), None, 12))
        c.poly(pts, SKIN, SKIN_LINE, 1.6)
        c.line(D.arc(x + s * 4, ey + 1, 5 * size, 8 * size, -70 if s > 0 else 110, 70 if s > 0 else 250, 12),
               SKIN_LINE, 1.2)
    return c.finish()


# ---------------------------------------------------------------- eyes

def eye_params(sex, i, look):
    r = D.rng("eye", sex, look, i)
    if look == "child":
        return dict(hw=12, up=8, lo=6, tilt=1, peak=0, iris=7.2, lid=2.2, wing=1, lashes=2, crease=0,
                    lower=0, lift=0)
    shape, size, extra = radix(i, 6, 3, 3)
    hw = (10.5, 12, 13.5)[size] + r.uniform(-0.4, 0.4)
    up, lo, tilt, peak = [(7, 5, 2, 1), (8.5, 6.5, 0, 0), (5, 3.5, 4, 2), (7, 4.5, -3, -1),
                          (6, 5, 1, 3), (7.5, 4, 3, -2)][shape]
    if sex == 4:
        up -= 1
        lo -= 0.5
    return dict(hw=hw, up=up, lo=lo, tilt=tilt, peak=peak,
                iris=min(up + lo - 1.5, 7.4) * 0.9 + (0.6 if sex == 3 else 0),
                lid=(2.4 if sex == 3 else 2.0) + 0.3 * (extra == 2), wing=1 if sex == 3 else (extra == 1),
                lashes=(extra + 1) if sex == 3 else 0, crease=extra != 0, lower=extra == 2 or shape == 4,
                lift=r.uniform(-0.8, 0.8))


def eye_opening(ex, ey, p, side):
    """Opening of the eye on the viewer's right (side 1) or left (side -1)."""
    hw, up, lo, t, pk = p["hw"], p["up"], p["lo"], p["tilt"], p["peak"]
    inner = (ex - side * hw, ey + 1.5)
    outer = (ex + side * hw, ey - t)
    upper = D.bezier(inner, (ex - side * hw * 0.45, ey - up * 1.25 - pk),
                     (ex + side * hw * 0.45, ey - up * 1.25 + pk - t * 0.5), outer, 20)
    lower = D.bezier(outer, (ex + side * hw * 0.5, ey + lo * 1.1 - t * 0.5),
                     (ex - side * hw * 0.4, ey + lo * 1.1), inner, 20)
    return upper, lower


def eye_centres(g):
    return [(CX + s * g.eye_dx, g.eye_y, s) for s in (-1, 1)]


def draw_eye_part(sex, i, part, look="adult"):
    """part: "eye" (whites and lines), "eyee" (the ruler's sterner lines) or "eyeb" (the iris)."""
    g = Geometry(look, sex)
    p = eye_params(sex, i, look)
    col = base_colours()
    c = D.Canvas()
    for ex, ey, s in eye_centres(g):
        upper, lower = eye_opening(ex, ey + p["lift"], p, s)
        opening = upper + lower[1:]
        ix, iy, ir = ex + s * 0.5, ey + p["lift"] + (p["lo"] - p["up"]) * 0.15, p["iris"]
        if part == "eyeb":
            iris = c.blank()
            iris.circle(ix, iy, ir, col["iris"], col["iris_dark"], 1.4)
            iris.ellipse(ix, iy + ir * 0.45, ir * 0.7, ir * 0.35, col["iris_light"])
            iris.circle(ix, iy, ir * 0.46, col["pupil"])
            mask = c.blank()
            mask.poly(opening, (0, 0, 0, 255))
            iris.clip_to(mask)
            c.paste_over(iris)
            continue
        whites = c.blank()
        whites.poly(opening, EYE_WHITE)
        hole = c.blank()
        hole.circle(ix, iy, ir - 0.3, (0, 0, 0, 255))
        whites.cut_out(hole)
        c.paste_over(whites)
        stern = part == "eyee"
        lid = p["lid"] * (1.45 if stern else 1.0)
        c.line(upper, EYE_LINE, lid)
        if p["wing"]:
            ox, oy = upper[-1]
            c.poly([(ox - s * 3, oy - 1.5), (ox + s * 4.5, oy - 4.5), (ox + s * 0.5, oy + 1.2)], EYE_LINE)
        for k in range(p["lashes"]):
            ox, oy = upper[-1 - 2 - 2 * k]
            c.line([(ox, oy), (ox + s * (3 + k), oy - 3.5 - k * 0.5)], EYE_LINE, 1.1)
        if p["lower"] or stern:
            c.line(lower[2:-4], (110, 80, 76, 255) if not stern else EYE_LINE, 1.0 if not stern else 1.3)
        if p["crease"]:
            c.line([(x, y - 3.2) for x, y in upper[5:-3]], (172, 112, 96, 200), 1.0)
        if stern:
            # the ruler's eye: a heavier lid that shades the top of the iris
            shadow = c.blank()
            shadow.poly(upper + [(x, y + 2.5) for x, y in reversed(upper)], (48, 34, 34, 110))
            c.paste_over(shadow)
        c.circle(ix - s * ir * 0.2 - ir * 0.25, iy - ir * 0.38, ir * 0.3, (255, 255, 255, 255))
        c.circle(ix + ir * 0.35, iy + ir * 0.35, ir * 0.13, (255, 255, 255, 230))
    return c.finish()


# ---------------------------------------------------------------- brows

def draw_brow(sex, i, look="adult"):
    g = Geometry(look, sex)
    c = D.Canvas()
    if look == "child":
        form, thick, tilt = 0, 0, 1
    elif sex == 3:
        form, thick, tilt = radix(i, 4, 2, 3)
    else:
        form, thick, tilt = radix(i, 4, 2, 2)
    length = (24, 26, 18, 28)[form] + (2 if sex == 4 else 0)
    width = ((2.2, 3.2) if sex == 3 else (3.4, 5.0))[thick]
    if form == 2:
        width += 1.2
    arch = (4, 1.5, 3, 2.5)[form]
    lift = (-2.5, 0, 3.5)[tilt] if sex == 3 else (-3, 2.5)[tilt]
    for s in (-1, 1):
        x0 = CX + s * (g.eye_dx - length / 2 + 1)
        x1 = CX + s * (g.eye_dx + length / 2 + 1)
        y0 = g.brow_y + lift
        y1 = g.brow_y - lift * 0.6 + (2 if form == 3 else 0)
        mid = ((x0 + x1) / 2, min(y0, y1) - arch)
        spine = D.bezier((x0, y0), mid, (x1, y1), None, 20)
        top, bottom = [], []
        n = len(spine) - 1
        for k, (x, y) in enumerate(spine):
            t = k / n
            w = width * ((1 - 0.55 * t) if form != 1 else (0.9 + 0.1 * math.sin(math.pi * t)))
            if form == 2:
                w = width * (1 - 0.3 * t)
            top.append((x, y - w / 2))
            bottom.append((x, y + w / 2))
        c.poly(top + list(reversed(bottom)), BROW, BROW, 0.8)
    return c.finish()


# ---------------------------------------------------------------- mouths

def draw_mouth(sex, i, look="adult"):
    g = Geometry(look, sex)
    c = D.Canvas()
    y = g.mouth_y
    if look == "child":
        kind, wide, beard = 1, 0, 0
    elif sex == 3:
        kind, wide, curl = radix(i, 8, 3, 3)
        beard = 0
    else:
        kind = i % 6
        beard = (0, 1, 0, 2, 0, 3)[(i // 6) % 6]
        wide = (i // 3) % 2
        curl = i % 3
    w = (8, 10.5, 13)[wide] if sex == 3 or look == "child" else (10, 13)[wide]
    k = kind
    if look != "child":
        bend = (1, 2.5, -1.5)[curl if sex == 3 else (i // 3) % 3]
    else:
        bend = 2.5
    if k == 0:  # closed smile
        c.line(D.bezier((CX - w, y - bend * 0.5), (CX, y + bend * 1.6), (CX + w, y - bend * 0.5), None, 16),
               LIP_DARK, 1.7)
        c.line(D.bezier((CX - w * 0.4, y + 4), (CX, y + 5.5), (CX + w * 0.4, y + 4), None, 8), LIP, 1.4)
    elif k == 1:  # soft open smile
        pts = D.bezier((CX - w, y - 1), (CX - w * 0.3, y + 7 + bend), (CX + w * 0.3, y + 7 + bend), (CX + w, y - 1), 18)
        c.poly(pts, MOUTH_IN, LIP_DARK, 1.3)
        tongue = c.blank()
        tongue.ellipse(CX, y + 5 + bend, w * 0.45, 2.8, LIP)
        m = c.blank()
        m.poly(pts, (0, 0, 0, 255))
        tongue.clip_to(m)
        c.paste_over(tongue)
    elif k == 2:  # full lips
        upper = (D.bezier((CX - w, y), (CX - w * 0.5, y - 4), (CX - 1, y - 2.5), None, 8)
                 + D.bezier((CX + 1, y - 2.5), (CX + w * 0.5, y - 4), (CX + w, y), None, 8))
        lower = D.bezier((CX + w, y), (CX + w * 0.5, y + 6), (CX - w * 0.5, y + 6), (CX - w, y), 14)
        c.poly(upper + lower, LIP, LIP_DARK, 1.0)
        c.line(D.bezier((CX - w, y), (CX, y + 1.5 + bend * 0.5), (CX + w, y), None, 12), LIP_DARK, 1.3)
    elif k == 3:  # small pout
        c.ellipse(CX, y + 1, w * 0.45, 3.2, LIP, LIP_DARK, 1.0)
        c.line([(CX - w * 0.45, y + 1), (CX + w * 0.45, y + 1)], LIP_DARK, 1.0)
    elif k == 4:  # wide grin with teeth
        pts = D.bezier((CX - w - 1, y - 2), (CX - w * 0.4, y + 9), (CX + w * 0.4, y + 9), (CX + w + 1, y - 2), 18)
        c.poly(pts, MOUTH_IN, LIP_DARK, 1.3)
        teeth = c.blank()
        teeth.rect(CX - w - 2, y - 3, CX + w + 2, y + 2.2, (250, 248, 240, 255))
        m = c.blank()
        m.poly(pts, (0, 0, 0, 255))
        teeth.clip_to(m)
        c.paste_over(teeth)
    elif k == 5:  # flat or stern
        c.line([(CX - w, y + bend * 0.3), (CX + w, y + bend * 0.3)], LIP_DARK, 1.7)
        c.line([(CX - w * 0.35, y + 4.5), (CX + w * 0.35, y + 4.5)], LIP, 1.2)
    elif k == 6:  # sideways smirk
        c.line(D.bezier((CX - w, y + 1), (CX, y + 2.5), (CX + w + 1, y - 3), None, 14), LIP_DARK, 1.7)
        c.line([(CX + w - 1, y - 4.5), (CX + w + 1.5, y - 2.5)], LIP_DARK, 1.2)
    else:  # frown
        c.line(D.bezier((CX - w, y + 3), (CX, y - 2.5), (CX + w, y + 3), None, 14), LIP_DARK, 1.7)
    if beard:
        draw_facial_hair(c, g, beard, wide, FACIAL_HAIR)
    return c.finish()


def draw_facial_hair(c, g, kind, wide, colour):
    y = g.mouth_y
    w = 13 + wide * 3
    if kind in (1, 3):  # moustache
        for s in (-1, 1):
            c.poly([(CX + s * 1.5, y - 6.5)] + D.bezier((CX + s * w * 0.5, y - 8), (CX + s * (w + 2), y - 4),
                                                        (CX + s * (w + 4), y + 3), None, 10)
                   + D.bezier((CX + s * (w + 1), y - 1.5), (CX + s * w * 0.5, y - 4.5), (CX + s * 1.5, y - 4), None, 8),
                   colour)
    if kind in (2, 3):  # chin tuft
        c.poly([(CX - 4, y + 8)] + D.bezier((CX - 7, g.chin_y - 8), (CX - 3, g.chin_y + 4), (CX, g.chin_y + 7), None, 8)
               + D.bezier((CX + 3, g.chin_y + 4), (CX + 7, g.chin_y - 8), (CX + 4, y + 8), None, 8), colour)


# ---------------------------------------------------------------- old-age marks

def draw_old_eyes(sex, n):
    g = Geometry("adult", sex)
    c = D.Canvas()
    for ex, ey, s in eye_centres(g):
        c.line(D.bezier((ex - s * 9, ey + 8), (ex, ey + 12), (ex + s * 10, ey + 7), None, 12), AGE_LINE, 1.2)
        if n >= 1:
            c.line(D.bezier((ex - s * 6, ey + 12), (ex + s * 1, ey + 15), (ex + s * 8, ey + 11), None, 10),
                   AGE_LINE, 1.0)
        if n >= 2:
            ox = ex + s * 16
            for k in (-1, 0, 1):
                c.line([(ox, ey + k * 3.5), (ox + s * 6, ey + k * 5.5)], AGE_LINE, 1.0)
    return c.finish()


def draw_old_mouth(sex, n):
    g = Geometry("adult", sex)
    c = D.Canvas()
    y = g.mouth_y
    depth = {0: 0, 1: 1, 2: 2, 3: 1, 4: 1, 5: 2, 11: 2, 20: 1, 21: 2, 24: 3}.get(n, 1)
    a = 100 + 30 * depth
    col = AGE_LINE[:3] + (a,)
    for s in (-1, 1):
        c.line(D.bezier((CX + s * 12, g.nose_y - 3), (CX + s * (20 + depth * 2), y - 6),
                        (CX + s * (17 + depth), y + 4), None, 14), col, 1.3)
        if n in (1, 5, 11, 21, 24) or depth >= 3:
            c.line([(CX + s * 15, y + 6), (CX + s * (17 + depth), y + 14)], col, 1.1)
    if n in (3, 11, 24):
        c.line(D.bezier((CX - 6, g.chin_y - 6), (CX, g.chin_y - 3), (CX + 6, g.chin_y - 6), None, 8), col, 1.1)
    if n in (5, 20, 24):
        for k in (-4, 0, 4):
            c.line([(CX + k, y - 6), (CX + k * 1.2, y - 9)], col, 0.9)
    if sex == 4 and n == 1:
        # old men of these mouths wear a long white beard
        draw_facial_hair(c, g, 3, 1, GREY_HAIR)
        c.poly([(CX - 14, y + 8), (CX + 14, y + 8), (CX + 10, g.chin_y + 24), (CX, g.chin_y + 34),
                (CX - 10, g.chin_y + 24)], GREY_HAIR, (190, 186, 180, 255), 1.0)
    return c.finish()


# ---------------------------------------------------------------- face accessories

def draw_face_accessory(sex, n, look="adult"):
    """0: the eye patch of a maimed person; 1: the same for an attendant, tied below the cap."""
    g = Geometry(look, sex)
    c = D.Canvas()
    ex, ey = CX - g.eye_dx, g.eye_y
    strap = (40, 34, 32, 255)
    if n == 0:
        c.line([(CX - g.half_w - 4, ey - 14), (ex, ey - 4), (CX + 10, g.top + 22), (CX + g.half_w + 2, g.top + 34)],
               strap, 2.2)
    else:
        c.line([(CX - g.half_w - 4, ey - 4), (CX + g.half_w + 4, ey - 4)], strap, 2.2)
    c.ellipse(ex, ey, 14, 11, (36, 30, 30, 255), (90, 80, 76, 255), 1.2)
    return c.finish()


# ---------------------------------------------------------------- hair

def hair_colours():
    col = base_colours()
    return col["hair"], col["hair_light"], col["hair_dark"]


def cap_outline(g, extra=0):
    """Outer edge of the hair over the skull, from the left temple to the right one."""
    r = g.half_w + 10 + extra
    cy = g.cheek_y - 8
    return D.arc(CX, cy, r, cy - g.top + 14 + extra, 180, 360, 40)


def hairline(g, style, r):
    """Lower edge of the front hair, from the right temple back to the left one."""
    hw = g.half_w + 10
    y0 = g.cheek_y - 8
    b = g.brow_y
    if style == 0:  # straight fringe
        pts = [(CX + hw, y0 + 8), (CX + hw - 8, b - 6)] + [(CX + x, b - 5 + (2 if (x // 8) % 2 else 0))
                                                           for x in range(int(hw - 12), -int(hw - 12) - 1, -8)]
        pts += [(CX - hw + 8, b - 6), (CX - hw, y0 + 8)]
    elif style == 1:  # centre parting
        pts = (D.bezier((CX + hw, y0 + 16), (CX + hw - 6, b - 12), (CX + 14, g.top + 10), (CX + 2, g.top + 8), 16)
               + D.bezier((CX - 2, g.top + 8), (CX - 14, g.top + 10), (CX - hw + 6, b - 12), (CX - hw, y0 + 16), 16))
    elif style == 2:  # side-swept fringe
        pts = (D.bezier((CX + hw, y0 + 6), (CX + hw - 10, b - 10), (CX + 20, b - 16), (CX - 10, b - 2), 16)
               + D.bezier((CX - 10, b - 2), (CX - 30, b + 6), (CX - hw + 4, b - 2), (CX - hw, y0 + 14), 12))
    elif style == 3:  # swept back, high forehead
        pts = (D.bezier((CX + hw, y0 + 4), (CX + hw - 10, g.top + 30), (CX + 20, g.top + 10), (CX, g.top + 14), 16)
               + D.bezier((CX, g.top + 14), (CX - 20, g.top + 10), (CX - hw + 10, g.top + 30), (CX - hw, y0 + 4), 16))
    elif style == 4:  # jagged fringe
        pts = [(CX + hw, y0 + 10)]
        n = 7
        for k in range(n + 1):
            x = CX + hw - 8 - k * (2 * hw - 16) / n
            pts.append((x, b - 2 if k % 2 == 0 else b - 14 - r.uniform(0, 4)))
        pts.append((CX - hw, y0 + 10))
    elif style == 5:  # side parting with the hair combed across
        pts = (D.bezier((CX + hw, y0 + 12), (CX + hw - 4, b - 14), (CX + 24, g.top + 12), (CX + 16, g.top + 10), 14)
               + D.bezier((CX + 16, g.top + 10), (CX - 10, b - 20), (CX - hw + 6, b - 8), (CX - hw, y0 + 4), 16))
    else:  # widow's peak
        pts = (D.bezier((CX + hw, y0 + 4), (CX + hw - 14, g.top + 26), (CX + 14, g.top + 22), (CX, g.top + 32), 14)
               + D.bezier((CX, g.top + 32), (CX - 14, g.top + 22), (CX - hw + 14, g.top + 26), (CX - hw, y0 + 4), 14))
    return pts


def side_locks(g, kind):
    """Locks that fall in front of the ears: 0 none, 1 short, 2 long, 3 one side."""
    if kind == 0:
        return []
    hw = g.half_w + 10
    y0 = g.cheek_y - 8
    length = 172 if kind == 1 else 206
    shapes = []
    for s in ((-1, 1) if kind != 3 else (-1,)):
        shapes.append([(CX + s * hw, y0 - 6), (CX + s * (hw - 14), y0 - 8)]
                      + D.bezier((CX + s * (hw - 14), y0 - 8), (CX + s * (hw - 12), length - 40),
                                 (CX + s * (hw - 2), length - 8), (CX + s * (hw + 2), length), 14)
                      + D.bezier((CX + s * (hw + 2), length), (CX + s * (hw + 6), length - 40),
                                 (CX + s * (hw + 3), y0 + 20), (CX + s * hw, y0 - 6), 12))
    return shapes


def draw_front_hair(sex, i, look="adult"):
    g = Geometry(look, sex)
    r = D.rng("fhair", sex, look, i)
    hair, light, dark = hair_colours()
    c = D.Canvas()
    if look == "child":
        style, locks, shine = (0 if sex == 3 else 4), 0, 0
    elif sex == 3:
        style, locks, shine = radix(i, 7, 4, 2)
        shine = (shine + i) % 2
    else:
        style, locks = [(3, 0), (1, 0), (5, 0), (6, 0), (2, 0), (3, 1), (4, 0), (0, 0), (1, 3), (5, 1),
                        (6, 1), (3, 3), (2, 1), (4, 1), (0, 3), (1, 1), (5, 3), (6, 3), (3, 2), (2, 3),
                        (1, 2), (4, 3), (0, 1), (5, 2)][i % 24]
        shine = i % 2
    # some heads of hair sit fuller than others
    top = cap_outline(g, 0 if look == "child" else (0, 3, -1, 5, 1)[i % 5])
    line = hairline(g, style, r)
    shape = top + line
    c.poly(shape, hair, dark, 1.6)
    for lock in side_locks(g, locks):
        c.poly(lock, hair, dark, 1.5)
    # strands and a flat shine give the mass some direction
    strands = c.blank()
    for k in range(5):
        x = CX - 36 + k * 18 + r.uniform(-3, 3)
        strands.line(D.bezier((CX + (x - CX) * 0.3, g.top - 6), (x, g.top + 8), (x + r.uniform(-6, 6), g.brow_y - 10),
                              None, 10), dark[:3] + (150,), 1.0)
    if shine:
        strands.line(D.arc(CX - 6, g.cheek_y - 8, g.half_w - 6, g.cheek_y - g.top + 2, 205, 250, 12),
                     light, 3.2)
    mask = c.blank()
    mask.poly(shape, (0, 0, 0, 255))
    strands.clip_to(mask)
    c.paste_over(strands)
    return c.finish()


def draw_back_hair(sex, i, look="adult", special=False):
    g = Geometry(look, sex)
    hair, light, dark = hair_colours()
    c = D.Canvas()
    hw = g.half_w + 10
    cy = g.cheek_y - 8
    if special:
        kinds = ("small bun",)
        length = 0
    elif look == "child":
        kinds = ("twin buns",) if sex == 3 else ("twin tufts",)
        length = 0
    elif sex == 3:
        style, length_k = radix(i, 9, 2)
        kinds = [("high bun",), ("twin buns",), ("loops",), ("low bun",), ("side bun",), ("high bun", "long"),
                 ("crown knot",), ("long",), ("twin buns", "long")][style]
        length = (0, 1)[length_k]
    else:
        style, length_k = radix(i, 6, 3)
        kinds = [("topknot",), ("topknot", "long"), ("big topknot",), ("tail",), ("topknot", "short"),
                 ("crown knot",)][style]
        length = length_k
    # the hair behind the skull
    c.poly(D.arc(CX, cy, hw + 2, cy - g.top + 14, 180, 360, 40)
           + [(CX + hw + 2, cy + 24), (CX - hw - 2, cy + 24)], hair, dark, 1.6)
    if "long" in kinds or length:
        bottom = 240 if ("long" in kinds and length) else (222 if "long" in kinds else 200)
        left = [(CX - hw - 2, cy)] + D.bezier((CX - hw - 3, cy + 10), (CX - hw - 10, bottom - 30),
                                               (CX - hw - 4, bottom), None, 14) + [(CX - 20, bottom + 2)]
        c.poly(left + list(reversed(D.mirror(left))), hair, dark, 1.6)
        for s in (-1, 1):
            c.line([(CX + s * (hw - 4), cy + 20), (CX + s * (hw + 2), bottom - 14)], dark[:3] + (160,), 1.0)
    top = g.top - 10
    for kind in kinds:
        if kind in ("high bun", "big topknot", "topknot", "crown knot", "small bun"):
            rx, ry, y = {"high bun": (30, 20, top - 14), "big topknot": (21, 18, top - 14),
                         "topknot": (15, 13, top - 8), "crown knot": (26, 12, top - 4),
                         "small bun": (14, 11, top - 2)}[kind]
            c.ellipse(CX, y, rx, ry, hair, dark, 1.6)
            c.line(D.arc(CX, y, rx * 0.6, ry * 0.55, 200, 330, 10), light, 2.0)
            if kind == "crown knot":
                c.ellipse(CX, y - 12, 12, 10, hair, dark, 1.5)
        elif kind == "twin buns":
            dx, y, rr = (hw - 14, top - 2, 19) if look != "child" else (hw - 12, top + 6, 16)
            for s in (-1, 1):
                c.circle(CX + s * dx, y, rr, hair, dark, 1.6)
                c.line(D.arc(CX + s * dx, y, rr * 0.62, rr * 0.62, 120, 400, 18), dark, 1.4)
                c.line(D.arc(CX + s * dx, y, rr * 0.8, rr * 0.8, 200, 300, 10), light, 2.0)
        elif kind == "twin tufts":
            # a boy's two knots, tied with red cord
            for s in (-1, 1):
                c.ellipse(CX + s * 22, top - 4, 13, 12, hair, dark, 1.6)
                c.line([(CX + s * 22 - 9, top + 5), (CX + s * 22 + 9, top + 5)], (200, 50, 50, 255), 2.6)
        elif kind == "loops":
            for s in (-1, 1):
                ring = D.arc(CX + s * 22, top - 14, 16, 22, 0, 360, 36)
                c.line(ring, dark, 9.5, caps=False)
                c.line(ring, hair, 7.0, caps=False)
        elif kind == "low bun":
            c.ellipse(CX + 0, cy + 30, 30, 16, hair, dark, 1.6)
        elif kind == "side bun":
            c.circle(CX + hw - 6, top + 24, 20, hair, dark, 1.6)
            c.line(D.arc(CX + hw - 6, top + 24, 12, 12, 200, 320, 10), light, 2.0)
        elif kind == "tail":
            c.ellipse(CX, top, 13, 11, hair, dark, 1.5)
            c.poly([(CX + 6, top)] + D.bezier((CX + 30, top - 10), (CX + hw + 14, top + 40), (CX + hw + 8, 200), None, 16)
                   + [(CX + hw - 2, 198)] + D.bezier((CX + hw + 2, top + 50), (CX + 24, top + 10), (CX + 2, top + 6), None, 12),
                   hair, dark, 1.5)
        elif kind == "short":
            pass
        if kind in ("topknot", "big topknot", "tail"):
            c.rect(CX - 10, top + 8, CX + 10, top + 12, dark, radius=2)
    return c.finish()


# ---------------------------------------------------------------- the baby look

def draw_baby(part, sex):
    c = D.Canvas()
    hy, hr = 132, 62
    if part == "babybody":
        c.poly([(CX - 40, 190), (CX - 96, 256), (CX + 96, 256), (CX + 40, 190)], SKIN, SKIN_LINE, 1.6)
        c.ellipse(CX, hy, hr, hr - 4, SKIN, SKIN_LINE, 1.8)
        over = c.blank()
        for s in (-1, 1):
            over.ellipse(CX + s * 34, hy + 20, 11, 7, (255, 140, 140, 80))
        c.paste_over(over)
        for s in (-1, 1):  # sleeping eyes
            c.line(D.arc(CX + s * 22, hy + 4, 8, 5, 20, 160, 12), EYE_LINE, 2.0)
        c.line(D.bezier((CX - 5, hy + 28), (CX, hy + 32), (CX + 5, hy + 28), None, 8), LIP_DARK, 1.6)
        c.line([(CX - 2, hy + 16), (CX + 2, hy + 16)], SKIN_LINE, 1.3)
    elif part == "babyhair":
        hair, light, dark = hair_colours()
        c.poly([(CX - 8, hy - hr + 6), (CX - 2, hy - hr - 12), (CX + 4, hy - hr + 2), (CX + 14, hy - hr - 8),
                (CX + 12, hy - hr + 10), (CX, hy - hr + 14)], hair, dark, 1.4)
    elif part == "babycloth":
        # swaddle, pink for girls and blue for boys
        main = (250, 200, 210, 255) if sex == 3 else (190, 214, 240, 255)
        edge = D.shade(main, 0.8)
        c.poly([(CX - 70, 196)] + D.bezier((CX - 40, 186), (CX, 196), (CX + 40, 186), (CX + 70, 196), 20)
               + [(CX + 112, 256), (CX - 112, 256)], main, edge, 1.8)
        c.line(D.bezier((CX - 60, 214), (CX, 236), (CX + 60, 214), None, 20), edge, 1.6)
        for k in range(-2, 3):
            c.circle(CX + k * 26, 246, 3, (255, 255, 255, 200))
    elif part == "babyacch_b":
        main = (255, 236, 240, 255) if sex == 3 else (228, 238, 250, 255)
        c.ellipse(CX, hy - 2, hr + 14, hr + 10, main, D.shade(main, 0.8), 1.8)
        c.line(D.arc(CX, hy - 2, hr + 8, hr + 4, 200, 340, 24), D.shade(main, 0.88), 2.0)
    return c.finish()


# ---------------------------------------------------------------- the sex icon (plain image)

def draw_sex_icon(sex):
    c = D.Canvas()
    bg = (214, 92, 120, 255) if sex == 3 else (70, 122, 196, 255)
    c.circle(24, 24, 15, bg, (255, 255, 255, 255), 2.0)
    white = (255, 255, 255, 255)
    if sex == 3:
        c.circle(24, 20, 6, None, white, 2.0)
        c.line([(24, 26), (24, 35)], white, 2.0)
        c.line([(20, 31), (28, 31)], white, 2.0)
    else:
        c.circle(22, 27, 6, None, white, 2.0)
        c.line([(26, 23), (32, 17)], white, 2.0)
        c.line([(27, 16), (32, 16), (32, 21)], white, 2.0)
    return c.finish()
