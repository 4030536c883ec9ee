# Drawing helpers of tools/make-art: a supersampled RGBA canvas in 256-unit coordinates,
# curves, colour arithmetic and the hue/saturation/value material the face rig applies.
import colorsys
import math
import random
import zlib

from PIL import Image, ImageChops, ImageDraw

SUPER = 3  # draw at 3x and shrink: smooth edges in a flat style


def rng(*parts):
    """A random source fixed by a name, so every run draws the same pictures."""
    return random.Random(zlib.crc32("/".join(str(p) for p in parts).encode()))


class Canvas:
    """An RGBA picture drawn in units of the final size and shrunk on finish()."""

    def __init__(self, w=256, h=256, s=SUPER, bg=(0, 0, 0, 0)):
        self.w, self.h, self.s = w, h, s
        self.img = Image.new("RGBA", (w * s, h * s), bg)
        self.d = ImageDraw.Draw(self.img)

    def _p(self, pts):
        s = self.s
        return [(x * s, y * s) for x, y in pts]

    def poly(self, pts, fill=None, outline=None, width=0):
        pts = self._p(pts)
        if fill is not None:
            self.d.polygon(pts, fill=fill)
        if outline is not None and width > 0:
            self.d.line(pts + [pts[0], pts[1]], fill=outline, width=max(1, round(width * self.s)), joint="curve")

    def ellipse(self, cx, cy, rx, ry, fill=None, outline=None, width=0):
        s = self.s
        box = [(cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s]
        self.d.ellipse(box, fill=fill, outline=outline, width=max(0, round(width * s)) if outline else 0)

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.ellipse(cx, cy, r, r, fill, outline, width)

    def line(self, pts, color, width=1.0, caps=True):
        w = max(1, round(width * self.s))
        p = self._p(pts)
        self.d.line(p, fill=color, width=w, joint="curve")
        if caps and w > 2:
            r = w / 2
            for x, y in (p[0], p[-1]):
                self.d.ellipse([x - r, y - r, x + r, y + r], fill=color)

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=0, radius=0):
        s = self.s
        box = [x0 * s, y0 * s, x1 * s, y1 * s]
        w = max(0, round(width * s)) if outline else 0
        if radius:
            self.d.rounded_rectangle(box, radius=radius * s, fill=fill, outline=outline, width=w)
        else:
            self.d.rectangle(box, fill=fill, outline=outline, width=w)

    def clip_to(self, mask_canvas):
        """Keeps only what lies inside the other canvas's shapes."""
        a = ImageChops.multiply(self.img.getchannel("A"), mask_canvas.img.getchannel("A"))
        self.img.putalpha(a)

    def cut_out(self, mask_canvas):
        """Removes what lies inside the other canvas's shapes."""
        inv = ImageChops.invert(mask_canvas.img.getchannel("A"))
        a = ImageChops.multiply(self.img.getchannel("A"), inv)
        self.img.putalpha(a)

    def paste_over(self, other):
        self.img.alpha_composite(other.img)

    def blank(self):
        """A new empty canvas of the same size, for shapes that must blend or clip."""
        return Canvas(self.w, self.h, self.s)

    def finish(self):
        small = self.img.convert("RGBa").resize((self.w, self.h), Image.LANCZOS).convert("RGBA")
        return small


def bezier(p0, p1, p2, p3=None, n=24):
    pts = []
    for i in range(n + 1):
        t = i / n
        if p3 is None:
            x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
            y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        else:
            x = ((1 - t) ** 3 * p0[0] + 3 * (1 - t) ** 2 * t * p1[0] + 3 * (1 - t) * t * t * p2[0]
                 + t ** 3 * p3[0])
            y = ((1 - t) ** 3 * p0[1] + 3 * (1 - t) ** 2 * t * p1[1] + 3 * (1 - t) * t * t * p2[1]
                 + t ** 3 * p3[1])
        pts.append((x, y))
    return pts


def arc(cx, cy, rx, ry, a0, a1, n=32):
    """Points of an elliptic arc, angles in degrees, y down."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def mirror(pts, cx=128):
    return [(2 * cx - x, y) for x, y in pts]


def hsv(h, s, v, a=255):
    r, g, b = colorsys.hsv_to_rgb((h % 360) / 360.0, max(0, min(1, s)), max(0, min(1, v)))
    return (round(r * 255), round(g * 255), round(b * 255), a)


def shade(c, f, a=None):
    """Darker (f < 1) or lighter (f > 1) of a colour, hue kept."""
    h, s, v = colorsys.rgb_to_hsv(c[0] / 255, c[1] / 255, c[2] / 255)
    if f > 1:
        s = s / (1 + (f - 1) * 0.8)
    return hsv(h * 360, s, v * f, c[3] if a is None and len(c) > 3 else (255 if a is None else a))


def mix(c1, c2, t):
    return tuple(round(c1[i] + (c2[i] - c1[i]) * t) for i in range(3)) + (255,)


def apply_material(img, hue, sat, val):
    """The face rig's hue/saturation/value material: hue turned back by `hue` degrees,
    saturation and value multiplied by `sat` and `val` and clamped; alpha kept."""
    r, g, b, a = img.split()
    h, s, v = Image.merge("RGB", (r, g, b)).convert("HSV").split()
    shift = round(-hue / 360.0 * 256) % 256
    h = h.point(lambda x: (x + shift) % 256)
    s = s.point(lambda x: min(255, round(x * sat)))
    v = v.point(lambda x: min(255, round(x * val)))
    out = Image.merge("HSV", (h, s, v)).convert("RGB")
    out.putalpha(a)
    return out
