"""Button and picture icons, each drawn in a 100x100 box in the dark-blue ink
with a few warm accents."""
from svgkit import (INK, INK_SOFT, GOLD, GOLD_DARK, GOLD_LIGHT, RED, RED_DARK, GREEN, GREEN_DARK,
                    PAPER, WOOD, WOOD_DARK, WOOD_DEEP, DENIM, DENIM_DARK, STITCH,
                    piece_path, gear_path, star_path, fmt)

STROKE = f'stroke="{INK}" stroke-linejoin="round" stroke-linecap="round"'


def podium():
    return (f'<path d="{star_path(50, 17, 12, 5)}" fill="{GOLD}" {STROKE} stroke-width="3"/>'
            f'<rect x="36" y="36" width="28" height="52" rx="3" fill="{GOLD}" {STROKE} stroke-width="5"/>'
            f'<rect x="8" y="52" width="28" height="36" rx="3" fill="#D9DEE8" {STROKE} stroke-width="5"/>'
            f'<rect x="64" y="62" width="28" height="26" rx="3" fill="#E3A56C" {STROKE} stroke-width="5"/>'
            f'<path d="M46,50 L52,46 L52,72" fill="none" {STROKE} stroke-width="5"/>')


def cup(fill="url(#gold)"):
    return (f'<path d="M28,14 H72 V34 C72,52 62,62 50,63 C38,62 28,52 28,34 Z" fill="{fill}" {STROKE} stroke-width="5"/>'
            f'<path d="M28,22 H14 C12,38 20,46 31,48 M72,22 H86 C88,38 80,46 69,48" fill="none" {STROKE} stroke-width="5"/>'
            f'<path d="M44,63 L42,76 H58 L56,63" fill="{fill}" {STROKE} stroke-width="5"/>'
            f'<rect x="30" y="76" width="40" height="12" rx="3" fill="{WOOD}" {STROKE} stroke-width="5"/>'
            f'<path d="M40,22 C39,34 42,44 47,50" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.6"/>')


def medal_tick():
    return (f'<path d="M30,6 L44,40 L56,40 L70,6 Z" fill="{RED}" {STROKE} stroke-width="4"/>'
            f'<path d="M44,6 L50,24 L56,6" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.5"/>'
            f'<circle cx="50" cy="63" r="28" fill="url(#gold)" {STROKE} stroke-width="5"/>'
            f'<path d="M37,63 L47,73 L64,53" fill="none" {STROKE} stroke-width="7"/>')


def play_triangle():
    return (f'<path d="M30,16 L84,50 L30,84 Z" fill="{PAPER}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')


def scissors():
    return (f'<path d="M30,12 L62,70 M70,12 L38,70" fill="none" stroke="#8C97AE" stroke-width="9" stroke-linecap="round"/>'
            f'<path d="M30,12 L62,70 M70,12 L38,70" fill="none" stroke="#DDE3EE" stroke-width="3" stroke-linecap="round"/>'
            f'<circle cx="50" cy="40" r="3.5" fill="{INK}"/>'
            f'<circle cx="32" cy="78" r="13" fill="none" stroke="{RED}" stroke-width="8"/>'
            f'<circle cx="68" cy="78" r="13" fill="none" stroke="{RED}" stroke-width="8"/>'
            f'<circle cx="32" cy="78" r="17" fill="none" stroke="{INK}" stroke-width="1.5"/>'
            f'<circle cx="68" cy="78" r="17" fill="none" stroke="{INK}" stroke-width="1.5"/>')


def door():
    return (f'<rect x="18" y="8" width="50" height="84" rx="3" fill="{WOOD_DARK}" {STROKE} stroke-width="5"/>'
            f'<path d="M18,8 L52,16 L52,96 L18,92 Z" fill="{WOOD}" {STROKE} stroke-width="5"/>'
            f'<circle cx="45" cy="54" r="3.5" fill="{GOLD}" stroke="{INK}" stroke-width="1.5"/>'
            f'<path d="M66,50 H92 M82,40 L92,50 L82,60" fill="none" stroke="{RED}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>')


def gear_icon(fill="#AEB9CE"):
    return (f'<path d="{gear_path(50, 50, 44, 33, 9, 13)}" fill="{fill}" fill-rule="evenodd" {STROKE} stroke-width="5"/>'
            f'<circle cx="50" cy="50" r="22" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.5"/>')


