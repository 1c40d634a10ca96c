"""GUI pack: dialog windows, buttons, sliders, check boxes, board headers and
the pictures of the questions, settings, credits and help pop-ups."""
import icons
from svgkit import (emit, four_frames, round_button_frame, rect_button_frame, rrect, icon_at, piece_path,
                    gear_path, star_path, fmt, INK, INK_SOFT, PAPER, PAPER_2, WOOD, WOOD_DARK, WOOD_DEEP,
                    WOOD_LIGHT, GOLD, GOLD_LIGHT, GOLD_DARK, RED, RED_DARK, GREEN, SHADOW, DENIM, DENIM_DARK,
                    STITCH)
from textures import noise_filter, tint_matrix, hex_rgb

PACK = "gui"
PIECE_COLOURS = ["#E3A56C", "#9CC7E8", "#F2CF6A", "#A5CF8C", "#E9A3A3"]


# --- windows --------------------------------------------------------------

def window(name, w, h):
    m = 8
    x, y, ww, hh = m, m - 2, w - 2 * m, h - 2 * m
    frame = 12
    body = (rrect(x, y + 4, ww, hh, 20, f'fill="{SHADOW}" opacity="0.5" filter="url(#blur4)"') +
            rrect(x, y, ww, hh, 20, f'fill="url(#winWood)" stroke="{WOOD_DEEP}" stroke-width="1.5"') +
            rrect(x + 3, y + 3, ww - 6, hh - 6, 17, 'fill="none" stroke="#FFF1D2" stroke-width="1.5" opacity="0.6"') +
            rrect(x + frame, y + frame, ww - 2 * frame, hh - 2 * frame, 10,
                  f'fill="url(#winPaper)" stroke="{WOOD_DARK}" stroke-width="1.2"') +
            rrect(x + frame + 7, y + frame + 7, ww - 2 * frame - 14, hh - 2 * frame - 14, 6,
                  f'fill="none" stroke="{GOLD}" stroke-width="1.2" opacity="0.55"'))
    # small corner flourishes on the inner line
    for cx, cy, sx, sy in ((x + frame + 7, y + frame + 7, 1, 1), (x + ww - frame - 7, y + frame + 7, -1, 1),
                           (x + frame + 7, y + hh - frame - 7, 1, -1), (x + ww - frame - 7, y + hh - frame - 7, -1, -1)):
        body += (f'<path d="M{cx},{cy + 18 * sy} Q{cx},{cy} {cx + 18 * sx},{cy}" fill="none" stroke="{GOLD}" stroke-width="2.5" opacity="0.7"/>'
                 f'<circle cx="{cx + 5 * sx}" cy="{cy + 5 * sy}" r="2.2" fill="{GOLD}" opacity="0.8"/>')
    defs = (f'<linearGradient id="winWood" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#EBC98F"/>'
            f'<stop offset="1" stop-color="#C99557"/></linearGradient>'
            f'<radialGradient id="winPaper" cx="0.5" cy="0.4" r="0.75"><stop offset="0" stop-color="#FFFCF2"/>'
            f'<stop offset="0.8" stop-color="#FAF2DF"/><stop offset="1" stop-color="#F1E4C4"/></radialGradient>')
    emit(PACK, name, w, h, body, defs=defs)


def play_area():
    w = h = 256
    flt = noise_filter("area", w, h, 0.03125, 0.03125, 3, 21, tint_matrix(hex_rgb("#FBF8F0"), (0.035, 0.035, 0.035)))
    flt2 = noise_filter("fleck", w, h, 0.25, 0.25, 1, 4, "0 0 0 0 0.55  0 0 0 0 0.48  0 0 0 0 0.36  1.4 0 0 0 -0.9")
    body = f'<rect width="{w}" height="{h}" filter="url(#area)"/><rect width="{w}" height="{h}" filter="url(#fleck)" opacity="0.25"/>'
    emit(PACK, "window_standart_2_2.png", w, h, body, defs=flt + flt2, tiled="xy")


# --- buttons, sliders, check boxes ------------------------------------------

