"""Effects pack (white particle textures, tinted by the particle presets)
and the loading window."""
import math

from svgkit import emit, piece_path, star_path, rrect, fmt, INK, SHADOW, WOOD_DARK, WOOD_DEEP, GOLD, PAPER_2

GLOW = ('<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.9"/>'
        '<stop offset="0.35" stop-color="#FFFFFF" stop-opacity="0.35"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')


def sparkle():
    body = ('<circle cx="32" cy="32" r="30" fill="url(#glow)" opacity="0.8"/>'
            f'<path d="{star_path(32, 32, 31, 4.5, 4)}" fill="#FFFFFF" filter="url(#blur1)"/>'
            f'<path d="{star_path(32, 32, 30, 3.5, 4)}" fill="#FFFFFF"/>'
            f'<path d="{star_path(32, 32, 16, 3, 4, -45)}" fill="#FFFFFF" opacity="0.85"/>'
            '<circle cx="32" cy="32" r="5" fill="#FFFFFF"/>')
    emit("effects", "1trackbar_but.png", 64, 64, body, defs=GLOW)


def small_star():
    body = ('<circle cx="32" cy="32" r="28" fill="url(#glow)" opacity="0.6"/>'
            f'<path d="{star_path(32, 33, 22, 9.5)}" fill="#FFFFFF" filter="url(#blur1)"/>'
            f'<path d="{star_path(32, 33, 20, 8.5)}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="2" stroke-linejoin="round"/>')
    emit("effects", "cursor_stars1.png", 64, 64, body, defs=GLOW)


def bonus():
    scallop = []
    n = 16
    for i in range(n * 2):
        a = math.pi * 2 * i / (n * 2) - math.pi / 2
        r = 58 if i % 2 == 0 else 50
        scallop.append(f"{fmt(64 + r * math.cos(a))},{fmt(64 + r * math.sin(a))}")
    rosette = "M" + " L".join(scallop) + " Z"
    body = (f'<path d="{rosette}" transform="translate(2,4)" fill="{SHADOW}" opacity="0.35" filter="url(#blur3)"/>'
            f'<path d="{rosette}" fill="url(#gold)" stroke="#9E6A0C" stroke-width="2" stroke-linejoin="round"/>'
            '<circle cx="64" cy="64" r="42" fill="none" stroke="#FFF3B0" stroke-width="3" opacity="0.8"/>'
            f'<path d="{star_path(64, 67, 34, 14)}" fill="#FFFDF2" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M40,34 A36,36 0 0 1 70,24" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.6"/>')
    emit("effects", "bonus.png", 128, 128, body)


def snowflake():
    arms = []
    for k in range(6):
        a = k * 60
        arms.append(f'<g transform="rotate({a} 32 32)"><path d="M32,32 V6 M32,14 L25,8 M32,14 L39,8 M32,22 L26,17 M32,22 L38,17" '
                    'fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/></g>')
    body = ('<circle cx="32" cy="32" r="30" fill="url(#glow)" opacity="0.7"/>'
            f'<g filter="url(#blur1)" opacity="0.8">{"".join(arms)}</g>{"".join(arms)}'
            '<circle cx="32" cy="32" r="4" fill="#FFFFFF"/>')
    emit("effects", "ice_piece.png", 64, 64, body, defs=GLOW)


def loading_window():
    w, h = 480, 320
    body = (rrect(8, 10, w - 16, h - 16, 20, f'fill="{SHADOW}" opacity="0.5" filter="url(#blur4)"') +
            rrect(8, 6, w - 16, h - 16, 20, f'fill="url(#winWood)" stroke="{WOOD_DEEP}" stroke-width="1.5"') +
            rrect(20, 18, w - 40, h - 40, 12, f'fill="url(#winPaper)" stroke="{WOOD_DARK}" stroke-width="1.2"') +
            rrect(27, 25, w - 54, h - 54, 8, f'fill="none" stroke="{GOLD}" stroke-width="1.2" opacity="0.55"'))
    # emblem: four interlocking pieces around an open album
    cols = ["#E3A56C", "#9CC7E8", "#A5CF8C", "#F2CF6A"]
    tabs = [(0, 1, -1, 0), (0, 0, 1, -1), (1, -1, 0, 0), (-1, 0, 0, 1)]
    s = 70
    ox, oy = 240 - s, 128 - s
    pieces = []
    for i, (dx, dy) in enumerate(((0, 0), (1, 0), (0, 1), (1, 1))):
        d = piece_path(ox + dx * s, oy + dy * s, s, tabs[i])
        pieces.append(f'<path d="{d}" transform="translate(2,4)" fill="{SHADOW}" opacity="0.25" filter="url(#blur2)"/>')
        pieces.append(f'<path d="{d}" fill="{cols[i]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
        pieces.append(f'<path d="{d}" fill="url(#sheen)"/>')
    body += "".join(pieces)
    body += (f'<path d="M212,112 C224,104 234,104 240,110 C246,104 256,104 268,112 V150 C256,142 246,142 240,148 '
             f'C234,142 224,142 212,150 Z" fill="#FFFDF4" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
             f'<path d="M240,110 V148" stroke="{INK}" stroke-width="2"/>')
    for x, y, r in ((150, 60, 9), (334, 70, 7), (340, 200, 8), (140, 196, 6)):
        body += f'<path d="{star_path(x, y, r, r * 0.35, 4)}" fill="{GOLD}" stroke="#9E6A0C" stroke-width="0.8"/>'
    # dark plate for the white percentage, centred 10 px left of and 130 px below the centre
    body += (rrect(156, 272, 148, 44, 12, f'fill="{SHADOW}" opacity="0.3" filter="url(#blur2)"') +
             rrect(160, 270, 140, 40, 12, f'fill="url(#plate)" stroke="{GOLD}" stroke-width="2"'))
    defs = ('<linearGradient id="winWood" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#EBC98F"/>'
            '<stop offset="1" stop-color="#C99557"/></linearGradient>'
            f'<radialGradient id="winPaper" cx="0.5" cy="0.4" r="0.75"><stop offset="0" stop-color="#FFFCF2"/>'
            f'<stop offset="1" stop-color="{PAPER_2}"/></radialGradient>'
            '<linearGradient id="sheen" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.35"/>'
            '<stop offset="0.5" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>'
            '<linearGradient id="plate" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3E5A8E"/>'
            '<stop offset="1" stop-color="#1E2C4C"/></linearGradient>')
    emit("loading", "loadwin.png", w, h, body, defs=defs)


def make():
    sparkle()
    small_star()
    bonus()
    snowflake()
    loading_window()