def trash():
    return (f'<path d="M24,28 L30,90 H70 L76,28 Z" fill="#C9D2E2" {STROKE} stroke-width="6"/>'
            f'<path d="M40,40 V78 M50,40 V78 M60,40 V78" {STROKE} stroke-width="5"/>'
            f'<rect x="14" y="16" width="72" height="12" rx="4" fill="#E4E9F1" {STROKE} stroke-width="6"/>'
            f'<path d="M38,16 V8 H62 V16" fill="none" {STROKE} stroke-width="6"/>')


def arrow(right=True):
    d = "M20,38 H52 V18 L86,50 L52,82 V62 H20 Z"
    t = "" if right else ' transform="translate(100,0) scale(-1,1)"'
    return f'<path d="{d}" fill="{INK}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"{t}/>'


def check(color=GREEN):
    return (f'<path d="M14,52 L40,78 L88,24" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M14,52 L40,78 L88,24" fill="none" stroke="{color}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>')


def cross(color=RED):
    return (f'<path d="M20,20 L80,80 M80,20 L20,80" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>'
            f'<path d="M20,20 L80,80 M80,20 L20,80" fill="none" stroke="{color}" stroke-width="12" stroke-linecap="round"/>')


def plus():
    return f'<path d="M50,18 V82 M18,50 H82" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'


def minus():
    return f'<path d="M18,50 H82" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'


def landscape(x, y, w, h):
    """A small framed-photo landscape (sky, sun, hills) in a box."""
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#9CC7E8"/>'
            f'<circle cx="{fmt(x + w * 0.72)}" cy="{fmt(y + h * 0.3)}" r="{fmt(h * 0.14)}" fill="{GOLD_LIGHT}"/>'
            f'<path d="M{x},{fmt(y + h * 0.75)} L{fmt(x + w * 0.3)},{fmt(y + h * 0.42)} L{fmt(x + w * 0.55)},{fmt(y + h * 0.72)} '
            f'L{fmt(x + w * 0.75)},{fmt(y + h * 0.55)} L{x + w},{fmt(y + h * 0.78)} V{y + h} H{x} Z" fill="#6FA05A"/>'
            f'<path d="M{x},{fmt(y + h * 0.86)} Q{fmt(x + w * 0.5)},{fmt(y + h * 0.7)} {x + w},{fmt(y + h * 0.9)} V{y + h} H{x} Z" fill="#4C8044"/>')


def picture_frame():
    return (f'<rect x="10" y="18" width="80" height="64" rx="3" fill="{WOOD}" {STROKE} stroke-width="5"/>'
            f'<rect x="20" y="28" width="60" height="44" fill="#FFFFFF"/>' + landscape(22, 30, 56, 40) +
            f'<rect x="22" y="30" width="56" height="40" fill="none" stroke="{WOOD_DEEP}" stroke-width="2"/>')


def ghost_picture():
    return (f'<g opacity="0.45">{landscape(10, 18, 80, 64)}</g>'
            f'<rect x="10" y="18" width="80" height="64" rx="3" fill="none" stroke="{INK}" stroke-width="5" stroke-dasharray="10 7"/>'
            f'<path d="{piece_path(36, 38, 26, (1, -1, 1, 0))}" fill="{PAPER}" fill-opacity="0.85" {STROKE} stroke-width="4"/>')


def magnifier():
    return (f'<path d="M60,60 L88,88" stroke="{WOOD_DEEP}" stroke-width="16" stroke-linecap="round"/>'
            f'<path d="M62,62 L86,86" stroke="{WOOD}" stroke-width="8" stroke-linecap="round"/>'
            f'<circle cx="40" cy="40" r="30" fill="#DDEFFC" fill-opacity="0.9" {STROKE} stroke-width="7"/>'
            f'<path d="M24,34 A17,17 0 0 1 38,22" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>')


def border_ring():
    out = []
    s = 26
    for i in range(3):
        for j in range(3):
            if i == 1 and j == 1:
                continue
            x, y = 11 + i * s, 11 + j * s
            out.append(f'<rect x="{x}" y="{y}" width="{s}" height="{s}" fill="{["#E3A56C", "#9CC7E8", "#F2CF6A"][(i + j) % 3]}" {STROKE} stroke-width="3.5"/>')
    out.append(f'<rect x="{11 + s + 4}" y="{11 + s + 4}" width="{s - 8}" height="{s - 8}" fill="none" stroke="{INK_SOFT}" stroke-width="2.5" stroke-dasharray="4 3"/>')
    return "".join(out)