def buttons():
    # 40-px discs: on the set-up strip OK and Cancel stand 75 px below the
    # strip's centre line (the strip is a third of the 630-px window), so at
    # 768 the disc ends at 758, clear of the 8-px screen frame.
    emit(PACK, "button_ok.png", 160, 40,
         four_frames(40, 40, lambda st: round_button_frame(40, 40, icons.check(), st, "grey", icon_scale=0.62)), frames=4)
    emit(PACK, "button_cancel.png", 160, 40,
         four_frames(40, 40, lambda st: round_button_frame(40, 40, icons.cross(), st, "grey", icon_scale=0.55)), frames=4)
    emit(PACK, "button_flat.png", 720, 48,
         four_frames(180, 48, lambda st: rect_button_frame(180, 48, "", st, "grey", r=14)), frames=4)
    emit(PACK, "slider_right.png", 128, 32,
         four_frames(32, 32, lambda st: round_button_frame(32, 32, icons.plus(), st, "grey", icon_scale=0.62)), frames=4)
    emit(PACK, "slider_left.png", 128, 32,
         four_frames(32, 32, lambda st: round_button_frame(32, 32, icons.minus(), st, "grey", icon_scale=0.62)), frames=4)


def slider():
    # Frames 32 wide and 24 high, everything centred on y = 12. The height
    # sets the set-up strip's rows: each slider's label stands 1.5 heights
    # (36 px) above its track, so a 20-px label ends 6 px above the knob.
    groove = f'fill="url(#groove)" stroke="{WOOD_DEEP}" stroke-width="1"'
    # start cap: groove from a rounded end at the centre to the right edge
    cap_start = (f'<rect x="12" y="8" width="24" height="8" rx="4" {groove}/>'
                 f'<circle cx="16" cy="12" r="6" fill="url(#wood)" stroke="{WOOD_DEEP}" stroke-width="1"/>')
    track = f'<rect x="-2" y="8" width="36" height="8" {groove}/>'
    cap_end = (f'<rect x="-4" y="8" width="24" height="8" rx="4" {groove}/>'
               f'<circle cx="16" cy="12" r="6" fill="url(#wood)" stroke="{WOOD_DEEP}" stroke-width="1"/>')
    # A 20-px knob within the 24-px frame.
    knob = (f'<circle cx="16" cy="12.8" r="9.6" fill="{SHADOW}" opacity="0.4" filter="url(#blur1)"/>'
            f'<circle cx="16" cy="12" r="10" fill="url(#gold)" stroke="{WOOD_DEEP}" stroke-width="1.2"/>'
            f'<circle cx="16" cy="12" r="6.5" fill="url(#face)" stroke="{GOLD_DARK}" stroke-width="1"/>'
            f'<circle cx="16" cy="12" r="2.4" fill="{INK}"/>')
    parts = []
    for i, content in enumerate((cap_start, track, cap_end, knob)):
        parts.append(f'<svg x="{i * 32}" y="0" width="32" height="24" viewBox="0 0 32 24" overflow="hidden">{content}</svg>')
    defs = ('<linearGradient id="groove" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7A5030"/>'
            '<stop offset="0.5" stop-color="#A87A4E"/><stop offset="1" stop-color="#E0C08E"/></linearGradient>')
    emit(PACK, "slider_3.png", 128, 24, "".join(parts), defs=defs)


def checkbox(name, motif=""):
    box = (rrect(4, 5.5, 24, 24, 6, f'fill="{SHADOW}" opacity="0.35" filter="url(#blur1)"') +
           rrect(4, 4, 24, 24, 6, f'fill="url(#wood)" stroke="{WOOD_DEEP}" stroke-width="1"') +
           rrect(7, 7, 18, 18, 4, f'fill="url(#face)" stroke="{WOOD_DARK}" stroke-width="0.8"') + motif)
    tick = icon_at(icons.check(), 16, 14, 26)
    body = box + f'<g transform="translate(32,0)">{tick}</g>'
    emit(PACK, name, 64, 32, body, frames=2)


# --- board headers and rows -------------------------------------------------

