"""Small helpers for writing the game's SVG art: palette, shared definitions,
jigsaw-piece and gear outlines, and the four-state button frames."""
import math
import os

# Palette: light paper and wood under the dark-blue ink of the game's text.
INK = "#2E4577"
INK_SOFT = "#5A6E98"
PAPER = "#FBF6E9"
PAPER_2 = "#F3E8CF"
PAPER_EDGE = "#E4D3AE"
WOOD_LIGHT = "#E9C995"
WOOD = "#D2A266"
WOOD_DARK = "#9C6A3A"
WOOD_DEEP = "#6E4424"
GOLD = "#E8B23A"
GOLD_LIGHT = "#FFE28A"
GOLD_DARK = "#B07A14"
RED = "#C4553E"
RED_DARK = "#8E3424"
GREEN = "#5E9A4E"
GREEN_DARK = "#3B6A30"
SHADOW = "#2A1606"
LEATHER = "#8A3B2C"
LEATHER_DARK = "#5E2419"
DENIM = "#5D7599"
DENIM_DARK = "#3F5476"
STITCH = "#F3D9A4"

COMMON_DEFS = f"""
<filter id="blur1" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="1"/></filter>
<filter id="blur2" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="2"/></filter>
<filter id="blur3" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="3"/></filter>
<filter id="blur4" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="4"/></filter>
<filter id="blur6" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>
<filter id="grey" x="-10%" y="-10%" width="120%" height="120%"><feColorMatrix type="saturate" values="0.08"/>
  <feComponentTransfer><feFuncR type="linear" slope="0.75" intercept="0.16"/><feFuncG type="linear" slope="0.75" intercept="0.16"/><feFuncB type="linear" slope="0.75" intercept="0.17"/></feComponentTransfer></filter>
<linearGradient id="wood" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#F1D5A6"/><stop offset="0.5" stop-color="{WOOD}"/><stop offset="1" stop-color="#B07E48"/></linearGradient>
<linearGradient id="woodH" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#F6DCAE"/><stop offset="0.55" stop-color="#E2B370"/><stop offset="1" stop-color="#BF8A4E"/></linearGradient>
<linearGradient id="woodLight" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#F4DEB6"/><stop offset="1" stop-color="#DDB47B"/></linearGradient>
<radialGradient id="face" cx="0.5" cy="0.3" r="0.75">
  <stop offset="0" stop-color="#FFFDF6"/><stop offset="0.7" stop-color="{PAPER}"/><stop offset="1" stop-color="{PAPER_2}"/></radialGradient>
<radialGradient id="faceHover" cx="0.5" cy="0.3" r="0.75">
  <stop offset="0" stop-color="#FFFFFF"/><stop offset="0.7" stop-color="#FFF8E2"/><stop offset="1" stop-color="#FBE9BE"/></radialGradient>
<radialGradient id="facePress" cx="0.5" cy="0.65" r="0.75">
  <stop offset="0" stop-color="#F3E8CF"/><stop offset="1" stop-color="#DCCBA5"/></radialGradient>
<radialGradient id="faceOn" cx="0.5" cy="0.35" r="0.75">
  <stop offset="0" stop-color="#FFF6C8"/><stop offset="0.65" stop-color="#FFE08A"/><stop offset="1" stop-color="#F2BE4A"/></radialGradient>
<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{GOLD_LIGHT}"/><stop offset="0.55" stop-color="{GOLD}"/><stop offset="1" stop-color="{GOLD_DARK}"/></linearGradient>
<linearGradient id="paperV" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#FFFCF3"/><stop offset="1" stop-color="{PAPER_2}"/></linearGradient>
<linearGradient id="redV" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#E27B5E"/><stop offset="1" stop-color="{RED_DARK}"/></linearGradient>
<linearGradient id="leather" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#A44A37"/><stop offset="1" stop-color="{LEATHER_DARK}"/></linearGradient>
"""

ART_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "art")
MANIFEST = []


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n<defs>{COMMON_DEFS}{defs}</defs>\n{body}\n</svg>\n')


def emit(pack, entry, w, h, body, defs="", frames=1, tiled="-"):
    """Writes data/art/<pack>/<entry>.svg and records it in the manifest."""
    folder = os.path.join(ART_DIR, pack)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, entry + ".svg"), "w", encoding="utf-8") as f:
        f.write(svg(w, h, body, defs))
    MANIFEST.append((pack, entry, w, h, frames, tiled))


