"""Main menu pack: panels, the seven dock buttons, desk, border, corner
decorations, shared plates, cursor and page buttons."""
import math

import icons
from svgkit import (emit, screw, four_frames, round_button_frame, rect_button_frame, rrect, icon_at, piece_path,
                    fmt, INK, INK_SOFT, PAPER, PAPER_2, WOOD, WOOD_DARK, WOOD_DEEP, WOOD_LIGHT, GOLD,
                    GOLD_LIGHT, RED, RED_DARK, GREEN, SHADOW, LEATHER)
from textures import noise_filter, tint_matrix, hex_rgb

PACK = "menu"


def dock_button(name, icon, last="grey", fw=88, fh=88):
    emit(PACK, name, fw * 4, fh, four_frames(fw, fh, lambda st: round_button_frame(fw, fh, icon, st, last)),
         frames=4)


def play_button():
    fw, fh = 120, 110

    def frame(st):
        face = {0: "url(#playFace)", 1: "url(#playHover)", 2: "url(#playPress)", 3: "url(#playFace)"}[st]
        return round_button_frame(fw, fh, icons.play_triangle(), st, "grey", icon_scale=0.55, face=face)
    defs = (f'<radialGradient id="playFace" cx="0.5" cy="0.3" r="0.8"><stop offset="0" stop-color="#F7A46A"/>'
            f'<stop offset="0.7" stop-color="#E0703F"/><stop offset="1" stop-color="#B74A2A"/></radialGradient>'
            f'<radialGradient id="playHover" cx="0.5" cy="0.3" r="0.8"><stop offset="0" stop-color="#FFC48E"/>'
            f'<stop offset="0.7" stop-color="#F0874E"/><stop offset="1" stop-color="#C95A33"/></radialGradient>'
            f'<radialGradient id="playPress" cx="0.5" cy="0.7" r="0.8"><stop offset="0" stop-color="#D8683A"/>'
            f'<stop offset="1" stop-color="#9C3E22"/></radialGradient>')
    emit(PACK, "play_button.png", fw * 4, fh, four_frames(fw, fh, frame), defs=defs, frames=4)


def up_panel():
    # Wide enough for the greeting with the longest name the name entry takes
    # (11 of the widest capitals, about 640 px in `big`) between the two
    # puzzle-piece ornaments.
    w, h = 780, 76
    c = w // 2
    # Hangs from the screen top; lower edge bows down gently.
    edge = (f"M6,0 H{w - 6} V44 C{w - 6},54 {w - 12},58 {w - 22},58 C{w - 160},60 {c + 80},66 {c},66 "
            f"C{c - 80},66 160,60 22,58 C12,58 6,54 6,44 Z")
    inner = (f"M16,0 H{w - 16} V40 C{w - 16},47 {w - 20},50 {w - 28},50 C{w - 162},52 {c + 80},58 {c},58 "
             f"C{c - 80},58 162,52 28,50 C20,50 16,47 16,40 Z")
    body = (f'<path d="{edge}" transform="translate(0,5)" fill="{SHADOW}" opacity="0.45" filter="url(#blur3)"/>'
            f'<path d="{edge}" fill="url(#wood)" stroke="{WOOD_DEEP}" stroke-width="1.5"/>'
            f'<path d="{inner}" fill="url(#upPaper)" stroke="{WOOD_DARK}" stroke-width="1"/>'
            f'<path d="M26,44 C160,46 {c - 80},52 {c},52 C{c + 80},52 {w - 160},46 {w - 26},44" fill="none" stroke="{INK_SOFT}" '
            f'stroke-width="1" stroke-dasharray="4 4" opacity="0.6"/>'
            f'<path d="M16,0 H{w - 16} V6 H16 Z" fill="#FFFFFF" opacity="0.35"/>')
    for x in (38, w - 38):
        body += icon_at(f'<path d="{piece_path(22, 22, 56, (1, -1, 1, -1))}" fill="{GOLD}" stroke="{WOOD_DEEP}" stroke-width="5"/>', x, 26, 30)
    defs = (f'<linearGradient id="upPaper" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFDF5"/>'
            f'<stop offset="1" stop-color="{PAPER_2}"/></linearGradient>')
    emit(PACK, "up_panel.png", w, h, body, defs=defs)