def ribbon_banner(w, h, text_cx, ornament=None, light_top=False, face=None):
    """A cream banner with folded ribbon ends; light where the header text lies.
    face: (top, height) of the cream face when it must sit off the centre."""
    mid = h / 2
    body_h = h * 0.62
    top = mid - body_h / 2 - (h * 0.08 if light_top else 0)
    if face:
        top, body_h = face
    tails = (f'<path d="M4,{fmt(top + 10)} H60 V{fmt(top + body_h + 10)} H4 L20,{fmt(top + body_h / 2 + 10)} Z" fill="{RED}" stroke="{RED_DARK}" stroke-width="1.2"/>'
             f'<path d="M{w - 4},{fmt(top + 10)} H{w - 60} V{fmt(top + body_h + 10)} H{w - 4} L{w - 20},{fmt(top + body_h / 2 + 10)} Z" fill="{RED}" stroke="{RED_DARK}" stroke-width="1.2"/>')
    main = (rrect(30, top + 4, w - 60, body_h, 8, f'fill="{SHADOW}" opacity="0.4" filter="url(#blur2)"') +
            rrect(30, top, w - 60, body_h, 8, f'fill="url(#bannerFace)" stroke="{WOOD_DARK}" stroke-width="1.5"') +
            f'<path d="M40,{fmt(top + 5)} H{w - 40}" stroke="{GOLD}" stroke-width="1.5" opacity="0.7"/>'
            f'<path d="M40,{fmt(top + body_h - 5)} H{w - 40}" stroke="{GOLD}" stroke-width="1.5" opacity="0.7"/>')
    body = tails + main
    if ornament:
        body += ornament
    defs = (f'<linearGradient id="bannerFace" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFCF2"/>'
            f'<stop offset="1" stop-color="{PAPER_2}"/></linearGradient>')
    return body, defs


def headers():
    # leader board: the picture stands 55 px right of the window's centre and
    # the header text is centred on the window 10 px above the picture's
    # centre, so the 440-px ribbon lies 110 px left of a 550-px image's right
    # end, its face centred 10 px above the middle; the cup sits at the
    # ribbon's right end, clear of the text.
    w, h, rw = 550, 90, 440
    orn = icon_at(icons.cup(), rw - 78, h / 2 - 10, 58)
    body, defs = ribbon_banner(rw, h, rw / 2, orn, face=(7, 56))
    emit(PACK, "liderboard_fon.png", w, h, body, defs=defs)
    # player dialog header
    w, h = 360, 70
    body, defs = ribbon_banner(w, h, w / 2)
    emit(PACK, "players_fon.png", w, h, body, defs=defs)
    # trophy board header: the text is drawn 25 px above the picture's
    # centre, so the cream face sits in the upper half; laurels at both ends
    w, h = 420, 100
    body, defs = ribbon_banner(w, h, w / 2, face=(4, 44))
    for x, flip in ((70, 1), (w - 70, -1)):
        body += f'<g transform="translate({x},50) scale({flip},1)">{laurel()}</g>'
    emit(PACK, "trofi_fon.png", w, h, body, defs=defs)


def laurel():
    leaves = []
    for i in range(6):
        y = -i * 7
        leaves.append(f'<ellipse cx="{-6 - i * 2}" cy="{y}" rx="7" ry="3.2" transform="rotate(-35 {-6 - i * 2} {y})" fill="{GREEN}" stroke="#2F5A26" stroke-width="0.8"/>')
        leaves.append(f'<ellipse cx="{6 - i * 2}" cy="{y - 3}" rx="7" ry="3.2" transform="rotate(30 {6 - i * 2} {y - 3})" fill="#7DB36B" stroke="#2F5A26" stroke-width="0.8"/>')
    return f'<path d="M0,6 Q-8,-18 -12,-40" fill="none" stroke="#2F5A26" stroke-width="2"/>' + "".join(leaves)


def leader_rows():
    w, h = 600, 50
    cells = [(4, 72), (82, 276), (364, 232)]  # rank, name, score around x 40, 222, 490
    body = rrect(2, 3, w - 4, h - 6, 12, 'fill="#FFFDF6" fill-opacity="0.78" stroke="#C9A571" stroke-width="1.5"')
    for x, cw in cells:
        body += rrect(x + 4, 8, cw - 8, h - 16, 8, 'fill="#FFFFFF" fill-opacity="0.55" stroke="#E2CDA6" stroke-width="1"')
    emit(PACK, "liderboard_tablica.png", w, h, body)
    w, h = 620, 60
    body = (rrect(4, 4, w - 8, h - 8, 16, f'fill="{GOLD_LIGHT}" opacity="0.8" filter="url(#blur3)"') +
            rrect(6, 6, w - 12, h - 12, 14, 'fill="url(#gold)" opacity="0.75"') +
            rrect(6, 6, w - 12, h - 12, 14, f'fill="none" stroke="{GOLD_DARK}" stroke-width="1.5"'))
    for x in (22, w - 22):
        body += f'<path d="{star_path(x, h / 2, 9, 4)}" fill="#FFF6CF" stroke="{GOLD_DARK}" stroke-width="1"/>'
    emit(PACK, "under_table.png", w, h, body)