def write_manifest():
    lines = ["# Art rendered from data/art/<pack>/<entry>.svg into the staging folder.",
             "# pack entry width height frames tiled",
             "#   frames: 1 single image, 2 box|tick halves, 4 equal frames side by side",
             "#   tiled: axes the game repeats the image on (x, y, xy) or - for none",
             "#   pack _plain: plain files of the game folder, not packed"]
    for pack, entry, w, h, frames, tiled in sorted(MANIFEST):
        lines.append(f"{pack} {entry} {w} {h} {frames} {tiled}")
    with open(os.path.join(ART_DIR, "manifest.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


# --- shapes ---------------------------------------------------------------

def piece_path(x, y, s, tabs=(1, 1, -1, -1)):
    """Outline of a jigsaw piece: square of side s at (x, y); tabs for the
    top, right, bottom and left sides: 1 knob out, -1 knob in, 0 flat."""
    pts = []

    def side(x0, y0, dx, dy, nx, ny, t):
        # (dx, dy) unit along the side, (nx, ny) outward normal.
        if t == 0:
            pts.append(f"L{fmt(x0 + dx * s)},{fmt(y0 + dy * s)}")
            return
        def p(a, b):  # a along the side, b outward in knob units
            return (f"{fmt(x0 + dx * a * s + nx * b * s * 0.22 * t)},"
                    f"{fmt(y0 + dy * a * s + ny * b * s * 0.22 * t)}")
        pts.append(f"L{p(0.36, 0)}")
        pts.append(f"C{p(0.40, 0.3)} {p(0.28, 0.55)} {p(0.33, 0.85)}")
        pts.append(f"C{p(0.38, 1.12)} {p(0.62, 1.12)} {p(0.67, 0.85)}")
        pts.append(f"C{p(0.72, 0.55)} {p(0.60, 0.3)} {p(0.64, 0)}")
        pts.append(f"L{fmt(x0 + dx * s)},{fmt(y0 + dy * s)}")

    pts.append(f"M{fmt(x)},{fmt(y)}")
    side(x, y, 1, 0, 0, -1, tabs[0])
    side(x + s, y, 0, 1, 1, 0, tabs[1])
    side(x + s, y + s, -1, 0, 0, 1, tabs[2])
    side(x, y + s, 0, -1, -1, 0, tabs[3])
    pts.append("Z")
    return " ".join(pts)


def gear_path(cx, cy, r_out, r_in, teeth, hole=0.0):
    pts = []
    n = teeth * 4
    for i in range(n):
        a = 2 * math.pi * i / n - math.pi / 2
        r = r_out if i % 4 in (1, 2) else r_in
        pts.append(f"{fmt(cx + r * math.cos(a))},{fmt(cy + r * math.sin(a))}")
    d = "M" + " L".join(pts) + " Z"
    if hole > 0:
        d += (f" M{fmt(cx + hole)},{fmt(cy)} A{fmt(hole)},{fmt(hole)} 0 1 0 {fmt(cx - hole)},{fmt(cy)}"
              f" A{fmt(hole)},{fmt(hole)} 0 1 0 {fmt(cx + hole)},{fmt(cy)} Z")
    return d


def star_path(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        a = math.radians(rot + 180.0 * i / points)
        r = r_out if i % 2 == 0 else r_in
        pts.append(f"{fmt(cx + r * math.cos(a))},{fmt(cy + r * math.sin(a))}")
    return "M" + " L".join(pts) + " Z"


def screw(cx, cy, r=4.5):
    """A small brass screw head."""
    return (f'<circle cx="{fmt(cx)}" cy="{fmt(cy + 0.8)}" r="{fmt(r)}" fill="{SHADOW}" opacity="0.35"/>'
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="url(#gold)" stroke="{WOOD_DEEP}" stroke-width="0.8"/>'
            f'<path d="M{fmt(cx - r * 0.6)},{fmt(cy + r * 0.3)} L{fmt(cx + r * 0.6)},{fmt(cy - r * 0.3)}" stroke="{GOLD_DARK}" stroke-width="1.2"/>')


def rrect(x, y, w, h, r, extra=""):
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" {extra}/>'


def icon_at(icon, cx, cy, size):
    """Places an icon drawn in a 100x100 box centred at (cx, cy)."""
    s = size / 100.0
    return f'<g transform="translate({fmt(cx - size / 2)},{fmt(cy - size / 2)}) scale({fmt(s)})">{icon}</g>'


# --- buttons --------------------------------------------------------------
# State 0 normal, 1 hover, 2 pressed, 3 last frame ("grey" = disabled look,
# "on" = tool on / selected look).

def round_button_frame(fw, fh, icon, state, last="grey", icon_scale=0.62, face=None):
    cx, cy = fw / 2.0, fh / 2.0
    m = min(fw, fh)
    R = m / 2.0 - max(2.0, m * 0.07)
    dy = m * 0.02 if state == 2 else 0.0
    parts = []
    # shadow
    sh_off = m * (0.02 if state == 2 else 0.045)
    parts.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy + sh_off)}" r="{fmt(R)}" fill="{SHADOW}" '
                 f'opacity="{0.45 if state != 2 else 0.35}" filter="url(#blur{2 if m < 60 else 3})"/>')
    if state == 1 or (state == 3 and last == "on"):
        parts.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(R + 1)}" fill="none" stroke="{GOLD_LIGHT}" '
                     f'stroke-width="{fmt(m * 0.06)}" opacity="0.9" filter="url(#blur2)"/>')
    g = []
    rim = "url(#gold)" if (state == 1 or (state == 3 and last == "on")) else "url(#wood)"
    g.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy + dy)}" r="{fmt(R)}" fill="{rim}" stroke="{WOOD_DEEP}" stroke-width="1.2"/>')
    fr = R * 0.82
    face_fill = face or {0: "url(#face)", 1: "url(#faceHover)", 2: "url(#facePress)",
                         3: "url(#faceOn)" if last == "on" else "url(#face)"}[state]
    g.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy + dy)}" r="{fmt(fr)}" fill="{face_fill}" stroke="{WOOD_DARK}" stroke-width="1" stroke-opacity="0.6"/>')
    if state != 2:
        g.append(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy - fr * 0.55)}" rx="{fmt(fr * 0.6)}" ry="{fmt(fr * 0.28)}" fill="#FFFFFF" opacity="0.45"/>')
    g.append(icon_at(icon, cx, cy + dy, R * 2 * icon_scale))
    body = "".join(g)
    if state == 3 and last == "grey":
        body = f'<g filter="url(#grey)" opacity="0.7">{body}</g>'
    parts.append(body)
    return "".join(parts)