def menu_panel():
    w, h = 760, 110
    shelf = rrect(8, 30, 744, 72, 30)
    body = (rrect(8, 36, 744, 72, 30, f'fill="{SHADOW}" opacity="0.45" filter="url(#blur4)"') +
            rrect(8, 30, 744, 72, 30, f'fill="url(#dockWood)" stroke="{WOOD_DEEP}" stroke-width="1.5"') +
            rrect(18, 40, 724, 52, 22, f'fill="none" stroke="#FFF3D8" stroke-width="2" opacity="0.7"') +
            rrect(20, 42, 720, 48, 20, f'fill="none" stroke="{WOOD_DARK}" stroke-width="1" opacity="0.6"') +
            f'<path d="M38,32 H722" stroke="#FFFFFF" stroke-width="2" opacity="0.5"/>')
    for i, y in enumerate((52, 60, 70, 80)):
        body += (f'<path d="M40,{y} C200,{y - 3} 320,{y + 4} 480,{y} S680,{y - 2} 720,{y + 1}" fill="none" '
                 f'stroke="{WOOD_DARK}" stroke-width="1" opacity="0.25"/>')
    body += screw(30, 66) + screw(730, 66)
    defs = (f'<linearGradient id="dockWood" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#F3D9AA"/>'
            f'<stop offset="0.5" stop-color="#DDAE6E"/><stop offset="1" stop-color="#B98450"/></linearGradient>')
    _ = shelf
    emit(PACK, "menu_panel.png", w, h, body, defs=defs)


def border():
    # 8-px band in the left half, symmetric across; the right half repeats it.
    # The game draws the left half along every screen edge, so the band is
    # the frame's thickness: the set-up strip's OK and Cancel and the lower
    # slider stand clear of it at the bottom.
    stops = [(0, "#5A3519"), (0.12, "#8A5A30"), (0.3, "#D9AE72"), (0.5, "#F0D3A0"), (0.7, "#D9AE72"),
             (0.88, "#8A5A30"), (1, "#5A3519")]
    st = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    defs = f'<linearGradient id="band" x1="0" y1="0" x2="1" y2="0">{st}</linearGradient>'
    body = '<rect x="0" y="0" width="8" height="8" fill="url(#band)"/><rect x="8" y="0" width="8" height="8" fill="url(#band)"/>'
    emit(PACK, "Border.png", 16, 8, body, defs=defs)


def pencil(bx, by, length, angle, color, dark):
    """A pencil standing on its end at (bx, by), leaning by angle degrees."""
    body = length - 26
    return (f'<g transform="translate({fmt(bx)},{fmt(by)}) rotate({fmt(angle)})">'
            f'<rect x="-7" y="{fmt(-body)}" width="14" height="{fmt(body)}" fill="{color}" stroke="{dark}" stroke-width="1.5"/>'
            f'<rect x="-2.3" y="{fmt(-body)}" width="4.6" height="{fmt(body)}" fill="#FFFFFF" opacity="0.25"/>'
            f'<path d="M-7,{fmt(-body)} L0,{fmt(-length)} L7,{fmt(-body)} Z" fill="#F1D3A4" stroke="{dark}" stroke-width="1.5" stroke-linejoin="round"/>'
            f'<path d="M-2.6,{fmt(-length + 9)} L0,{fmt(-length)} L2.6,{fmt(-length + 9)} Z" fill="{dark}"/>'
            f'</g>')


