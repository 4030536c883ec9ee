# Scenes and UI of tools/make-art: backgrounds (court, seasons, banquets, palace places, endings),
# the ruler-creation and examination frames, the realm map and the UI skin atlas.
import json
import math
import os

from PIL import Image, ImageFilter

D = None  # drawing helpers, set by tools/make-art

W, H = 1280, 720
RED = (176, 38, 34, 255)
RED_DARK = (120, 24, 22, 255)
GOLD = (222, 172, 52, 255)
GOLD_DARK = (150, 104, 30, 255)
PAPER = (246, 236, 214, 255)
INK = (52, 40, 34, 255)
STONE = (214, 206, 190, 255)
ROOF_GOLD = (230, 178, 46, 255)
ROOF_GREY = (72, 82, 104, 255)
ROOF_GREEN = (46, 120, 96, 255)

# Backgrounds by number: the main hall, banquet kinds, palace places and banquet moments.
BACKGROUNDS = {
    0: "hall", 1: "banquet", 2: "garden", 3: "lake", 4: "moon", 5: "hunt", 6: "chrysanthemum", 7: "lantern",
    8: "river", 9: "stage", 10: "incident", 11: "banquet_near", 12: "plum", 13: "study", 14: "garden_near",
    15: "gate", 16: "temple", 17: "market", 18: "courtyard", 19: "night_hall", 20: "residence",
    21: "pavilion", 22: "bamboo", 23: "hot_spring", 24: "corridor", 25: "inner_palace",
}
SEASONS = {0: "winter", 1: "spring", 2: "summer", 3: "autumn"}

# Nine-slice borders [left, right, top, bottom] of the stretchable skin sprites, as the views give "slice".
SLICES = {"ui/skin:panel": [24, 24, 24, 24], "ui/skin:panel_dark": [24, 24, 24, 24],
          "ui/skin:button": [20, 20, 18, 18], "ui/skin:button_pressed": [20, 20, 18, 18],
          "ui/skin:button_disabled": [20, 20, 18, 18], "ui/skin:input": [12, 12, 12, 12],
          "ui/skin:scrollbar": [6, 6, 12, 12], "ui/skin:scrollthumb": [6, 6, 10, 10],
          "ui/skin:slider": [10, 10, 6, 6], "ui/skin:tab": [20, 20, 18, 18]}


def plain_images():
    out = {f"bg/bg{n}": ("bg", kind) for n, kind in BACKGROUNDS.items()}
    out.update({f"bg/timebg{n}": ("season", kind) for n, kind in SEASONS.items()})
    out.update({"bg/cg0": ("cg", 0), "bg/cg1": ("cg", 1)})
    out.update({"ui/frame_start": ("frame", "start"), "ui/frame_keju": ("frame", "keju"), "ui/map": ("map",),
                "ui_blank": ("blank",)})
    return out


def draw_image(job):
    kind = job[0]
    if kind == "bg":
        return scene(job[1]), 128
    if kind == "season":
        return season(job[1]), 128
    if kind == "cg":
        return ending(job[1]), 128
    if kind == "frame":
        return frame(job[1]), 256
    if kind == "map":
        return realm_map(), 64
    if kind == "blank":
        return Image.new("RGBA", (8, 8), (0, 0, 0, 0)), 0
    raise ValueError(job)


# ---------------------------------------------------------------- scene pieces

def sky(c, top, bottom, y1=H):
    n = 6
    for k in range(n):
        c.rect(0, y1 * k / n, W, y1 * (k + 1) / n + 1, D.mix(top, bottom, k / (n - 1)))


def hills(c, y, colour, seed, height=80, n=5):
    r = D.rng("hills", seed)
    pts = [(0, H)]
    for k in range(n * 4 + 1):
        x = W * k / (n * 4)
        pts.append((x, y - height * (0.5 + 0.5 * math.sin(k * 1.3 + r.uniform(0, 2))) * r.uniform(0.6, 1)))
    pts.append((W, H))
    c.poly(pts, colour)