def list_parts():
    emit(PACK, "players_stroke.png", 360, 40,
         rrect(3, 3, 354, 34, 10, f'fill="{GOLD_LIGHT}" fill-opacity="0.55" stroke="{GOLD}" stroke-width="2"') +
         rrect(6, 5, 348, 12, 6, 'fill="#FFFFFF" opacity="0.35"'))
    # lined notebook paper; row centres at 35 + 40 i, so lines at 55 + 40 i
    w = h = 390
    body = f'<rect width="{w}" height="{h}" fill="#FFFCF3"/>'
    for i in range(9):
        body += f'<path d="M0,{55 + 40 * i + 0.5} H{w}" stroke="#B9CBE3" stroke-width="1.2"/>'
    body += f'<path d="M72.5,0 V{h}" stroke="#E6A29A" stroke-width="1.5"/>'
    body += f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" fill="none" stroke="#D9C9A6" stroke-width="1"/>'
    emit(PACK, "Names_back.jpg", w, h, body)
    # text field
    emit(PACK, "edit_name_box.png", 400, 51,
         rrect(1, 1, 398, 49, 6, f'fill="#FFFFFF" stroke="{WOOD_DARK}" stroke-width="2"') +
         f'<path d="M4,4 H396" stroke="#D8CBB0" stroke-width="3" opacity="0.7"/>')


# --- pictures -------------------------------------------------------------

def violin():
    body = (f'<g transform="translate(30,37) rotate(18)">'
            f'<ellipse cx="0" cy="32" rx="16" ry="3" fill="{SHADOW}" opacity="0.3" filter="url(#blur1)"/>'
            f'<rect x="-3" y="-34" width="6" height="30" rx="1.5" fill="#3A2418"/>'
            f'<path d="M0,-34 C-6,-34 -6,-27 -2,-27" fill="none" stroke="#3A2418" stroke-width="3"/>'
            f'<path d="M0,-8 C-14,-8 -17,2 -11,9 C-17,13 -19,28 0,31 C19,28 17,13 11,9 C17,2 14,-8 0,-8 Z" '
            f'fill="url(#violinWood)" stroke="{WOOD_DEEP}" stroke-width="1.5"/>'
            f'<path d="M-6,6 C-9,10 -9,15 -6,18 M6,6 C9,10 9,15 6,18" fill="none" stroke="#3A2418" stroke-width="1.6"/>'
            f'<rect x="-4" y="20" width="8" height="5" rx="1" fill="#3A2418"/>'
            f'<path d="M-1.5,-34 V22 M1.5,-34 V22" stroke="#F6E9C8" stroke-width="0.6"/>'
            f'<path d="M-8,-2 C-12,4 -12,8 -9,10" fill="none" stroke="#FFFFFF" stroke-width="1.5" opacity="0.4"/>'
            f'</g>'
            f'<path d="M6,66 L50,8" stroke="#7A4A26" stroke-width="2.4" stroke-linecap="round"/>'
            f'<path d="M8,65 L50,10" stroke="#F6E9C8" stroke-width="0.9"/>')
    defs = ('<linearGradient id="violinWood" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#E8943F"/>'
            '<stop offset="1" stop-color="#9C4A1C"/></linearGradient>')
    emit(PACK, "violin.png", 56, 72, body, defs=defs)


def gear_picture():
    body = (f'<path d="{gear_path(28, 30, 25, 19, 10, 8)}" fill="{SHADOW}" opacity="0.35" filter="url(#blur1)"/>'
            f'<path d="{gear_path(28, 28, 25, 19, 10, 8)}" fill="url(#steel)" fill-rule="evenodd" stroke="{INK}" stroke-width="2"/>'
            f'<circle cx="28" cy="28" r="13" fill="none" stroke="#FFFFFF" stroke-width="1.5" opacity="0.5"/>')
    defs = ('<linearGradient id="steel" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#E5EAF2"/>'
            '<stop offset="1" stop-color="#8C97AE"/></linearGradient>')
    emit(PACK, "gear.png", 56, 56, body, defs=defs)