def left_corner():
    w, h = 260, 300
    body = f'<ellipse cx="74" cy="290" rx="72" ry="9" fill="{SHADOW}" opacity="0.5" filter="url(#blur4)"/>'
    # a pencil lying on the desk behind the mug
    body += pencil(112, 286, 150, -78, "#F0B43C", "#9A6A12")
    # pencils standing in a mug
    for x, ang, col, dk, ln in ((46, -16, "#D9534F", "#8E2A27", 230), (60, -6, "#F0B43C", "#9A6A12", 260),
                                (76, 3, "#4F86C6", "#25497A", 240), (90, 12, "#5EAA5A", "#2F6B2C", 220),
                                (68, 20, "#9B6BC0", "#5A3A78", 200)):
        body += pencil(x, 250, ln, ang, col, dk)
    mug = "M18,170 H122 L116,282 C115,289 110,292 103,292 H37 C30,292 25,289 24,282 Z"
    body += (f'<path d="{mug}" fill="url(#mug)" stroke="{WOOD_DEEP}" stroke-width="2"/>'
             f'<ellipse cx="70" cy="170" rx="52" ry="7" fill="none" stroke="{WOOD_DEEP}" stroke-width="2"/>'
             f'<path d="M28,196 H112 M29,206 H111" stroke="{RED}" stroke-width="4" opacity="0.85"/>'
             f'<path d="M34,178 L38,276" stroke="#FFFFFF" stroke-width="6" opacity="0.35" stroke-linecap="round"/>')
    body += icon_at(f'<path d="{piece_path(22, 22, 56, (1, -1, 1, 1))}" fill="{GOLD}" stroke="{INK}" stroke-width="5"/>', 70, 244, 40)
    defs = ('<linearGradient id="mug" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#F6EBD3"/>'
            '<stop offset="0.6" stop-color="#E8D5AE"/><stop offset="1" stop-color="#C9AE80"/></linearGradient>')
    emit(PACK, "left_corner.png", w, h, body, defs=defs)


def right_corner():
    w, h = 220, 220
    body = (f'<g transform="translate(150,150) rotate(-35)">'
            f'<rect x="-26" y="-70" width="52" height="132" rx="10" fill="{SHADOW}" opacity="0.45" filter="url(#blur4)" transform="translate(6,8)"/>'
            f'<rect x="-16" y="-98" width="32" height="34" rx="3" fill="#D3D9E3" stroke="#59627A" stroke-width="2"/>'
            f'<rect x="-8" y="-90" width="6" height="6" fill="#59627A"/><rect x="3" y="-90" width="6" height="6" fill="#59627A"/>'
            f'<rect x="-26" y="-70" width="52" height="132" rx="10" fill="url(#usb)" stroke="#1E2C4C" stroke-width="2"/>'
            f'<rect x="-18" y="-40" width="36" height="60" rx="5" fill="{PAPER}" stroke="#1E2C4C" stroke-width="1.5"/>'
            f'<path d="M-12,-28 H12 M-12,-18 H8 M-12,-8 H12" stroke="{INK_SOFT}" stroke-width="3" stroke-linecap="round"/>'
            f'<circle cx="0" cy="44" r="7" fill="none" stroke="{PAPER}" stroke-width="3"/>'
            f'<rect x="-20" y="-64" width="8" height="120" rx="4" fill="#FFFFFF" opacity="0.2"/>'
            f'</g>')
    # a paper clip
    body += (f'<g transform="translate(52,182) rotate(20)" fill="none" stroke="#8C97AE" stroke-width="3.5" stroke-linecap="round">'
             f'<path d="M0,-6 H44 A8,8 0 0 1 44,10 H-6 A12,12 0 0 1 -6,-14 H40"/></g>')
    defs = ('<linearGradient id="usb" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#5D7FB8"/>'
            '<stop offset="0.5" stop-color="#3E5E97"/><stop offset="1" stop-color="#2E4577"/></linearGradient>')
    emit(PACK, "right_corner.png", w, h, body, defs=defs)


def white_plain():
    body = '<rect width="32" height="32" fill="#FFFFFF"/><rect x="0.5" y="0.5" width="31" height="31" fill="none" stroke="#E3DDD0" stroke-width="1"/>'
    emit(PACK, "white_plain.png", 32, 32, body)


def shadow():
    # Stretched to the size of what it sits under and shifted a few pixels, so
    # only its outer band shows: keep the dark part wide and fade it near the edge.
    # Stretched that far (the pocket's shadow is ten times its size), a blur's
    # tail cut off by the image edge shows as a hard line: the blur is lowered by
    # what is left of it at the edge (8 %), so it ends clear a pixel or so
    # inside the image. Drawn on a 64-unit grid at four pixels a unit, so the
    # fade still looks smooth where the game stretches it without filtering.
    defs = ('<filter id="shadowFade" x="-50%" y="-50%" width="200%" height="200%">'
            '<feGaussianBlur stdDeviation="3"/>'
            '<feComponentTransfer><feFuncA type="linear" slope="1.087" intercept="-0.087"/></feComponentTransfer>'
            '</filter>')
    body = ('<g transform="scale(4)"><rect x="5" y="5" width="54" height="54" fill="#000000" opacity="0.45" '
            'filter="url(#shadowFade)"/></g>')
    emit(PACK, "QSadow.png", 256, 256, body, defs=defs)


