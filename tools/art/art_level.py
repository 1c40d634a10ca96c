"""Level pack: score panel, tool dock, tool buttons and the little picture
frame's buttons."""
import icons
from svgkit import (emit, screw, four_frames, round_button_frame, rect_button_frame, icon_at, fmt,
                    INK_SOFT, WOOD_DARK, WOOD_DEEP, SHADOW, GOLD)

PACK = "level"


def score_panel():
    w, h = 320, 64
    edge = "M4,0 H316 V38 C316,48 310,54 300,54 H20 C10,54 4,48 4,38 Z"
    inner = "M14,0 H306 V34 C306,41 302,45 295,45 H25 C18,45 14,41 14,34 Z"
    body = (f'<path d="{edge}" transform="translate(0,5)" fill="{SHADOW}" opacity="0.45" filter="url(#blur3)"/>'
            f'<path d="{edge}" fill="url(#wood)" stroke="{WOOD_DEEP}" stroke-width="1.5"/>'
            f'<path d="{inner}" fill="url(#paperV)" stroke="{WOOD_DARK}" stroke-width="1"/>'
            f'<path d="M24,40 H296" stroke="{INK_SOFT}" stroke-width="1" stroke-dasharray="4 4" opacity="0.5"/>'
            f'<circle cx="9" cy="46" r="0"/>')
    emit(PACK, "score_panel.png", w, h, body)


def play_panel():
    w, h = 800, 104
    # The top 5 rows are never shown; the tray starts below them. Drawn
    # centred at 0.97 of the screen height, the image's last 36 rows lie
    # under the screen's bottom edge and frame, so the tray ends at row 68.
    tray = "M40,14 H760 C780,14 792,26 792,46 V68 H8 V46 C8,26 20,14 40,14 Z"
    body = (f'<path d="{tray}" transform="translate(0,-4)" fill="{SHADOW}" opacity="0.4" filter="url(#blur4)"/>'
            f'<path d="{tray}" fill="url(#trayWood)" stroke="{WOOD_DEEP}" stroke-width="1.5"/>'
            f'<path d="M44,24 H756 C770,24 782,34 782,48 V68 H18 V48 C18,34 30,24 44,24 Z" fill="none" stroke="#FFF3D8" stroke-width="2" opacity="0.6"/>'
            f'<path d="M44,16 H756" stroke="#FFFFFF" stroke-width="2" opacity="0.5"/>'
            # divider in the wider gap before the options and exit buttons
            f'<path d="M{fmt(400 + 148.75)},28 V62" stroke="{WOOD_DARK}" stroke-width="2" opacity="0.6"/>'
            f'<path d="M{fmt(400 + 150.75)},28 V62" stroke="#FFF3D8" stroke-width="1.5" opacity="0.6"/>')
    for y in (40, 52, 62):
        body += (f'<path d="M30,{y} C200,{y - 3} 330,{y + 3} 500,{y} S690,{y - 2} 770,{y + 1}" fill="none" '
                 f'stroke="{WOOD_DARK}" stroke-width="1" opacity="0.22"/>')
    body += screw(32, 52) + screw(768, 52)
    defs = ('<linearGradient id="trayWood" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#F3D9AA"/>'
            '<stop offset="0.6" stop-color="#DDAE6E"/><stop offset="1" stop-color="#C08A52"/></linearGradient>')
    emit(PACK, "PlayPanel.png", w, h, body, defs=defs)


def tool(name, icon, last):
    # The panel stands at 0.97 of the screen height with its buttons on its
    # centre line, 24 px above the bottom at 768. A disc in the upper
    # part of the 88-px frame (centre 14.5 px above the frame's, 55 px across)
    # ends above the 8-px screen frame; a full-frame disc was cut by the edge.
    def frame(st):
        disc = round_button_frame(64, 64, icon, st, last)
        return f'<g transform="translate(12,-2.5)">{disc}</g>'
    emit(PACK, name, 352, 88, four_frames(88, 88, frame), frames=4)


def small(name, content, last):
    emit(PACK, name, 112, 28,
         four_frames(28, 28, lambda st: rect_button_frame(28, 28, icon_at(content, 14, 13.5, 20), st, last, r=7, margin=2)),
         frames=4)


def make():
    score_panel()
    play_panel()
    tool("button_image.png", icons.picture_frame(), "on")
    tool("button_ghost.png", icons.ghost_picture(), "on")
    tool("button_magnifier.png", icons.magnifier(), "on")
    tool("button_border.png", icons.border_ring(), "on")
    tool("button_hint.png", icons.bulb(), "on")
    tool("button_sort.png", icons.sort_corners(), "grey")
    tool("settings_button.png", icons.gear_icon(), "grey")
    tool("exit_button.png", icons.door(), "grey")
    for n in (1, 2, 3):
        small(f"x{n}_button.png", icons.x_text(n), "on")
    small("close_button.png", icons.close_x(), "grey")
    _ = GOLD