def fortepiano():
    keys = "".join(f'<rect x="{10 + i * 6.5}" y="34" width="6.5" height="20" fill="#FFFFFF" stroke="#3A2418" stroke-width="0.8"/>' for i in range(7))
    blacks = "".join(f'<rect x="{10 + i * 6.5 + 4.3}" y="34" width="4" height="12" fill="#1E1612"/>' for i in (0, 1, 3, 4, 5))
    body = (f'<ellipse cx="32" cy="60" rx="28" ry="3" fill="{SHADOW}" opacity="0.35" filter="url(#blur1)"/>'
            f'<path d="M6,10 H58 V56 H6 Z" fill="url(#piano)" stroke="{WOOD_DEEP}" stroke-width="1.5"/>'
            f'<rect x="8" y="30" width="48" height="26" fill="#2A1810"/>' + keys + blacks +
            f'<rect x="18" y="15" width="28" height="11" fill="{PAPER}" stroke="{WOOD_DEEP}" stroke-width="1"/>'
            f'<path d="M22,21 H42 M22,18 H42 M22,24 H42" stroke="{INK_SOFT}" stroke-width="0.6"/>'
            f'<circle cx="27" cy="21" r="1.6" fill="{INK}"/><circle cx="35" cy="19" r="1.6" fill="{INK}"/>'
            f'<path d="M6,10 H58 V14 H6 Z" fill="#FFFFFF" opacity="0.25"/>')
    defs = ('<linearGradient id="piano" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8A4E2C"/>'
            '<stop offset="1" stop-color="#5A2F18"/></linearGradient>')
    emit(PACK, "fortepiano.png", 64, 64, body, defs=defs)


def score_emblem():
    body = (f'<path d="M22,4 L34,44 H46 L58,4 Z" fill="{RED}" stroke="{RED_DARK}" stroke-width="1.5"/>'
            f'<path d="M40,4 V40" stroke="#FFFFFF" stroke-width="3" opacity="0.35"/>'
            f'<circle cx="40" cy="66" r="28" fill="{SHADOW}" opacity="0.35" filter="url(#blur2)"/>'
            f'<circle cx="40" cy="64" r="28" fill="url(#gold)" stroke="{GOLD_DARK}" stroke-width="2"/>'
            f'<circle cx="40" cy="64" r="21" fill="none" stroke="#FFF6CF" stroke-width="1.5" opacity="0.8"/>'
            + icon_at(f'<path d="{piece_path(22, 22, 56, (1, 1, -1, -1))}" fill="{PAPER}" stroke="{INK}" stroke-width="5"/>', 40, 64, 34))
    emit(PACK, "score_fon.png", 80, 100, body)


def monitor():
    w, h = 240, 180
    body = (f'<ellipse cx="120" cy="168" rx="70" ry="7" fill="{SHADOW}" opacity="0.35" filter="url(#blur3)"/>'
            f'<path d="M98,136 L92,164 H148 L142,136 Z" fill="#B9C3D6" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="78" y="160" width="84" height="8" rx="3" fill="#9AA6BE" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="14" y="8" width="212" height="134" rx="10" fill="#3D4C6E" stroke="{INK}" stroke-width="2.5"/>'
            f'<rect x="24" y="18" width="192" height="112" rx="3" fill="#FFFFFF"/>'
            + icons.landscape(24, 18, 192, 112) +
            f'<rect x="24" y="18" width="192" height="112" rx="3" fill="none" stroke="#1E2C4C" stroke-width="1.5"/>'
            f'<path d="M34,26 L206,26 L206,122 L34,122 Z" fill="none" stroke="#FFFFFF" stroke-width="2.5" stroke-dasharray="10 6" opacity="0.85"/>'
            f'<path d="M40,32 L56,32 M40,32 L40,48 M200,116 L184,116 M200,116 L200,100" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'
            f'<circle cx="120" cy="136" r="2.5" fill="#9CC7E8"/>')
    emit(PACK, "select_fon.png", w, h, body)