def page_arrows():
    fw, fh = 48, 40
    for name, right in (("button_right.png", True), ("button_left.png", False)):
        emit(PACK, name, fw * 4, fh,
             four_frames(fw, fh, lambda st, r=right: rect_button_frame(fw, fh, icon_at(icons.arrow(r), fw / 2, fh / 2 - 1, 26), st, "grey", r=12)),
             frames=4)


def lenolium():
    w = h = 256
    # walnut desk: long streaky grain, stitched so the tile repeats
    grain = noise_filter("grain", w, h, 0.0078125, 0.0625, 4, 11,
                         tint_matrix(hex_rgb("#9A6540"), (0.36, 0.26, 0.18)))
    fine = noise_filter("fine", w, h, 0.015625, 0.25, 2, 5,
                         "0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0.5 0 0 0 -0.18")
    body = (f'<rect width="{w}" height="{h}" filter="url(#grain)"/>'
            f'<rect width="{w}" height="{h}" filter="url(#fine)"/>'
            # plank joints every 64 px, end joints staggered
            )
    for y in (0, 64, 128, 192):
        body += f'<rect x="0" y="{y}" width="{w}" height="1.5" fill="#3E2410" opacity="0.4"/>'
        body += f'<rect x="0" y="{y + 1.5}" width="{w}" height="1" fill="#C99A66" opacity="0.35"/>'
    # planks 128 long; the joint pattern is the same shifted by half the
    # tile either way, so the seamless cross-fade leaves no ghost joints
    for y, x in ((0, 40), (64, 100), (128, 40 + 128), (192, 100 + 128)):
        for xx in (x % 256, (x + 128) % 256):
            body += f'<rect x="{xx}" y="{y}" width="1.5" height="64" fill="#3E2410" opacity="0.3"/>'
    emit(PACK, "lenolium.jpg", w, h, body, defs=grain + fine, tiled="xy")


def gallery_button():
    # The tab is 144 px long in a 172-px frame, 11 px in from each side: the
    # book puts the frame's right edge 47 px past the thumbnail grid's left
    # edge, and at 1024x768 the first column's plates begin 42 px past it, so
    # the tab ends clear of them while its label stays centred on it.
    fw, fh, inset = 172, 52, 11

    def frame(st):
        lit = st == 1
        on = st == 3
        dy = 1 if st == 2 else 0
        face = {0: "url(#tabFace)", 1: "url(#faceHover)", 2: "url(#facePress)", 3: "#FFFDF6"}[st]
        # tab sticks out to the left of the book; rounded left end, square right
        # end. The label is centred 5 px above the frame's middle, so the face
        # sits high in the frame, its shadow below it.
        d = "M150,2 H22 C12,2 6,8 6,18 V32 C6,40 12,44 22,44 H150 Z"
        out = [f'<g transform="translate({inset},0)">',
               f'<path d="{d}" transform="translate(0,3)" fill="{SHADOW}" opacity="0.4" filter="url(#blur2)"/>']
        if lit or on:
            out.append(f'<path d="{d}" fill="none" stroke="{GOLD_LIGHT}" stroke-width="4" filter="url(#blur1)"/>')
        out.append(f'<g transform="translate(0,{dy})">'
                   f'<path d="{d}" fill="{face}" stroke="{WOOD_DARK}" stroke-width="1.5"/>'
                   f'<path d="M20,2 C11,2 6,8 6,18 V32 C6,40 11,44 20,44 H20 V2 Z" fill="{RED if not on else GOLD}" stroke="{WOOD_DARK}" stroke-width="1.5"/>'
                   f'<path d="M11,9 V37" stroke="#FFFFFF" stroke-width="2" opacity="0.35"/>'
                   f'<path d="M24,6 H140" stroke="#FFFFFF" stroke-width="2" opacity="0.6"/>'
                   + (f'<path d="M24,40 H140" stroke="{GOLD}" stroke-width="3"/>' if on else "") +
                   '</g>')
        out.append('</g>')
        return "".join(out)
    defs = (f'<linearGradient id="tabFace" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FBF3DE"/>'
            f'<stop offset="1" stop-color="#EBDDBB"/></linearGradient>')
    emit(PACK, "gallery_button.png", fw * 4, fh, four_frames(fw, fh, frame), defs=defs, frames=4)


