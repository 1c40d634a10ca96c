"""Book pack: the open album as a five-column, three-row nine-slice.
The whole spread is drawn once in a small virtual book whose edges are
uniform along their repeat axes; each of the 15 images is a window onto it."""
from svgkit import emit, SHADOW, RED, RED_DARK
from textures import noise_filter, tint_matrix, hex_rgb

PACK = "book"
COLS = [0, 40, 168, 208, 336, 376]   # column edges: cover | page | spine | page | cover
ROWS = [0, 40, 168, 216]             # row edges: top | middle | bottom
W, H = COLS[-1], ROWS[-1]
SPINE = 188
PAPER = "#FBF5E4"
STACK = "#F1E5C6"
STACK_LINE = "#CBB488"


def virtual_book():
    out = []
    # drop shadow on the desk
    # (stacked outlines rather than a blur: the parts repeat, so every row
    # and column of an edge must be the same)
    for k in range(4, 0, -1):
        out.append(f'<rect x="{4 - k}" y="{6 - k}" width="{368 + 2 * k}" height="{205 + 2 * k}" rx="{10 + k}" '
                   f'fill="{SHADOW}" opacity="{0.12 + 0.06 * (4 - k):.2f}"/>')
    # leather cover
    out.append(f'<rect x="4" y="4" width="368" height="206" rx="10" fill="url(#cover)" stroke="#4A1B12" stroke-width="1.2"/>')
    out.append('<rect x="6.5" y="6.5" width="363" height="201" rx="8" fill="none" stroke="#D9A35A" stroke-width="1" opacity="0.55"/>')
    # page stacks, left and right of the spine
    out.append(f'<clipPath id="leftHalf"><rect x="0" y="0" width="{SPINE}" height="{H}"/></clipPath>')
    out.append(f'<clipPath id="rightHalf"><rect x="{SPINE}" y="0" width="{W - SPINE}" height="{H}"/></clipPath>')
    for clip, x0, sign in (("leftHalf", 16, 1), ("rightHalf", 360, -1)):
        g = [f'<g clip-path="url(#{clip})">']
        if sign > 0:
            g.append(f'<rect x="16" y="16" width="400" height="182" rx="5" fill="{STACK}" stroke="#A88A5C" stroke-width="1"/>')
        else:
            g.append(f'<rect x="-40" y="16" width="400" height="182" rx="5" fill="{STACK}" stroke="#A88A5C" stroke-width="1"/>')
        for k in range(1, 5):
            top = 16 + 2 * k
            bottom = 198 - 4.4 * k
            if sign > 0:
                x = 16 + 3 * k
                g.append(f'<rect x="{x}" y="{top}" width="400" height="{bottom - top:.1f}" rx="4" fill="none" stroke="{STACK_LINE}" stroke-width="0.8"/>')
            else:
                x = 360 - 3 * k
                g.append(f'<rect x="{x - 400}" y="{top}" width="400" height="{bottom - top:.1f}" rx="4" fill="none" stroke="{STACK_LINE}" stroke-width="0.8"/>')
        g.append('</g>')
        out.extend(g)
    # paper of both pages
    out.append(f'<rect x="30" y="24" width="316" height="156" fill="{PAPER}"/>')
    # soft light along the page edges
    out.append('<rect x="30" y="24" width="316" height="156" fill="none" stroke="#E9DDBF" stroke-width="1"/>')
    # gutter: pages curve down into the spine
    out.append('<rect x="168" y="16" width="40" height="182" fill="url(#gutter)"/>')
    out.append(f'<path d="M{SPINE},16 V198" stroke="#A88A5C" stroke-width="1" opacity="0.7"/>')
    # a ribbon bookmark hanging out of the spine at the bottom
    out.append(f'<path d="M184,176 H194 V215 L189,210 L184,215 Z" fill="{RED}" stroke="{RED_DARK}" stroke-width="1"/>')
    out.append('<path d="M186.5,176 V211" stroke="#FFFFFF" stroke-width="1.2" opacity="0.35"/>')
    return "".join(out)


def make():
    defs = ('<linearGradient id="cover" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9C4532"/>'
            '<stop offset="1" stop-color="#6E2A1D"/></linearGradient>'
            '<linearGradient id="gutter" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#7A5A2A" stop-opacity="0"/>'
            '<stop offset="0.38" stop-color="#7A5A2A" stop-opacity="0.10"/>'
            '<stop offset="0.5" stop-color="#6A4A20" stop-opacity="0.30"/>'
            '<stop offset="0.62" stop-color="#7A5A2A" stop-opacity="0.10"/>'
            '<stop offset="1" stop-color="#7A5A2A" stop-opacity="0"/></linearGradient>')
    book = virtual_book()
    for c in range(5):
        for r in range(3):
            x, y = COLS[c], ROWS[r]
            w, h = COLS[c + 1] - x, ROWS[r + 1] - y
            body = f'<g transform="translate({-x},{-y})">{book}</g>'
            extra = ""
            tiled = "-"
            if r == 1 and c in (1, 3):
                # paper: faint fibres, stitched so the tile repeats
                extra = noise_filter(f"fib{c}", w, h, 0.0625, 0.0625, 3, 3 + c,
                                     tint_matrix(hex_rgb(PAPER), (0.05, 0.05, 0.06)))
                body = f'<rect width="{w}" height="{h}" filter="url(#fib{c})"/>'
                tiled = "xy"
            elif r == 1:
                tiled = "y"
            elif c in (1, 3):
                tiled = "x"
            emit(PACK, f"{c + 1}-{r + 1}.png", w, h, body, defs=defs + extra, tiled=tiled)
