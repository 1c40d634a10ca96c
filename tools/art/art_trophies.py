"""Trophy pack: medals on ribbons. The metal shows the level (bronze,
silver, gold, sapphire, ruby, emerald) and so does the row of stars under
the medal; the emblem and ribbon colour show the kind."""
from svgkit import emit, piece_path, star_path, fmt, INK, SHADOW

PACK = "trofei"

METALS = [  # light, mid, dark, emblem ink
    ("#F6CDA6", "#C9814A", "#7E4419", "#4A2610"),
    ("#FFFFFF", "#C3CBD7", "#7D889B", "#3A4458"),
    ("#FFF3B0", "#E8B23A", "#9E6A0C", "#5A3A05"),
    ("#E6F3FF", "#78AEE6", "#2A5A98", "#15305A"),
    ("#FFD6D6", "#D9505A", "#851C28", "#4A0C14"),
    ("#DAFFE2", "#4FB56A", "#1D6632", "#0C3A1A"),
]

KINDS = {
    "trofi_sobiratel": ("#C4553E", "#8E3424", 5),
    "trofi_master": ("#3E6FB5", "#24477A", 3),
    "trofi_terpenie": ("#4E9A4E", "#2F6B2C", 4),
    "trofi_meditaciya": ("#8A5AB5", "#5A3A78", 4),
    "trofi_nepostoyanstvo": ("#E08A3C", "#9C5418", 4),
    "trofi_mudrec": ("#2E9A9A", "#1A6464", 6),
}


def metal_defs(level):
    light, mid, dark, _ = METALS[level - 1]
    return (f'<radialGradient id="metal" cx="0.38" cy="0.32" r="0.8"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="0.55" stop-color="{mid}"/><stop offset="1" stop-color="{dark}"/></radialGradient>'
            f'<linearGradient id="metalRim" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{dark}"/>'
            f'<stop offset="0.5" stop-color="{light}"/><stop offset="1" stop-color="{dark}"/></linearGradient>')


def emblem(kind, ink, light):
    """Emblem centred at (48, 50), about 34 px."""
    if kind == "trofi_sobiratel":  # a little heap of pieces
        return (f'<path d="{piece_path(30, 42, 16, (1, 1, 0, 0))}" fill="{light}" stroke="{ink}" stroke-width="2"/>'
                f'<path d="{piece_path(50, 44, 16, (1, 0, 0, -1))}" fill="{light}" stroke="{ink}" stroke-width="2"/>'
                f'<path d="{piece_path(40, 30, 16, (0, 1, -1, 1))}" fill="{light}" stroke="{ink}" stroke-width="2"/>')
    if kind == "trofi_master":  # a cup holding a piece
        return (f'<path d="M34,34 H62 V44 C62,54 56,60 48,60 C40,60 34,54 34,44 Z" fill="{light}" stroke="{ink}" stroke-width="2.2"/>'
                f'<path d="M34,38 H28 C27,46 31,50 36,51 M62,38 H68 C69,46 65,50 60,51" fill="none" stroke="{ink}" stroke-width="2.2"/>'
                f'<path d="M44,60 V65 H52 V60 M38,68 H58" fill="none" stroke="{ink}" stroke-width="2.2" stroke-linecap="round"/>'
                f'<path d="{star_path(48, 45, 6.5, 2.8)}" fill="{ink}"/>')
    if kind == "trofi_terpenie":  # a big puzzle: many cells
        cells = "".join(f'<rect x="{33 + i * 10}" y="{35 + j * 10}" width="10" height="10" fill="{light if (i + j) % 2 else "none"}" stroke="{ink}" stroke-width="1.6"/>'
                        for i in range(3) for j in range(3))
        return cells
    if kind == "trofi_meditaciya":  # hourglass
        return (f'<path d="M36,32 H60 M36,68 H60" stroke="{ink}" stroke-width="3" stroke-linecap="round"/>'
                f'<path d="M39,33 C39,44 46,46 46,50 C46,54 39,56 39,67 H57 C57,56 50,54 50,50 C50,46 57,44 57,33 Z" fill="{light}" stroke="{ink}" stroke-width="2"/>'
                f'<path d="M42,64 C44,58 46,56 48,55 C50,56 52,58 54,64 Z M44,38 H52 C51,42 49,44 48,45 C47,44 45,42 44,38 Z" fill="{ink}" opacity="0.7"/>')
    if kind == "trofi_nepostoyanstvo":  # butterfly
        return (f'<path d="M48,40 C40,26 26,30 30,42 C32,48 40,49 47,48 C38,52 34,62 40,64 C44,66 47,58 48,52 '
                f'C49,58 52,66 56,64 C62,62 58,52 49,48 C56,49 64,48 66,42 C70,30 56,26 48,40 Z" fill="{light}" stroke="{ink}" stroke-width="2" stroke-linejoin="round"/>'
                f'<path d="M48,38 V60 M48,38 L44,30 M48,38 L52,30" stroke="{ink}" stroke-width="2" stroke-linecap="round"/>')
    if kind == "trofi_mudrec":  # lightning: quick joins
        return f'<path d="M52,30 L36,52 H47 L42,70 L60,46 H49 Z" fill="{light}" stroke="{ink}" stroke-width="2.2" stroke-linejoin="round"/>'
    return ""


