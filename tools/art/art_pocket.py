"""Pocket pack: a denim pocket panel that slides out of the top-left corner.
Fill repeats both ways; the right strip repeats in y, the bottom strip in x;
the corner is rounded. Stitching periods divide the tile lengths."""
import icons
from svgkit import emit, four_frames, round_button_frame, DENIM_DARK, STITCH, SHADOW
from textures import noise_filter, tint_matrix, hex_rgb

PACK = "pocket"
DENIM_FILL = "#6A83A8"


def twill(fid, w, h):
    """Denim twill: diagonal ribs with a period that divides the tile, plus
    stitched noise, so the texture repeats on both axes."""
    flt = noise_filter(fid, w, h, 0.125, 0.125, 2, 9, tint_matrix(hex_rgb(DENIM_FILL), (0.10, 0.10, 0.12)))
    ribs = []
    step = 8
    for k in range(-(h // step) - 2, (w // step) + 2):
        x0 = k * step
        ribs.append(f"M{x0},{h} L{x0 + h},0")
    rib = f'<path d="{" ".join(ribs)}" stroke="#FFFFFF" stroke-width="1.4" opacity="0.10"/>'
    rib2 = f'<path d="{" ".join(ribs)}" transform="translate(3,0)" stroke="#1E2C4C" stroke-width="1" opacity="0.12"/>'
    return flt, f'<rect width="{w}" height="{h}" filter="url(#{fid})"/>{rib}{rib2}'


def edge_profile(length, vertical):
    """Right strip (vertical) or bottom strip: denim, a seam next to the fill,
    two rows of stitching and a rolled hem with a soft shadow outside."""
    def r(a, b, thick, extra):
        # a..a+thick across the strip, full length along it
        if vertical:
            return f'<rect x="{a}" y="0" width="{thick}" height="{length}" {extra}/>'
        return f'<rect x="0" y="{a}" width="{length}" height="{thick}" {extra}/>'

    def line(a, extra):
        if vertical:
            return f'<path d="M{a},0 V{length}" {extra}/>'
        return f'<path d="M0,{a} H{length}" {extra}/>'
    w, h = (56, length) if vertical else (length, 56)
    flt, tex = twill("stripTwill", w, h)
    out = [f'<clipPath id="cloth"><rect x="0" y="0" width="{44 if vertical else w}" height="{h if vertical else 44}"/></clipPath>',
           f'<g clip-path="url(#cloth)">{tex}</g>',
           r(0, 0, 3, f'fill="{DENIM_DARK}" opacity="0.6"'),
           line(10, f'stroke="{STITCH}" stroke-width="2" stroke-dasharray="6 4"'),
           line(16, f'stroke="{STITCH}" stroke-width="2" stroke-dasharray="6 4"'),
           r(30, 0, 14, 'fill="url(#hem)"'),
           line(37, f'stroke="{STITCH}" stroke-width="1.6" stroke-dasharray="5 3"'),
           r(44, 0, 8, 'fill="url(#hemShadow)"')]
    grad_dir = 'x1="0" y1="0" x2="1" y2="0"' if vertical else 'x1="0" y1="0" x2="0" y2="1"'
    defs = flt + (f'<linearGradient id="hem" {grad_dir}><stop offset="0" stop-color="#4C6489"/>'
                  f'<stop offset="0.45" stop-color="#7891B5"/><stop offset="1" stop-color="#3F5476"/></linearGradient>'
                  f'<linearGradient id="hemShadow" {grad_dir}><stop offset="0" stop-color="{SHADOW}" stop-opacity="0.45"/>'
                  f'<stop offset="1" stop-color="{SHADOW}" stop-opacity="0"/></linearGradient>')
    return defs, "".join(out)


def corner():
    flt, tex = twill("cornerTwill", 56, 56)
    # quarter-round corner centred at the fill's corner (0, 0)
    out = ['<clipPath id="cloth"><path d="M0,0 H44 V14 A30,30 0 0 1 14,44 H0 Z"/></clipPath>',
           '<rect x="44" y="0" width="8" height="14" fill="url(#shX)"/>',
           '<rect x="0" y="44" width="14" height="8" fill="url(#shY)"/>',
           '<path d="M44,14 A30,30 0 0 1 14,44 V52 A38,38 0 0 0 52,14 Z" fill="url(#shR)"/>',
           f'<g clip-path="url(#cloth)">{tex}</g>',
           f'<path d="M0,10 H10 V0" fill="none" stroke="{STITCH}" stroke-width="2" stroke-dasharray="6 4"/>',
           f'<path d="M0,16 H16 V0" fill="none" stroke="{STITCH}" stroke-width="2" stroke-dasharray="6 4"/>',
           '<rect x="30" y="0" width="14" height="14" fill="url(#hemX)"/>',
           '<rect x="0" y="30" width="14" height="14" fill="url(#hemY)"/>',
           '<path d="M30,14 A16,16 0 0 1 14,30 V44 A30,30 0 0 0 44,14 Z" fill="url(#hemR)"/>',
           f'<path d="M37,0 V14 A23,23 0 0 1 14,37 H0" fill="none" stroke="{STITCH}" stroke-width="1.6" stroke-dasharray="5 3"/>',
           f'<rect x="0" y="0" width="3" height="3" fill="{DENIM_DARK}" opacity="0.6"/>']
    stops = '<stop offset="{0}" stop-color="#4C6489"/><stop offset="{1}" stop-color="#7891B5"/><stop offset="1" stop-color="#3F5476"/>'
    defs = flt + (f'<radialGradient id="hemR" cx="14" cy="14" r="30" gradientUnits="userSpaceOnUse">'
                  f'{stops.format(0.5333, 0.7433)}</radialGradient>'
                  f'<linearGradient id="hemX" x1="30" y1="0" x2="44" y2="0" gradientUnits="userSpaceOnUse">{stops.format(0, 0.45)}</linearGradient>'
                  f'<linearGradient id="hemY" x1="0" y1="30" x2="0" y2="44" gradientUnits="userSpaceOnUse">{stops.format(0, 0.45)}</linearGradient>')
    sh = f'<stop offset="{{0}}" stop-color="{SHADOW}" stop-opacity="0.45"/><stop offset="1" stop-color="{SHADOW}" stop-opacity="0"/>'
    defs += (f'<radialGradient id="shR" cx="14" cy="14" r="38" gradientUnits="userSpaceOnUse">{sh.format(0.7895)}</radialGradient>'
             f'<linearGradient id="shX" x1="44" y1="0" x2="52" y2="0" gradientUnits="userSpaceOnUse">{sh.format(0)}</linearGradient>'
             f'<linearGradient id="shY" x1="0" y1="44" x2="0" y2="52" gradientUnits="userSpaceOnUse">{sh.format(0)}</linearGradient>')
    emit(PACK, "pocket2-2.png", 56, 56, "".join(out), defs=defs)


def make():
    flt, tex = twill("fillTwill", 128, 128)
    emit(PACK, "pocket1-1.png", 128, 128, tex, defs=flt, tiled="xy")
    defs, body = edge_profile(64, True)
    emit(PACK, "pocket2-1.png", 56, 64, body, defs=defs, tiled="y")
    defs, body = edge_profile(64, False)
    emit(PACK, "pocket1-2.png", 64, 56, body, defs=defs, tiled="x")
    corner()
    emit(PACK, "button_pocket.png", 256, 64,
         four_frames(64, 64, lambda st: round_button_frame(64, 64, icons.pocket(open_=(st == 3)), st, "on", icon_scale=0.7)),
         frames=4)