def exit_picture():
    # The question's text starts right at the picture's right edge: the door
    # and its arrow keep a 16-px margin there.
    body = ('<g transform="translate(-12,0)">'
            f'<ellipse cx="70" cy="130" rx="52" ry="6" fill="{SHADOW}" opacity="0.35" filter="url(#blur3)"/>'
            f'<rect x="30" y="12" width="70" height="118" rx="4" fill="#3A2418" stroke="{WOOD_DEEP}" stroke-width="2"/>'
            f'<rect x="34" y="16" width="62" height="114" fill="#FFF3C8"/>'
            f'<path d="M34,16 L74,26 L74,138 L34,130 Z" fill="url(#doorWood)" stroke="{WOOD_DEEP}" stroke-width="2"/>'
            f'<rect x="42" y="36" width="24" height="34" rx="2" fill="none" stroke="{WOOD_DEEP}" stroke-width="1.5" opacity="0.6"/>'
            f'<rect x="42" y="80" width="24" height="38" rx="2" fill="none" stroke="{WOOD_DEEP}" stroke-width="1.5" opacity="0.6"/>'
            f'<circle cx="68" cy="78" r="3.5" fill="{GOLD}" stroke="{WOOD_DEEP}" stroke-width="1"/>'
            f'<path d="M88,74 H128 M116,62 L130,74 L116,86" fill="none" stroke="{INK}" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M88,74 H128 M116,62 L130,74 L116,86" fill="none" stroke="{RED}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
            '</g>')
    defs = ('<linearGradient id="doorWood" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#D9A461"/>'
            '<stop offset="1" stop-color="#A8703A"/></linearGradient>')
    emit(PACK, "ExitQ.png", 140, 140, body, defs=defs)


def save_picture():
    # an album with a bookmark ribbon and a check: "keep my place"
    body = (f'<ellipse cx="70" cy="128" rx="56" ry="7" fill="{SHADOW}" opacity="0.35" filter="url(#blur3)"/>'
            f'<rect x="18" y="20" width="100" height="104" rx="6" fill="url(#leather)" stroke="#4A1B12" stroke-width="2"/>'
            f'<rect x="24" y="16" width="96" height="102" rx="4" fill="{PAPER}" stroke="#B79C6C" stroke-width="1.5"/>'
            f'<path d="M28,24 H114 M28,28 H114" stroke="#E2D3B0" stroke-width="1"/>'
            f'<rect x="36" y="36" width="70" height="52" fill="#FFFFFF" stroke="#D8CBB0" stroke-width="1"/>'
            + icons.landscape(40, 40, 62, 44) +
            f'<path d="M84,6 H102 V70 L93,60 L84,70 Z" fill="{RED}" stroke="{RED_DARK}" stroke-width="1.5"/>'
            f'<circle cx="100" cy="100" r="20" fill="url(#gold)" stroke="{GOLD_DARK}" stroke-width="2"/>'
            f'<path d="M90,100 L97,107 L110,92" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>')
    emit(PACK, "window_save_fon.png", 140, 140, body)