def cursor():
    arrow = "M1,1 L1,24 L7,18.5 L11.5,28.5 L15.5,26.8 L11.2,17 L19,17 Z"
    body = (f'<path d="{arrow}" transform="translate(1.5,1.5)" fill="#000000" opacity="0.35" filter="url(#blur1)"/>'
            f'<path d="{arrow}" fill="url(#curFill)" stroke="{INK}" stroke-width="1.6" stroke-linejoin="round"/>'
            f'<path d="M0,0 L2,0 L0,2 Z" fill="{INK}"/>')
    defs = (f'<linearGradient id="curFill" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#FFFFFF"/>'
            f'<stop offset="1" stop-color="#F4E4BE"/></linearGradient>')
    emit(PACK, "Cursor.png", 32, 32, body, defs=defs)


def change_player():
    # The label is drawn left-middle 16 px below the plate's centre and 43 px
    # left of it, so the paper field sits low on the plate, centred on the
    # letters (their glyphs run from about 37 to 51, descenders included) and
    # reaching the plate's lower edge like a card slipped into it: a wooden
    # hanger band with two brass nails above it, the person icon on the left.
    w, h = 200, 54
    d = "M10,2 H188 C193,2 196,5 196,10 V46 C196,50 193,53 188,53 H10 C6,53 4,50 4,46 V10 C4,5 6,2 10,2 Z"
    nails = "".join(f'<circle cx="{x}" cy="17" r="3.2" fill="url(#gold)" stroke="{WOOD_DEEP}" stroke-width="0.8"/>'
                    for x in (70, 172))
    body = (f'<path d="{d}" transform="translate(0,1)" fill="{SHADOW}" opacity="0.4" filter="url(#blur2)"/>'
            f'<path d="{d}" fill="url(#wood)" stroke="{WOOD_DEEP}" stroke-width="1.2"/>'
            f'<path d="M48,8 H190 M48,26 H190" stroke="{WOOD_DARK}" stroke-width="0.8" opacity="0.6"/>'
            + nails +
            f'<path d="M48,31 H188 C190,31 191,32 191,34 V51 C191,53 190,53.6 188,53.6 H50 C48.5,53.6 48,53 48,51 Z" fill="url(#paperV)" stroke="{WOOD_DARK}" stroke-width="0.8"/>'
            + icon_at(icons.person(), 25, 28, 32))
    emit(PACK, "change_player.png", w, h, body)


def rotation_icons():
    # The symbol keeps a 6-px margin on its left: the level-complete dialog
    # draws it left-middle right where the piece count "12x" ends.
    body_yes = icons.rotate_arrow()
    emit(PACK, "complit_rotation.png", 32, 32, icon_at(body_yes, 19, 16, 26))
    no = (icons.rotate_arrow(fill="#FFFFFF") +
          f'<path d="M14,86 L86,14" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>'
          f'<path d="M14,86 L86,14" stroke="#E0503A" stroke-width="12" stroke-linecap="round"/>')
    emit(PACK, "complit_no_rotation.png", 32, 32, icon_at(no, 19, 16, 26))


def window_icon():
    body = (f'<rect x="1" y="1" width="30" height="30" rx="7" fill="url(#wood)" stroke="{WOOD_DEEP}" stroke-width="1.5"/>'
            + icon_at(f'<path d="{piece_path(24, 24, 52, (1, 1, -1, -1))}" fill="{PAPER}" stroke="{INK}" stroke-width="6"/>', 16, 16, 30))
    emit("_plain", "icon.png", 32, 32, body)


def make():
    up_panel()
    menu_panel()
    dock_button("top_button.png", icons.podium())
    dock_button("trophy_button.png", icons.cup())
    dock_button("compleate_button.png", icons.medal_tick())
    play_button()
    dock_button("cut_button.png", icons.scissors())
    dock_button("exit_button.png", icons.door())
    dock_button("settings_button.png", icons.gear_icon())
    border()
    left_corner()
    right_corner()
    white_plain()
    shadow()
    emit(PACK, "button_trash.png", 160, 40,
         four_frames(40, 40, lambda st: round_button_frame(40, 40, icons.trash(), st, "grey", icon_scale=0.68)), frames=4)
    page_arrows()
    lenolium()
    gallery_button()
    cursor()
    change_player()
    rotation_icons()
    window_icon()