def roof(c, x, y, w, h, colour):
    """A hip roof with upturned eaves, x the centre and y its lower edge."""
    dark = D.shade(colour, 0.7)
    pts = ([(x - w / 2 - 30, y - 14)] + D.bezier((x - w / 2 - 30, y - 14), (x - w / 2, y), (x - w / 2 + 40, y - h * 0.5),
                                                 (x - w / 4, y - h), 16)
           + D.bezier((x + w / 4, y - h), (x + w / 2 - 40, y - h * 0.5), (x + w / 2, y), (x + w / 2 + 30, y - 14), 16)
           + [(x + w / 2 - 10, y + 8), (x - w / 2 + 10, y + 8)])
    c.poly(pts, colour, dark, 3)
    for k in range(1, 9):
        xx = x - w / 2 + 20 + (w - 40) * k / 9
        c.line([(xx, y + 4), (x + (xx - x) * 0.55, y - h + 6)], dark, 1.5)
    c.rect(x - w / 4 - 6, y - h - 8, x + w / 4 + 6, y - h + 2, dark)


def building(c, x, base, w, h, roof_colour=ROOF_GOLD, wall=RED, storeys=1):
    for s in range(storeys):
        y0 = base - s * (h + 40)
        c.rect(x - w / 2 - 16, y0 - 12, x + w / 2 + 16, y0 + 8, STONE, D.shade(STONE, 0.7), 2)
        c.rect(x - w / 2, y0 - h, x + w / 2, y0 - 12, wall, D.shade(wall, 0.6), 2)
        cols = max(3, int(w // 70))
        for k in range(cols + 1):
            xx = x - w / 2 + w * k / cols
            c.rect(xx - 6, y0 - h, xx + 6, y0 - 12, D.shade(wall, 0.75))
        for k in range(cols):
            xx = x - w / 2 + w * (k + 0.5) / cols
            c.rect(xx - w / cols * 0.3, y0 - h + 18, xx + w / cols * 0.3, y0 - 24, (236, 210, 150, 255),
                   D.shade(wall, 0.6), 2)
            for j in range(1, 4):
                c.line([(xx - w / cols * 0.3, y0 - h + 18 + j * (h - 42) / 4),
                        (xx + w / cols * 0.3, y0 - h + 18 + j * (h - 42) / 4)], D.shade(wall, 0.6), 1.2)
        roof(c, x, y0 - h, w + 60 - s * 30, 60 - s * 6, roof_colour)


def tree(c, x, y, size, foliage, trunk=(98, 66, 46, 255), blossom=None, seed=0):
    r = D.rng("tree", x, y, seed)
    c.poly([(x - size * 0.08, y), (x - size * 0.03, y - size * 0.7), (x + size * 0.04, y - size * 0.7),
            (x + size * 0.1, y)], trunk)
    for k in range(7):
        a = r.uniform(0, 2 * math.pi)
        d = r.uniform(0, size * 0.35)
        c.circle(x + d * math.cos(a), y - size * 0.8 + d * math.sin(a) * 0.6, size * r.uniform(0.22, 0.32), foliage)
    if blossom:
        for k in range(26):
            a = r.uniform(0, 2 * math.pi)
            d = r.uniform(0, size * 0.55)
            c.circle(x + d * math.cos(a), y - size * 0.8 + d * math.sin(a) * 0.6, size * 0.04, blossom)


def water(c, y, colour):
    c.rect(0, y, W, H, colour)
    light = D.shade(colour, 1.25)
    r = D.rng("water", y)
    for k in range(40):
        x = r.uniform(0, W)
        yy = r.uniform(y + 10, H - 10)
        c.line([(x, yy), (x + r.uniform(30, 90), yy)], light, 2)


def lanterns(c, y, n, colour=RED, x0=80, x1=W - 80):
    c.line([(x0 - 60, y - 30), (x1 + 60, y - 30)], INK, 2)
    for k in range(n):
        x = x0 + (x1 - x0) * k / max(1, n - 1)
        c.line([(x, y - 30), (x, y - 18)], INK, 1.5)
        c.ellipse(x, y, 16, 20, colour, D.shade(colour, 0.6), 2)
        c.rect(x - 8, y - 22, x + 8, y - 17, GOLD)
        c.rect(x - 8, y + 17, x + 8, y + 22, GOLD)
        c.line([(x, y + 22), (x, y + 40)], GOLD, 2)


def floor(c, y, colour):
    c.rect(0, y, W, H, colour)
    dark = D.shade(colour, 0.85)
    for k in range(-12, 13):
        c.line([(W / 2 + k * 40, y), (W / 2 + k * 160, H)], dark, 1.5)
    for k in range(1, 6):
        yy = y + (H - y) * (k / 6) ** 1.4
        c.line([(0, yy), (W, yy)], dark, 1.5)


def pillar(c, x, top, bottom, colour=RED):
    c.rect(x - 26, top, x + 26, bottom, colour, D.shade(colour, 0.6), 2)
    c.rect(x - 12, top, x - 4, bottom, D.shade(colour, 1.15))
    c.rect(x - 34, bottom - 18, x + 34, bottom, STONE, D.shade(STONE, 0.7), 2)
    c.rect(x - 34, top, x + 34, top + 22, GOLD, GOLD_DARK, 2)


def table(c, x, y, w, cloth=RED):
    c.rect(x - w / 2, y, x + w / 2, y + 16, (120, 60, 40, 255), INK, 2)
    c.rect(x - w / 2 + 20, y + 16, x - w / 2 + 34, y + 70, (100, 50, 34, 255))
    c.rect(x + w / 2 - 34, y + 16, x + w / 2 - 20, y + 70, (100, 50, 34, 255))
    for k in range(4):
        xx = x - w / 2 + w * (k + 0.5) / 4
        c.ellipse(xx, y - 4, 22, 8, (240, 240, 236, 255), (150, 150, 150, 255), 1.5)
        c.ellipse(xx, y - 8, 12, 6, [GOLD, (200, 90, 60, 255), (90, 160, 90, 255), (230, 200, 150, 255)][k])


def moon(c, x, y, r, colour=(252, 244, 210, 255)):
    c.circle(x, y, r, colour)


def scatter(c, colour, n, size, seed, y0=0, y1=H):
    r = D.rng("scatter", seed)
    for k in range(n):
        c.circle(r.uniform(0, W), r.uniform(y0, y1), size * r.uniform(0.6, 1.2), colour)


def curtain(c, colour):
    for s in (-1, 1):
        x = W / 2 + s * W / 2
        c.poly([(x, 0), (x - s * 220, 0)] + D.bezier((x - s * 220, 0), (x - s * 120, H * 0.4), (x - s * 160, H * 0.8),
                                                      (x - s * 60, H), 16) + [(x, H)], colour, D.shade(colour, 0.6), 3)
    c.rect(0, 0, W, 60, D.shade(colour, 0.8), GOLD, 3)


# ---------------------------------------------------------------- scenes

def scene(kind):
    c = D.Canvas(W, H, 2)
    if kind in ("hall", "night_hall", "banquet", "banquet_near", "incident", "study", "inner_palace", "residence"):
        night = kind in ("night_hall", "incident")
        wall = (120, 30, 28, 255) if not night else (64, 24, 30, 255)
        c.rect(0, 0, W, H, wall)
        for k in range(0, W, 160):  # lattice screens on the back wall
            c.rect(k + 20, 80, k + 140, 420, (222, 190, 130, 255) if not night else (150, 110, 80, 255), INK, 2)
            for j in range(1, 6):
                c.line([(k + 20, 80 + j * 56), (k + 140, 80 + j * 56)], D.shade(wall, 0.8), 2)
                c.line([(k + 20 + j * 20, 80), (k + 20 + j * 20, 420)], D.shade(wall, 0.8), 2)
        floor(c, 440, (168, 124, 84, 255) if kind != "inner_palace" else (176, 140, 110, 255))
        if kind in ("hall", "night_hall"):
            c.rect(W / 2 - 220, 300, W / 2 + 220, 440, (150, 40, 36, 255), GOLD, 3)  # dais
            c.rect(W / 2 - 90, 200, W / 2 + 90, 330, GOLD, GOLD_DARK, 3)  # throne
            c.rect(W / 2 - 60, 230, W / 2 + 60, 300, RED, GOLD_DARK, 2)
            c.rect(W / 2 - 150, 430, W / 2 + 150, H, (190, 40, 40, 255))  # carpet
        if kind in ("banquet", "banquet_near", "incident"):
            for k, x in enumerate((260, 640, 1020)):
                table(c, x, 520 if kind == "banquet" else 560, 300 if kind == "banquet" else 360)
            lanterns(c, 120, 6)
        if kind == "study":
            c.rect(W / 2 - 260, 420, W / 2 + 260, 460, (110, 60, 36, 255), INK, 2)
            for k in range(6):
                c.rect(200 + k * 30, 180, 220 + k * 30, 300, [(200, 180, 120, 255), (120, 90, 60, 255)][k % 2], INK, 1)
        if kind in ("inner_palace", "residence"):
            c.rect(W / 2 - 200, 150, W / 2 + 200, 420, (240, 220, 230, 255), GOLD_DARK, 3)  # screen
            tree(c, W / 2 - 60, 400, 220, (236, 150, 170, 255), blossom=(255, 240, 244, 255), seed=1)
            lanterns(c, 110, 4, (236, 120, 140, 255))
        for x in (90, W - 90):
            pillar(c, x, 0, H - 10, RED if not night else (120, 30, 34, 255))
        if night:
            over = c.blank()
            over.rect(0, 0, W, H, (20, 20, 60, 90))
            c.paste_over(over)
        if kind == "incident":
            for k in range(5):  # an overturned cup and a spill
                c.ellipse(640 + k * 30, 640, 60 - k * 8, 12, (150, 40, 40, 200))
        return c.finish()
    if kind in ("garden", "garden_near", "plum", "chrysanthemum", "bamboo", "pavilion", "lake", "moon",
                "hot_spring", "river", "courtyard", "corridor", "gate", "temple", "market", "hunt", "stage",
                "lantern"):
        night = kind in ("moon", "lantern")
        top, bottom = ((40, 50, 100, 255), (110, 100, 150, 255)) if night else ((150, 200, 230, 255), (230, 236, 230, 255))
        if kind == "plum":
            top, bottom = (200, 210, 220, 255), (240, 240, 244, 255)
        sky(c, top, bottom, 460)
        if night:
            moon(c, 1040, 130, 60)
        hills(c, 380, (120, 150, 150, 255) if not night else (60, 66, 100, 255), kind, 90)
        ground = {"plum": (240, 242, 246, 255), "hunt": (150, 170, 90, 255), "market": (200, 180, 150, 255),
                  "courtyard": STONE, "corridor": STONE, "gate": STONE, "temple": STONE}.get(kind, (120, 170, 100, 255))
        if night:
            ground = D.shade(ground, 0.55)
        c.rect(0, 440, W, H, ground)
        if kind in ("lake", "moon", "river", "hot_spring"):
            water(c, 470, (90, 150, 180, 255) if not night else (40, 60, 110, 255))
            if kind == "hot_spring":
                for k in range(8):
                    c.line(D.bezier((200 + k * 120, 600), (180 + k * 120, 540), (230 + k * 120, 500), None, 10),
                           (255, 255, 255, 160), 5)
            if kind == "river":
                c.poly([(420, 560), (860, 560), (820, 610), (460, 610)], RED, INK, 3)  # a dragon boat
                c.poly([(860, 560), (900, 520), (880, 580)], GOLD, INK, 2)
        if kind in ("pavilion", "lake", "moon", "garden", "hot_spring"):
            x = 900 if kind != "garden" else 640
            c.rect(x - 120, 380, x + 120, 460, STONE, INK, 2)
            for k in (-1, 1):
                c.rect(x + k * 100 - 8, 300, x + k * 100 + 8, 440, RED)
            roof(c, x, 300, 260, 70, ROOF_GREEN)
        if kind in ("courtyard", "gate", "temple", "corridor", "market"):
            building(c, 640, 460, 620 if kind != "market" else 360, 180,
                     {"temple": ROOF_GREY, "market": ROOF_GREY}.get(kind, ROOF_GOLD), storeys=2 if kind == "gate" else 1)
            if kind == "market":
                for k, x in enumerate((150, 350, 930, 1130)):
                    c.rect(x - 80, 420, x + 80, 520, (200, 120, 80, 255), INK, 2)
                    c.poly([(x - 100, 420), (x, 380), (x + 100, 420)], [(220, 60, 60, 255), (60, 120, 200, 255)][k % 2])
        if kind == "corridor":
            for k in range(7):
                pillar(c, 80 + k * 190, 200, 700)
            roof(c, 640, 200, 1400, 60, ROOF_GREEN)
        trees = {"plum": ((90, 60, 60, 255), (250, 250, 252, 255), (220, 60, 90, 255)),
                 "garden": ((90, 150, 80, 255), None, None), "garden_near": ((236, 150, 170, 255), None, (255, 240, 244, 255)),
                 "chrysanthemum": ((110, 150, 70, 255), None, None), "hunt": ((70, 120, 60, 255), None, None),
                 "bamboo": ((70, 140, 70, 255), None, None)}.get(kind)
        if trees:
            foliage, _, blossom = trees
            for k, x in enumerate((120, 300, 1000, 1180)):
                if kind == "bamboo":
                    for j in range(5):
                        xx = x + j * 22
                        c.rect(xx - 5, 80, xx + 5, 600, (90, 160, 80, 255), (50, 100, 50, 255), 1)
                        for yy in range(120, 600, 70):
                            c.line([(xx - 6, yy), (xx + 6, yy)], (50, 100, 50, 255), 2)
                            c.poly([(xx, yy), (xx + 40, yy - 14), (xx + 6, yy + 6)], (80, 150, 70, 255))
                else:
                    tree(c, x, 560, 260, foliage, blossom=blossom, seed=k)
        if kind == "chrysanthemum":
            r = D.rng("chrys")
            for k in range(60):
                x, y = r.uniform(0, W), r.uniform(520, 700)
                col = [(240, 200, 60, 255), (230, 120, 60, 255), (250, 240, 230, 255)][k % 3]
                for j in range(8):
                    a = j * math.pi / 4
                    c.ellipse(x + 8 * math.cos(a), y + 8 * math.sin(a), 6, 6, col)
                c.circle(x, y, 5, (180, 120, 40, 255))
        if kind == "plum":
            scatter(c, (255, 255, 255, 255), 160, 5, "snow")
        if kind == "hunt":
            c.poly([(560, 440), (640, 300), (720, 440)], (240, 236, 220, 255), INK, 3)  # a tent
            c.line([(640, 300), (640, 240)], INK, 3)
            c.poly([(640, 240), (700, 256), (640, 272)], RED)
        if kind == "stage":
            c.rect(0, 0, W, H, (90, 30, 30, 255))
            c.rect(160, 420, W - 160, 520, (140, 90, 50, 255), INK, 3)
            curtain(c, (170, 30, 40, 255))
            lanterns(c, 110, 5)
        if kind == "lantern":
            building(c, 640, 470, 700, 170, ROOF_GREY)
            lanterns(c, 160, 9)
            lanterns(c, 300, 7, (240, 140, 40, 255), 200, W - 200)
        if kind == "garden_near":
            c.rect(0, 600, W, H, (150, 120, 90, 255))
        return c.finish()
    raise ValueError(kind)


def season(kind):
    c = D.Canvas(W, H, 2)
    skies = {"winter": ((180, 196, 214, 255), (232, 236, 242, 255)), "spring": ((160, 206, 232, 255), (240, 236, 226, 255)),
             "summer": ((96, 170, 226, 255), (210, 232, 240, 255)), "autumn": ((230, 170, 110, 255), (246, 220, 180, 255))}
    sky(c, *skies[kind], 480)
    hills(c, 400, {"winter": (200, 210, 224, 255), "spring": (130, 180, 130, 255), "summer": (70, 140, 90, 255),
                   "autumn": (180, 120, 70, 255)}[kind], kind, 100)
    c.rect(0, 470, W, H, {"winter": (244, 246, 250, 255), "spring": (150, 196, 110, 255), "summer": (96, 160, 80, 255),
                          "autumn": (196, 160, 90, 255)}[kind])
    building(c, 640, 480, 560, 170, ROOF_GOLD, storeys=2)
    building(c, 200, 520, 260, 120, ROOF_GOLD)
    building(c, 1080, 520, 260, 120, ROOF_GOLD)
    foliage = {"winter": (120, 110, 110, 255), "spring": (236, 160, 180, 255), "summer": (60, 130, 60, 255),
               "autumn": (210, 90, 40, 255)}[kind]
    for k, x in enumerate((60, 420, 860, 1220)):
        tree(c, x, 700, 240, foliage, blossom=(255, 240, 244, 255) if kind == "spring" else None, seed=k)
    if kind == "winter":
        scatter(c, (255, 255, 255, 255), 220, 4, "winter")
    if kind == "autumn":
        scatter(c, (220, 100, 40, 255), 80, 6, "leaves", 480, H)
    if kind == "spring":
        scatter(c, (255, 220, 230, 255), 90, 4, "petals")
    return c.finish()


def ending(n):
    c = D.Canvas(W, H, 2)
    if n == 0:
        # the palace at dusk, the throne hall empty
        sky(c, (70, 40, 70, 255), (230, 130, 90, 255), 480)
        c.circle(900, 420, 90, (250, 190, 120, 255))
        hills(c, 430, (60, 40, 60, 255), "cg0", 80)
        c.rect(0, 480, W, H, (60, 40, 50, 255))
        building(c, 640, 500, 700, 190, (120, 90, 60, 255), (90, 36, 36, 255), storeys=2)
        scatter(c, (150, 80, 50, 255), 60, 7, "cg0leaves", 500, H)
    else:
        # a boat leaving on a moonlit river
        sky(c, (20, 26, 60, 255), (70, 80, 130, 255), 460)
        moon(c, 320, 140, 70)
        hills(c, 420, (40, 46, 80, 255), "cg1", 120)
        water(c, 440, (36, 50, 96, 255))
        c.poly([(700, 560), (900, 560), (870, 590), (730, 590)], (60, 40, 30, 255))
        c.poly([(780, 560), (800, 470), (820, 560)], (230, 220, 200, 255))
        c.line([(290, 460), (350, 700)], (250, 244, 210, 180), 8)
    return c.finish()


def frame(kind):
    w, h = 960, 640
    c = D.Canvas(w, h, 2)
    main, edge = (RED, GOLD) if kind == "start" else ((40, 70, 110, 255), GOLD)
    c.rect(8, 8, w - 8, h - 8, None, main, 22, radius=18)
    c.rect(26, 26, w - 26, h - 26, None, edge, 4, radius=10)
    c.rect(40, 40, w - 40, h - 40, None, edge, 2, radius=6)
    for x, y in ((40, 40), (w - 40, 40), (40, h - 40), (w - 40, h - 40)):
        c.circle(x, y, 26, main, edge, 4)
        c.line(D.arc(x, y, 13, 13, 0, 300, 16), edge, 3)
    mid = (w / 2, 20)
    c.poly([(mid[0] - 90, 4), (mid[0] + 90, 4), (mid[0] + 70, 46), (mid[0] - 70, 46)], main, edge, 3)
    if kind == "keju":
        # the examination's scroll rods at the sides
        for x in (14, w - 14):
            c.rect(x - 10, 60, x + 10, h - 60, (120, 70, 40, 255), INK, 2, radius=8)
    return c.finish()


def realm_map():
    c = D.Canvas(W, H, 2)
    c.rect(0, 0, W, H, (120, 170, 200, 255))  # the sea
    land = [(160, 90), (600, 40), (1040, 80), (1200, 260), (1160, 520), (980, 680), (540, 700), (200, 620),
            (90, 380)]
    c.poly(land, (226, 210, 170, 255), INK, 3)
    # two neighbouring kingdoms to the north and the west
    c.poly([(160, 90), (600, 40), (700, 0), (100, 0)], (190, 200, 170, 255), INK, 3)
    c.poly([(160, 90), (90, 380), (200, 620), (0, 640), (0, 60)], (206, 180, 150, 255), INK, 3)
    # nine provinces: the land cut into the regions nearest to nine seats
    colours = [(236, 200, 150), (210, 220, 160), (230, 180, 160), (200, 210, 190), (240, 214, 120),
               (214, 190, 210), (190, 214, 200), (230, 200, 190), (210, 200, 150)]
    seats = [(330, 170), (640, 140), (940, 200), (300, 380), (640, 380), (980, 400), (380, 580), (660, 600), (920, 580)]
    q = 4
    regions = Image.new("RGBA", (W // q, H // q))
    px = regions.load()
    for y in range(H // q):
        for x in range(W // q):
            best = min(range(9), key=lambda i: (x * q - seats[i][0]) ** 2 + (y * q - seats[i][1]) ** 2)
            px[x, y] = colours[best] + (255,)
    regions = regions.resize((W * c.s, H * c.s), Image.NEAREST)
    mask = c.blank()
    mask.poly(land, (0, 0, 0, 255))
    regions.putalpha(mask.img.getchannel("A"))
    c.img.alpha_composite(regions)
    edges = regions.convert("L").filter(ImageFilter.FIND_EDGES).point(lambda v: 150 if v > 8 else 0)
    c.img.paste((120, 96, 70, 255), (0, 0), edges)
    c.poly(land, None, INK, 3)
    c.line(D.bezier((1100, 150), (800, 300), (700, 450), (560, 700), 30), (90, 140, 190, 255), 8)
    for k in range(5):
        x = 760 + k * 50
        c.poly([(x, 290), (x + 25, 240), (x + 50, 290)], (150, 130, 100, 255), INK, 2)
    for x, y in seats:
        c.circle(x, y, 7, INK)
    c.rect(620, 360, 660, 400, RED, GOLD, 3)  # the capital
    return c.finish()


# ---------------------------------------------------------------- UI skin atlas

def skin_sprites():
    return [("panel", ("panel", PAPER, RED)), ("panel_dark", ("panel", (60, 44, 40, 240), GOLD)),
            ("button", ("button", RED, GOLD)), ("button_pressed", ("button", RED_DARK, GOLD_DARK)),
            ("button_disabled", ("button", (150, 144, 138, 255), (196, 190, 184, 255))),
            ("input", ("input",)), ("scrollbar", ("scrollbar",)), ("scrollthumb", ("scrollthumb",)),
            ("slider", ("slider",)), ("slider_knob", ("knob",)), ("tab", ("button", (200, 170, 120, 255), RED)),
            ("badge", ("badge",)), ("wait", ("wait",)), ("close", ("close",)), ("star", ("star",)),
            ("heart", ("heart",)), ("loyalty", ("loyalty",)), ("tutor_arrow", ("arrow",)), ("tutor_hand", ("hand",)),
            ("marker_war", ("war",)), ("marker_rebel", ("rebel",)), ("marker_trouble", ("trouble",)),
            ("toggle_on", ("toggle", True)), ("toggle_off", ("toggle", False)),
            ("tutor_hand_right", ("hand_right",))]


def ui_atlases():
    return {"ui/skin": skin_sprites()}


def draw_skin(job):
    kind = job[0]
    if kind == "hand_right":
        # the pointing hand turned a quarter right: it points at a control from its left
        return draw_skin(("hand",)).transpose(Image.Transpose.ROTATE_270)
    if kind == "panel":
        c = D.Canvas(96, 96)
        c.rect(3, 3, 93, 93, job[1], job[2], 4, radius=12)
        c.rect(11, 11, 85, 85, None, D.shade(job[2], 1.0, 120), 1.5, radius=6)
    elif kind == "button":
        c = D.Canvas(96, 64)
        c.rect(2, 4, 94, 62, D.shade(job[1], 0.7), None, 0, radius=14)
        c.rect(2, 2, 94, 58, job[1], job[2], 3, radius=14)
        c.rect(10, 8, 86, 24, D.shade(job[1], 1.18), None, 0, radius=8)
    elif kind == "input":
        c = D.Canvas(64, 48)
        c.rect(2, 2, 62, 46, (255, 252, 244, 255), (140, 110, 80, 255), 2, radius=6)
    elif kind == "scrollbar":
        c = D.Canvas(16, 64)
        c.rect(2, 2, 14, 62, (120, 100, 80, 110), None, 0, radius=6)
    elif kind == "scrollthumb":
        c = D.Canvas(16, 48)
        c.rect(2, 2, 14, 46, RED, GOLD, 1.5, radius=6)
    elif kind == "slider":
        c = D.Canvas(64, 16)
        c.rect(2, 4, 62, 12, (140, 110, 80, 255), None, 0, radius=4)
    elif kind == "knob":
        c = D.Canvas(40, 40)
        c.circle(20, 20, 16, GOLD, RED, 3)
    elif kind == "badge":
        c = D.Canvas(40, 40)
        c.circle(20, 20, 17, (214, 40, 40, 255), (255, 255, 255, 255), 3)
        c.rect(17.5, 9, 22.5, 24, (255, 255, 255, 255), radius=2)
        c.circle(20, 30, 3, (255, 255, 255, 255))
    elif kind == "wait":
        c = D.Canvas(96, 96)
        for k in range(8):
            a = math.radians(k * 45 - 90)
            c.circle(48 + 32 * math.cos(a), 48 + 32 * math.sin(a), 5 + k * 0.8, GOLD[:3] + (60 + k * 24,))
    elif kind == "close":
        c = D.Canvas(48, 48)
        c.circle(24, 24, 20, RED, GOLD, 3)
        c.line([(16, 16), (32, 32)], (255, 255, 255, 255), 4)
        c.line([(32, 16), (16, 32)], (255, 255, 255, 255), 4)
    elif kind == "star":
        c = D.Canvas(48, 48)
        pts = [(24 + (20 if k % 2 == 0 else 8) * math.cos(math.radians(-90 + k * 36)),
                24 + (20 if k % 2 == 0 else 8) * math.sin(math.radians(-90 + k * 36))) for k in range(10)]
        c.poly(pts, (255, 245, 163, 255), GOLD_DARK, 2)
    elif kind == "heart":
        c = D.Canvas(48, 48)
        c.circle(16, 18, 10, (226, 60, 90, 255))
        c.circle(32, 18, 10, (226, 60, 90, 255))
        c.poly([(7, 22), (41, 22), (24, 42)], (226, 60, 90, 255))
    elif kind == "loyalty":
        c = D.Canvas(48, 48)
        c.poly([(24, 4), (42, 12), (40, 30), (24, 44), (8, 30), (6, 12)], (70, 110, 180, 255), GOLD, 2.5)
        c.line([(16, 24), (22, 30), (33, 16)], (255, 255, 255, 255), 3.5)
    elif kind == "arrow":
        c = D.Canvas(96, 64)
        c.poly([(4, 22), (56, 22), (56, 6), (92, 32), (56, 58), (56, 42), (4, 42)], (255, 214, 70, 255), RED, 3)
    elif kind == "hand":
        # a hand pointing up with its index finger: thumb out, the other fingers curled
        c = D.Canvas(64, 80)
        skin = (255, 230, 206, 255)
        c.rect(4, 40, 24, 54, skin, INK, 2, radius=7)
        for k, x in enumerate((30, 40, 50)):
            c.rect(x - 1, 34 + k * 2, x + 11, 50, skin, INK, 2, radius=6)
        c.rect(16, 2, 30, 50, skin, INK, 2, radius=7)
        c.rect(12, 44, 60, 78, skin, INK, 2, radius=14)
        c.rect(18, 44, 58, 52, skin)
        c.line([(20, 30), (26, 30)], (200, 160, 140, 255), 1.5)
    elif kind == "war":
        c = D.Canvas(48, 48)
        c.line([(8, 8), (40, 40)], (210, 210, 220, 255), 5)
        c.line([(40, 8), (8, 40)], (210, 210, 220, 255), 5)
        c.line([(8, 8), (40, 40)], INK, 1.5)
        c.line([(40, 8), (8, 40)], INK, 1.5)
    elif kind == "rebel":
        c = D.Canvas(48, 48)
        c.line([(12, 6), (12, 44)], INK, 3)
        c.poly([(12, 6), (42, 14), (12, 24)], (40, 40, 40, 255))
    elif kind == "trouble":
        c = D.Canvas(48, 48)
        c.poly([(24, 4), (45, 42), (3, 42)], (255, 200, 40, 255), INK, 2.5)
        c.rect(22, 16, 26, 32, INK)
        c.circle(24, 37, 2.2, INK)
    elif kind == "toggle":
        c = D.Canvas(80, 40)
        on = job[1]
        c.rect(2, 4, 78, 36, (120, 170, 90, 255) if on else (170, 164, 156, 255), INK, 2, radius=16)
        c.circle(60 if on else 20, 20, 13, (255, 255, 255, 255), INK, 2)
    else:
        raise ValueError(job)
    return c.finish()


def pack_ui(out_dir, resource, sprites, write, png_bytes):
    """Shelf packing: the skin sprites have their own sizes."""
    images = [(name, draw_skin(job)) for name, job in sprites]
    width, x, y, row_h, rects = 512, 0, 0, 0, {}
    for name, img in images:
        if x + img.width > width:
            x, y, row_h = 0, y + row_h + 2, 0
        rects[name] = [x, y, img.width, img.height]
        x += img.width + 2
        row_h = max(row_h, img.height)
    sheet = Image.new("RGBA", (width, y + row_h), (0, 0, 0, 0))
    for name, img in images:
        sheet.paste(img, tuple(rects[name][:2]))
    write(os.path.join(out_dir, resource + ".png"), png_bytes(sheet))
    write(os.path.join(out_dir, resource + ".json"), (json.dumps({"sprites": rects}, indent=1, sort_keys=True) + "\n").encode())
    return sorted(rects)