def rect_button_frame(fw, fh, content, state, last="grey", r=None, margin=3, face_override=None):
    m = min(fw, fh)
    r = m * 0.28 if r is None else r
    x, y, w, h = margin, margin - 1, fw - 2 * margin, fh - 2 * margin
    dy = 1.0 if state == 2 else 0.0
    parts = [rrect(x, y + (1 if state == 2 else 2.5), w, h, r,
                   f'fill="{SHADOW}" opacity="0.4" filter="url(#blur{1 if m < 40 else 2})"')]
    lit = state == 1 or (state == 3 and last == "on")
    if lit:
        parts.append(rrect(x - 1, y - 1, w + 2, h + 2, r + 1,
                           f'fill="none" stroke="{GOLD_LIGHT}" stroke-width="3" filter="url(#blur1)"'))
    rim = "url(#gold)" if lit else "url(#wood)"
    g = [rrect(x, y + dy, w, h, r, f'fill="{rim}" stroke="{WOOD_DEEP}" stroke-width="1"')]
    inset = max(2.0, m * 0.08)
    face = face_override or {0: "url(#paperV)", 1: "url(#faceHover)", 2: "url(#facePress)",
                             3: "url(#faceOn)" if last == "on" else "url(#paperV)"}[state]
    g.append(rrect(x + inset, y + inset + dy, w - 2 * inset, h - 2 * inset, max(1.0, r - inset),
                   f'fill="{face}" stroke="{WOOD_DARK}" stroke-opacity="0.5" stroke-width="0.8"'))
    if state != 2:
        g.append(rrect(x + inset + 2, y + inset + 1, w - 2 * inset - 4, (h - 2 * inset) * 0.35, max(1.0, r - inset - 1),
                       'fill="#FFFFFF" opacity="0.4"'))
    g.append(f'<g transform="translate(0,{fmt(dy)})">{content}</g>')
    body = "".join(g)
    if state == 3 and last == "grey":
        body = f'<g filter="url(#grey)" opacity="0.7">{body}</g>'
    parts.append(body)
    return "".join(parts)


def four_frames(fw, fh, frame_fn):
    out = []
    for st in range(4):
        out.append(f'<g transform="translate({st * fw},0)"><svg x="0" y="0" width="{fw}" height="{fh}" '
                   f'viewBox="0 0 {fw} {fh}" overflow="hidden">{frame_fn(st)}</svg></g>')
    return "".join(out)