def medal(kind, level, ribbon, ribbon_dark, stars):
    light, mid, dark, ink = METALS[level - 1]
    out = [# ribbon
           f'<path d="M26,2 H44 L56,34 H40 Z" fill="{ribbon}" stroke="{ribbon_dark}" stroke-width="1.2"/>',
           f'<path d="M70,2 H52 L40,34 H56 Z" fill="{ribbon_dark}" stroke="{ribbon_dark}" stroke-width="1.2"/>',
           f'<path d="M32,2 L44,32 M64,2 L52,32" stroke="#FFFFFF" stroke-width="2" opacity="0.35"/>',
           # disc
           f'<circle cx="48" cy="52" r="30" fill="{SHADOW}" opacity="0.35" filter="url(#blur2)" transform="translate(1,2)"/>',
           f'<circle cx="48" cy="50" r="30" fill="url(#metalRim)" stroke="{dark}" stroke-width="1.2"/>',
           f'<circle cx="48" cy="50" r="24.5" fill="url(#metal)" stroke="{dark}" stroke-width="1"/>',
           f'<path d="M30,40 A20,20 0 0 1 52,28" fill="none" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" opacity="0.55"/>',
           emblem(kind, ink, light)]
    # level stars on a small plaque under the medal
    n = level
    gap = 11 if n <= 5 else 10.5
    x0 = 48 - gap * (n - 1) / 2
    pw = gap * n + 6
    out.append(f'<rect x="{fmt(48 - pw / 2)}" y="80" width="{fmt(pw)}" height="14" rx="7" fill="#FFF8E6" stroke="{dark}" stroke-width="1.2"/>')
    for i in range(n):
        out.append(f'<path d="{star_path(x0 + i * gap, 87.3, 5.6, 2.4)}" fill="{mid}" stroke="{dark}" stroke-width="1.1" stroke-linejoin="round"/>')
    _ = stars
    return "".join(out)


def lord():
    light, mid, dark, ink = METALS[2]
    out = []
    # laurel wreath around the disc
    import math
    for side in (1, -1):
        out.append(f'<path d="M{48 + side * 8},88 Q{48 + side * 44},78 {48 + side * 36},24" fill="none" stroke="#2F5A26" stroke-width="2"/>')
        for i in range(8):
            a = math.radians(-75 + i * 20)  # from below the disc up its side
            x = 48 + side * 39 * math.cos(a)
            y = 53 - 39 * math.sin(a)
            tilt = side * (-math.degrees(a) - 90 + 35)
            out.append(f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="7.5" ry="3.4" transform="rotate({fmt(tilt)} {fmt(x)} {fmt(y)})" '
                       f'fill="{"#6FAE5E" if i % 2 else "#8CC479"}" stroke="#2F5A26" stroke-width="0.8"/>')
    out += [f'<circle cx="48" cy="54" r="30" fill="{SHADOW}" opacity="0.35" filter="url(#blur2)"/>',
            f'<circle cx="48" cy="52" r="30" fill="url(#metalRim)" stroke="{dark}" stroke-width="1.2"/>',
            f'<circle cx="48" cy="52" r="24.5" fill="url(#ruby)" stroke="{dark}" stroke-width="1"/>',
            # crown
            f'<path d="M30,60 L28,38 L38,48 L48,32 L58,48 L68,38 L66,60 Z" fill="url(#metal)" stroke="{ink}" stroke-width="2" stroke-linejoin="round"/>',
            f'<rect x="30" y="60" width="36" height="7" rx="2" fill="url(#metal)" stroke="{ink}" stroke-width="2"/>',
            f'<circle cx="48" cy="53" r="3.5" fill="#3E6FB5" stroke="{ink}" stroke-width="1"/>',
            f'<circle cx="38" cy="56" r="2.5" fill="#4FB56A" stroke="{ink}" stroke-width="1"/>',
            f'<circle cx="58" cy="56" r="2.5" fill="#4FB56A" stroke="{ink}" stroke-width="1"/>',
            f'<circle cx="28" cy="37" r="2.5" fill="{light}" stroke="{ink}" stroke-width="1"/>',
            f'<circle cx="48" cy="31" r="2.5" fill="{light}" stroke="{ink}" stroke-width="1"/>',
            f'<circle cx="68" cy="37" r="2.5" fill="{light}" stroke="{ink}" stroke-width="1"/>',
            f'<path d="M30,36 A20,20 0 0 1 40,30" fill="none" stroke="#FFFFFF" stroke-width="2" opacity="0.5"/>']
    defs = metal_defs(3) + ('<radialGradient id="ruby" cx="0.4" cy="0.35" r="0.8"><stop offset="0" stop-color="#E8606A"/>'
                            '<stop offset="1" stop-color="#7A1420"/></radialGradient>')
    emit(PACK, "trofi_povelitel.png", 96, 96, "".join(out), defs=defs)
    _ = INK


def make():
    for kind, (ribbon, dark, levels) in KINDS.items():
        for level in range(1, levels + 1):
            emit(PACK, f"{kind}{level}.png", 96, 96, medal(kind, level, ribbon, dark, level), defs=metal_defs(level))
    lord()