def bulb():
    return (f'<circle cx="50" cy="40" r="34" fill="{GOLD_LIGHT}" opacity="0.45"/>'
            f'<path d="M50,10 C32,10 22,24 22,38 C22,50 30,56 36,64 V72 H64 V64 C70,56 78,50 78,38 C78,24 68,10 50,10 Z" fill="#FFE9A0" {STROKE} stroke-width="5"/>'
            f'<path d="M42,64 L44,46 L50,52 L56,46 L58,64" fill="none" stroke="{GOLD_DARK}" stroke-width="3" stroke-linejoin="round"/>'
            f'<rect x="36" y="72" width="28" height="16" rx="3" fill="#B9C3D6" {STROKE} stroke-width="5"/>'
            f'<path d="M42,92 H58" {STROKE} stroke-width="5"/>'
            f'<path d="M34,28 A18,18 0 0 1 46,18" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>')


def sort_corners():
    out = [f'<path d="{piece_path(38, 38, 24, (1, 1, -1, -1))}" fill="#F2CF6A" {STROKE} stroke-width="3.5"/>']
    for sx, sy, col in ((0, 0, "#E3A56C"), (1, 0, "#9CC7E8"), (0, 1, "#A5CF8C"), (1, 1, "#E9A3A3")):
        x = 6 if sx == 0 else 76
        y = 6 if sy == 0 else 76
        out.append(f'<rect x="{x}" y="{y}" width="18" height="18" rx="2" fill="{col}" {STROKE} stroke-width="3.5"/>')
        ax = 30 if sx == 0 else 70
        ay = 30 if sy == 0 else 70
        bx = 36 if sx == 0 else 64
        by = 36 if sy == 0 else 64
        out.append(f'<path d="M{bx},{by} L{ax},{ay}" {STROKE} stroke-width="4"/>')
    return "".join(out)


def pocket(open_=False):
    flap = "" if open_ else ""
    piece = (f'<path d="{piece_path(38, 6, 24, (1, 1, 0, -1))}" fill="#F2CF6A" {STROKE} stroke-width="3.5"/>' if open_ else "")
    return (piece +
            f'<path d="M14,26 H86 V66 C86,80 70,90 50,94 C30,90 14,80 14,66 Z" fill="{DENIM}" {STROKE} stroke-width="5"/>'
            f'<path d="M20,32 H80 V65 C80,76 67,84 50,88 C33,84 20,76 20,65 Z" fill="none" stroke="{STITCH}" stroke-width="2.5" stroke-dasharray="5 4"/>'
            f'<path d="M14,26 H86 V38 H14 Z" fill="{DENIM_DARK}" {STROKE} stroke-width="4"/>'
            f'<path d="M18,33 H82" stroke="{STITCH}" stroke-width="2" stroke-dasharray="5 4"/>' + flap)


def x_text(n):
    """"x1", "x2", "x3" drawn as strokes (no font needed, so the render is
    the same everywhere)."""
    digits = {1: "M60,36 L74,24 V80",
              2: "M56,38 C56,20 88,20 88,38 C88,54 58,62 56,80 H90",
              3: "M56,30 C62,18 88,20 87,36 C86,46 76,50 68,50 C80,50 90,55 89,66 C88,82 62,84 55,72"}
    d = "M10,46 L38,78 M38,46 L10,78 " + digits[n]
    return f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>'


def close_x():
    return f'<path d="M26,26 L74,74 M74,26 L26,74" fill="none" stroke="{INK}" stroke-width="15" stroke-linecap="round"/>'


def person():
    return (f'<circle cx="50" cy="32" r="20" fill="#F2C9A0" {STROKE} stroke-width="5"/>'
            f'<path d="M14,92 C14,66 30,56 50,56 C70,56 86,66 86,92 Z" fill="{DENIM}" {STROKE} stroke-width="5"/>')


def rotate_arrow(fill="#FFFFFF", outline=INK):
    d = "M78,50 A28,28 0 1 1 64,26"
    return (f'<path d="{d}" fill="none" stroke="{outline}" stroke-width="20" stroke-linecap="round"/>'
            f'<path d="M52,8 L84,18 L62,42 Z" fill="{fill}" stroke="{outline}" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{fill}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M56,13 L78,20 L63,36 Z" fill="{fill}"/>')