def rotation_label():
    w, h = 160, 64
    # The set-up strip writes its rotation text at 0.86 of this height above
    # the label's bottom, left of the label: 64 px put it on the distortion
    # label's row, above the distortion slider's plus button. The upper-left
    # stays empty; a curved arrow runs from the text's end down to the box.
    arc = "M104,12 C126,10 146,20 148,42"
    body = (f'<path d="{arc}" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="{arc}" fill="none" stroke="{GOLD}" stroke-width="3.5" stroke-linecap="round"/>'
            f'<path d="M139,42 L157,42 L148,60 Z" fill="{GOLD}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
    emit(PACK, "rotation_text.png", w, h, body)


def win_table():
    w, h = 480, 260
    body = (rrect(8, 10, w - 16, h - 16, 18, f'fill="{SHADOW}" opacity="0.35" filter="url(#blur3)"') +
            rrect(8, 6, w - 16, h - 16, 18, f'fill="url(#winWood2)" stroke="{WOOD_DEEP}" stroke-width="1.5"') +
            # the captions "Пазлы" and "Очки" are drawn 20 px below the top,
            # on the wood; the counts sit in the two cards under them
            rrect(30, 36, 160, 88, 12, f'fill="url(#paperV)" stroke="{WOOD_DARK}" stroke-width="1.2"') +
            rrect(290, 36, 160, 88, 12, f'fill="url(#paperV)" stroke="{WOOD_DARK}" stroke-width="1.2"') +
            rrect(30, 136, 420, 108, 12, f'fill="url(#paperV)" stroke="{WOOD_DARK}" stroke-width="1.2"') +
            f'<path d="M120,212 H360" stroke="{GOLD}" stroke-width="1.2" opacity="0.6"/>')
    defs = ('<linearGradient id="winWood2" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#EBC98F"/>'
            '<stop offset="1" stop-color="#C99557"/></linearGradient>')
    emit(PACK, "complit_tablica.png", w, h, body, defs=defs)


def zoom_picture():
    emit(PACK, "zoom.png", 64, 64,
         f'<g transform="translate(1,2)" opacity="0.3" filter="url(#blur1)">{icon_at(icons.magnifier(), 32, 32, 60)}</g>'
         + icon_at(icons.magnifier(), 32, 32, 60))


def credits_picture():
    w, h = 300, 420
    body = (f'<ellipse cx="150" cy="404" rx="120" ry="10" fill="{SHADOW}" opacity="0.35" filter="url(#blur4)"/>'
            # easel legs
            f'<path d="M150,40 L70,400 M150,40 L230,400 M150,40 L150,380" stroke="{WOOD_DARK}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M150,40 L70,400 M150,40 L230,400" stroke="{WOOD}" stroke-width="5" stroke-linecap="round"/>'
            f'<rect x="40" y="292" width="220" height="12" rx="4" fill="url(#wood)" stroke="{WOOD_DEEP}" stroke-width="1.5"/>'
            # framed puzzle picture
            f'<rect x="34" y="60" width="232" height="232" rx="6" fill="{SHADOW}" opacity="0.4" filter="url(#blur3)"/>'
            f'<rect x="30" y="52" width="240" height="240" rx="6" fill="url(#wood)" stroke="{WOOD_DEEP}" stroke-width="2"/>'
            f'<rect x="44" y="66" width="212" height="212" fill="#FFFFFF"/>')
    # picture made of pieces, one missing and floating
    pic = (f'<rect x="46" y="68" width="208" height="208" fill="#9CC7E8"/>'
           f'<circle cx="200" cy="110" r="22" fill="{GOLD_LIGHT}"/>'
           f'<path d="M46,220 L110,150 L160,200 L200,165 L254,215 V276 H46 Z" fill="#6FA05A"/>'
           f'<path d="M46,250 Q150,210 254,256 V276 H46 Z" fill="#4C8044"/>')
    grid = []
    for i in range(1, 4):
        grid.append(f'<path d="M{46 + i * 52},68 V276 M46,{68 + i * 52} H254" stroke="#FFFFFF" stroke-width="1.2" opacity="0.55"/>')
    hole = f'<path d="{piece_path(150, 120, 52, (1, -1, 1, -1))}" fill="#EFE6D0" stroke="{INK_SOFT}" stroke-width="1.5" stroke-dasharray="4 3"/>'
    body += pic + "".join(grid) + hole
    body += (f'<g transform="translate(180,330) rotate(-18)">'
             f'<clipPath id="loose"><path d="{piece_path(-26, -26, 52, (1, -1, 1, -1))}"/></clipPath>'
             f'<path d="{piece_path(-26, -26, 52, (1, -1, 1, -1))}" fill="{SHADOW}" opacity="0.35" transform="translate(4,6)" filter="url(#blur2)"/>'
             f'<path d="{piece_path(-26, -26, 52, (1, -1, 1, -1))}" fill="#9CC7E8" stroke="{INK}" stroke-width="2"/>'
             f'<path d="M-40,14 L-2,-6 L40,10 V40 H-40 Z" fill="#6FA05A" clip-path="url(#loose)"/>'
             f'<path d="{piece_path(-26, -26, 52, (1, -1, 1, -1))}" fill="none" stroke="{INK}" stroke-width="2"/>'
             f'</g>')
    # a few sparkles
    for x, y, r in ((60, 30, 9), (250, 330, 7), (40, 330, 6)):
        body += f'<path d="{star_path(x, y, r, r * 0.35, 4, -90)}" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="0.8"/>'
    emit(PACK, "avtor_fon.png", w, h, body)


def mouse(highlight_right):
    """A computer mouse with one button lit, in a 160x160 picture."""
    left = GOLD if not highlight_right else "#F4F0E6"
    right = GOLD if highlight_right else "#F4F0E6"
    return (f'<ellipse cx="80" cy="150" rx="44" ry="6" fill="{SHADOW}" opacity="0.3" filter="url(#blur3)"/>'
            f'<path d="M80,30 C60,8 40,10 46,2" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="M44,62 C44,36 58,28 80,28 C102,28 116,36 116,62 V104 C116,130 100,146 80,146 C60,146 44,130 44,104 Z" fill="#F4F0E6" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M44,62 C44,36 58,28 78,28 V74 H44 Z" fill="{left}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M116,62 C116,36 102,28 82,28 V74 H116 Z" fill="{right}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            f'<rect x="75" y="38" width="10" height="20" rx="5" fill="#B9C3D6" stroke="{INK}" stroke-width="2"/>'
            f'<path d="M52,88 C52,110 58,128 72,136" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.7"/>')


def faq_pictures():
    # right button + turning arrow
    rot = (f'<g transform="translate(100,4) scale(0.56)">{icons.rotate_arrow(fill=GOLD)}</g>')
    piece = f'<path d="{piece_path(16, 104, 36, (1, -1, 0, 1))}" fill="#9CC7E8" stroke="{INK}" stroke-width="2.5" transform="rotate(-20 34 122)"/>'
    emit(PACK, "windows_FAQ_fon2.png", 160, 160, f'<g transform="translate(8,4) scale(0.92)">{mouse(True)}</g>' + rot + piece)
    # left button + drag arrow with a piece
    drag = (f'<path d="M18,108 C20,86 30,76 44,70" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M18,108 C20,86 30,76 44,70" fill="none" stroke="{GOLD}" stroke-width="3.5" stroke-linecap="round"/>'
            f'<path d="M36,62 L52,66 L42,80 Z" fill="{GOLD}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
    piece2 = f'<path d="{piece_path(6, 112, 34, (1, 1, 0, 0))}" fill="#F2CF6A" stroke="{INK}" stroke-width="2.5"/>'
    emit(PACK, "windows_FAQ_fon3.png", 160, 160, f'<g transform="translate(22,4) scale(0.92)">{mouse(False)}</g>' + drag + piece2)
    # pocket in the top-left screen corner with pieces dropping in
    body = (rrect(4, 4, 152, 152, 10, f'fill="#FBF8F0" stroke="{WOOD_DARK}" stroke-width="2"') +
            f'<path d="M4,14 Q4,4 14,4 H104 V66 Q104,84 86,84 H4 Z" fill="{DENIM}" stroke="{DENIM_DARK}" stroke-width="2"/>'
            f'<path d="M4,74 H84 Q94,74 94,64 V4" fill="none" stroke="{STITCH}" stroke-width="2" stroke-dasharray="5 3"/>'
            f'<path d="M4,60 H74 Q80,60 80,54 V4" fill="none" stroke="{STITCH}" stroke-width="1.5" stroke-dasharray="5 3" opacity="0.8"/>'
            f'<path d="{piece_path(18, 16, 26, (0, 1, -1, 0))}" fill="#E3A56C" stroke="{INK}" stroke-width="1.5"/>'
            f'<path d="{piece_path(48, 20, 24, (-1, 0, 1, 1))}" fill="#A5CF8C" stroke="{INK}" stroke-width="1.5"/>'
            f'<g transform="rotate(-15 120 118)"><path d="{piece_path(104, 102, 32, (1, -1, 1, 1))}" fill="#9CC7E8" stroke="{INK}" stroke-width="2"/></g>'
            f'<path d="M108,100 C100,92 96,88 92,84" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M108,100 C100,92 96,88 92,84" fill="none" stroke="{GOLD}" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="M84,76 L100,80 L88,92 Z" fill="{GOLD}" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>'
            f'<g transform="translate(124,116)"><path d="M1,1 L1,24 L7,18.5 L11.5,28.5 L15.5,26.8 L11.2,17 L19,17 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="1.8" stroke-linejoin="round"/></g>')
    emit(PACK, "windows_FAQ_fon1.png", 160, 160, body)


def make():
    window("window_standart.png", 780, 630)
    window("window_mini.png", 720, 320)
    play_area()
    buttons()
    slider()
    checkbox("checkbox_button.png")
    rot_motif = f'<g opacity="0.35">{icon_at(icons.rotate_arrow(fill=INK_SOFT, outline=INK_SOFT), 16, 16, 14)}</g>'
    checkbox("check_rotate.png", rot_motif)
    headers()
    leader_rows()
    list_parts()
    violin()
    gear_picture()
    fortepiano()
    score_emblem()
    monitor()
    exit_picture()
    save_picture()
    rotation_label()
    win_table()
    zoom_picture()
    credits_picture()
    faq_pictures()
