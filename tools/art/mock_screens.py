#!/usr/bin/env python3
"""Composes rendered art into rough 1024x768 screen mock-ups to judge how
the pieces look together (not part of the build).
  python3 tools/art/mock_screens.py <staging dir> <out dir>
writes menu.svg/play.svg there; render them with rsvg-convert."""
import base64
import os
import sys

ST = os.path.abspath(sys.argv[1])
OUT = sys.argv[2]
W, H = 1024, 768


_cache = {}


def data_uri(pack, name):
    key = (pack, name)
    if key not in _cache:
        with open(os.path.join(ST, pack, name), "rb") as f:
            kind = "jpeg" if name.endswith(".jpg") else "png"
            _cache[key] = f"data:image/{kind};base64," + base64.b64encode(f.read()).decode()
    return _cache[key]


def img(pack, name, x, y, w, h, extra=""):
    return f'<image href="{data_uri(pack, name)}" x="{x}" y="{y}" width="{w}" height="{h}" preserveAspectRatio="none" {extra}/>'


def frame(pack, name, fw, fh, state, cx, cy, total=4, scale=1.0):
    w, h = fw * scale, fh * scale
    return (f'<svg x="{cx - w / 2}" y="{cy - h / 2}" width="{w}" height="{h}" viewBox="{state * fw} 0 {fw} {fh}" preserveAspectRatio="none">'
            f'{img(pack, name, 0, 0, fw * total, fh)}</svg>')


def tiled(pack, name, tw, th, x, y, w, h, pid):
    return (f'<pattern id="{pid}" patternUnits="userSpaceOnUse" x="{x}" y="{y}" width="{tw}" height="{th}">'
            f'{img(pack, name, 0, 0, tw, th)}</pattern><rect x="{x}" y="{y}" width="{w}" height="{h}" fill="url(#{pid})"/>')


def book():
    out = []
    cols = [40, 128, 40, 128, 40]
    rows = [40, 128, 48]
    top, bottom = 115, 652
    heights = [rows[0], bottom - top - rows[0] - rows[2], rows[2]]
    ys = [top, top + rows[0], bottom - rows[2]]
    # left page: columns 1..3 (3 hidden), right page: columns 3..5
    left_x = 103
    right_x = 490
    spans = [(left_x, 40), (left_x + 40, 350), (None, 40), (right_x + 40, 350), (right_x + 350 + 40, 40)]
    spans[2] = (right_x, 40)
    n = 0
    for c in range(5):
        x, w = spans[c]
        for r in range(3):
            n += 1
            out.append(tiled("book", f"{c + 1}-{r + 1}.png", cols[c], rows[r], x, ys[r], w, heights[r], f"b{n}"))
    return "".join(out)


def menu():
    parts = [tiled("menu", "lenolium.jpg", 256, 256, 0, 0, W, H, "desk")]
    parts.append(img("menu", "left_corner.png", 0, H - 300, 260, 300))
    parts.append(img("menu", "right_corner.png", W - 220, H - 220, 220, 220))
    parts.append(book())
    # tabs
    for i in range(5):
        parts.append(frame("menu", "gallery_button.png", 150, 52, 3 if i == 1 else 0, 139, 115 + 100 + i * 52))
    parts.append(frame("menu", "gallery_button.png", 150, 52, 0, 139, 652 - 100))
    # thumbnails on cards
    for i in range(4):
        for j in range(2):
            cx, cy = 285 + i * 170 + (60 if i >= 2 else 0), 240 + j * 190
            parts.append(img("menu", "white_plain.png", cx - 62, cy - 48, 123, 96))
            parts.append(f'<rect x="{cx - 52}" y="{cy - 38}" width="103" height="77" fill="#7FA7C9"/>')
    parts.append(frame("menu", "button_left.png", 48, 40, 0, 325, 599))
    parts.append(frame("menu", "button_right.png", 48, 40, 0, 667, 599))
    parts.append(img("menu", "up_panel.png", W / 2 - 390, 0, 780, 76))
    parts.append(f'<text x="{W / 2}" y="40" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="24" fill="#2E4577">Welcome, Player !</text>')
    parts.append(img("menu", "change_player.png", W / 2 + 360 - 100, 38 + 50 - 27, 200, 54))
    parts.append(f'<text x="{W / 2 + 360 - 43}" y="{38 + 50 + 16 + 6}" font-family="DejaVu Sans" font-size="15" fill="#2E4577">Change player</text>')
    parts.append(img("menu", "menu_panel.png", W / 2 - 380, H - 110, 760, 110))
    names = {-3.2: "trophy_button.png", -2.2: "top_button.png", -1.2: "compleate_button.png", 0: "play_button.png",
             1.2: "cut_button.png", 2.2: "settings_button.png", 3.2: "exit_button.png"}
    for k, name in names.items():
        fw, fh = (120, 110) if k == 0 else (88, 88)
        parts.append(frame("menu", name, fw, fh, 1 if k == 1.2 else 0, W / 2 + k * 96, H - 55))
    # border band
    parts.append(f'<svg x="0" y="0" width="16" height="{H}" viewBox="0 0 16 8" preserveAspectRatio="none">{img("menu", "Border.png", 0, 0, 32, 8)}</svg>')
    parts.append(f'<svg x="{W - 16}" y="0" width="16" height="{H}" viewBox="0 0 16 8" preserveAspectRatio="none">{img("menu", "Border.png", 0, 0, 32, 8)}</svg>')
    parts.append(f'<g transform="translate(0,16) rotate(-90)"><svg x="0" y="0" width="16" height="{W}" viewBox="0 0 16 8" preserveAspectRatio="none">{img("menu", "Border.png", 0, 0, 32, 8)}</svg></g>')
    parts.append(f'<g transform="translate(0,{H}) rotate(-90)"><svg x="0" y="0" width="16" height="{W}" viewBox="0 0 16 8" preserveAspectRatio="none">{img("menu", "Border.png", 0, 0, 32, 8)}</svg></g>')
    parts.append(img("menu", "Cursor.png", 600, 400, 32, 32))
    return parts


def play():
    parts = [tiled("menu", "lenolium.jpg", 256, 256, 0, 0, W, H, "desk")]
    parts.append(tiled("gui", "window_standart_2_2.png", 256, 256, 50, 50, W - 100, H - 100, "area"))
    parts.append(f'<rect x="292" y="194" width="440" height="330" fill="#7FA7C9" opacity="0.35"/>')
    parts.append(img("level", "score_panel.png", W / 2 - 160, 0, 320, 64))
    parts.append(f'<text x="{W / 2}" y="34" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="22" fill="#2E4577">score: 120</text>')
    parts.append(f'<svg x="{W / 2 - 400}" y="{744 - 52}" width="800" height="104" viewBox="0 5 800 99" preserveAspectRatio="none">{img("level", "PlayPanel.png", 0, 0, 800, 104)}</svg>')
    tools = [("button_image.png", -340, 3), ("button_ghost.png", -255, 0), ("button_magnifier.png", -170, 0),
             ("button_border.png", -85, 0), ("button_hint.png", 0, 0), ("button_sort.png", 85, 0),
             ("settings_button.png", 212.5, 0), ("exit_button.png", 306, 1)]
    for name, off, st in tools:
        parts.append(frame("level", name, 88, 88, st, W / 2 + off, 744, scale=0.7 if st != 1 else 1.2))
    # pocket, open
    parts.append(img("menu", "QSadow.png", 0, 0, 634, 480))
    parts.append(tiled("pocket", "pocket1-1.png", 128, 128, 0, 0, 558, 404, "pf"))
    parts.append(tiled("pocket", "pocket2-1.png", 56, 64, 558, 0, 56, 404, "pr"))
    parts.append(tiled("pocket", "pocket1-2.png", 64, 56, 0, 404, 558, 56, "pb"))
    parts.append(img("pocket", "pocket2-2.png", 558, 404, 56, 56))
    parts.append(frame("pocket", "button_pocket.png", 64, 64, 3, 32, 32))
    parts.append(img("menu", "Cursor.png", 700, 300, 32, 32))
    return parts


def dialog():
    parts = [tiled("menu", "lenolium.jpg", 256, 256, 0, 0, W, H, "desk")]
    parts.append(f'<rect width="{W}" height="{H}" fill="#000010" opacity="0.6"/>')
    wx, wy = W / 2, H / 2
    parts.append(img("gui", "window_standart.png", wx - 390, wy - 310, 780, 620))
    parts.append(img("gui", "liderboard_fon.png", wx + 55 - 220, wy - 0.35 * 620 - 45, 440, 90))
    parts.append(f'<text x="{wx}" y="{wy - 0.35 * 620 - 10 + 10}" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="26" fill="#2E4577">Best</text>')
    by = wy - 0.35 * 620
    for k in range(5):
        y = by + 100 + k * 55
        if k < 3:
            parts.append(img("gui", "under_table.png", wx - 310, y - 30, 620, 60))
        parts.append(img("gui", "liderboard_tablica.png", wx - 300, y - 25, 600, 50))
        parts.append(f'<text x="{wx - 260}" y="{y + 7}" text-anchor="middle" font-family="DejaVu Sans" font-size="18" fill="#2E4577">{k + 1}</text>')
        parts.append(f'<text x="{wx - 78}" y="{y + 7}" text-anchor="middle" font-family="DejaVu Sans" font-size="18" fill="#2E4577">Player {k + 1}</text>')
        parts.append(f'<text x="{wx + 190}" y="{y + 7}" text-anchor="middle" font-family="DejaVu Sans" font-size="18" fill="#2E4577">{(5 - k) * 1234}</text>')
    parts.append(frame("gui", "button_ok.png", 44, 44, 0, wx, wy + 310 - 14))
    # set-up strip at the bottom
    return parts


def setup():
    parts = [tiled("menu", "lenolium.jpg", 256, 256, 0, 0, W, H, "desk")]
    sh = int(0.333 * 620)
    yc = H - sh / 2
    # picture on its white card
    parts.append(img("menu", "white_plain.png", W / 2 - 352, 40, 705, 545))
    parts.append(f'<rect x="{W / 2 - 320}" y="72" width="640" height="480" fill="#7FA7C9"/>')
    parts.append(f'<svg x="{W / 2 - 390}" y="{H - sh}" width="780" height="{sh}" viewBox="0 0 780 {sh}" preserveAspectRatio="none">'
                 f'{img("gui", "window_standart.png", 0, 0, 780, 620)}</svg>')
    sw = 780
    L = 0.45 * sw
    for k, y in enumerate((yc - 50, yc + 10)):
        x0 = W / 2 - sw / 2 + 60
        parts.append(f'<svg x="{x0 - 16}" y="{y - 16}" width="32" height="32" viewBox="0 0 32 32">{img("gui", "slider_3.png", 0, 0, 128, 32)}</svg>')
        parts.append(f'<svg x="{x0 + 16}" y="{y - 16}" width="{L - 32}" height="32" viewBox="32 0 32 32" preserveAspectRatio="none">{img("gui", "slider_3.png", 0, 0, 128, 32)}</svg>')
        parts.append(f'<svg x="{x0 + L - 16}" y="{y - 16}" width="32" height="32" viewBox="64 0 32 32">{img("gui", "slider_3.png", 0, 0, 128, 32)}</svg>')
        parts.append(f'<svg x="{x0 + 80}" y="{y - 16}" width="32" height="32" viewBox="96 0 32 32">{img("gui", "slider_3.png", 0, 0, 128, 32)}</svg>')
        parts.append(frame("gui", "slider_left.png", 32, 32, 0, x0 - 4, y))
        parts.append(frame("gui", "slider_right.png", 32, 32, 0, x0 + L + 8, y))
    bx, by = W / 2 + sw / 8 + 30, yc + 17
    parts.append(f'<svg x="{bx - 16}" y="{by - 16}" width="32" height="32" viewBox="0 0 32 32">{img("gui", "check_rotate.png", 0, 0, 64, 32)}</svg>')
    parts.append(f'<svg x="{bx - 16}" y="{by - 16}" width="32" height="32" viewBox="32 0 32 32">{img("gui", "check_rotate.png", 0, 0, 64, 32)}</svg>')
    parts.append(img("gui", "rotation_text.png", bx - 160, by - 23 - 40, 160, 40))
    parts.append(f'<text x="{bx - 179}" y="{by - 23 - 34 + 6}" font-family="DejaVu Sans" font-size="16" fill="#2E4577">Rotation: yes</text>')
    parts.append(frame("gui", "button_ok.png", 44, 44, 0, W / 2 + 250, yc + 75 - 28 + 28))
    parts.append(frame("gui", "button_cancel.png", 44, 44, 0, W / 2 + 306, yc + 75))
    return parts


def loading():
    parts = [tiled("menu", "lenolium.jpg", 256, 256, 0, 0, W, H, "desk")]
    parts.append(img("loading", "loadwin.png", W / 2 - 240, H / 2 - 160, 480, 320))
    parts.append(f'<text x="{W / 2 - 10}" y="{H / 2 + 140}" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="26" fill="#FFFFFF">42%</text>')
    return parts


def mini():
    parts = [tiled("menu", "lenolium.jpg", 256, 256, 0, 0, W, H, "desk")]
    parts.append(img("gui", "window_mini.png", W / 2 - 360, H / 2 - 160, 720, 320))
    parts.append(img("gui", "windows_FAQ_fon1.png", W / 2 - 180 - 80, H / 2 - 80, 160, 160))
    for i, line in enumerate(("Drop a piece on the pocket", "button to keep it for later.", "Open the pocket to take", "it out again.")):
        parts.append(f'<text x="{W / 2 - 90}" y="{H / 2 - 40 + i * 26}" font-family="DejaVu Sans" font-size="18" fill="#2E4577">{line}</text>')
    parts.append(frame("gui", "button_ok.png", 44, 44, 0, W / 2, H / 2 + 0.45 * 320))
    parts.append(img("trofei", "trofi_master2.png", 60, 60, 96, 96))
    parts.append(img("trofei", "trofi_master2.png", 170, 60, 96, 96, 'opacity="0.2"'))
    return parts


def trophies():
    parts = [tiled("menu", "lenolium.jpg", 256, 256, 0, 0, W, H, "desk")]
    parts.append(f'<rect width="{W}" height="{H}" fill="#000010" opacity="0.6"/>')
    cx, cy = W / 2, H / 2
    parts.append(img("gui", "window_standart.png", cx - 390, cy - 310, 780, 620))
    parts.append(img("gui", "trofi_fon.png", cx - 210, cy - 230 - 50, 420, 100))
    parts.append(f'<text x="{cx}" y="{cy - 255 + 10}" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="26" fill="#2E4577">Trophies</text>')
    kinds = ["trofi_sobiratel3.png", "trofi_master1.png", "trofi_terpenie2.png", "trofi_meditaciya1.png",
             "trofi_nepostoyanstvo4.png", "trofi_mudrec6.png", "trofi_povelitel.png"]
    pos = [(cx - 3 * 48 - 30, cy - 100), (cx - 58, cy - 100), (cx + 58, cy - 100), (cx + 3 * 48 + 30, cy - 100),
           (cx - 106, cy + 100), (cx, cy + 100), (cx + 106, cy + 100)]
    for i, (k, (x, y)) in enumerate(zip(kinds, pos)):
        parts.append(img("trofei", k, x - 48, y - 48, 96, 96, 'opacity="0.2"' if i in (1, 6) else ""))
    parts.append(img("gui", "zoom.png", cx - 80 - 32, cy + 310 - 60 - 32, 64, 64))
    parts.append(frame("gui", "button_ok.png", 44, 44, 0, cx, cy + 310 - 14))
    return parts


def win():
    parts = [tiled("menu", "lenolium.jpg", 256, 256, 0, 0, W, H, "desk")]
    parts.append(tiled("gui", "window_standart_2_2.png", 256, 256, 50, 50, W - 100, H - 100, "area"))
    parts.append(f'<rect width="{W}" height="{H}" fill="#000010" opacity="0.6"/>')
    X, Y = W / 2, H / 2
    parts.append(img("gui", "window_standart.png", X - 390, Y - 310, 780, 620))
    hx, hy = X, Y - 620 / 3
    parts.append(img("gui", "complit_tablica.png", hx - 240, hy, 480, 260))
    def t(x, y, s, size=26, b=True):
        weight = 'font-weight="bold"' if b else ""
        return (f'<text x="{x}" y="{y + size * 0.35}" text-anchor="middle" font-family="DejaVu Sans" {weight} '
                f'font-size="{size}" fill="#2E4577">{s}</text>')
    parts.append(t(X, hy - 35, "Congratulations!"))
    parts.append(t(hx - 130, hy + 20, "Pieces", 18, False))
    parts.append(t(hx + 130, hy + 20, "Score", 18, False))
    parts.append(t(hx - 140, hy + 85, "48x"))
    parts.append(img("menu", "complit_rotation.png", hx - 110, hy + 90 - 16, 32, 32))
    parts.append(t(hx + 130, hy + 85, "1250"))
    parts.append(t(hx, hy + 175, "12:34"))
    parts.append(t(hx, hy + 230, "Time", 18, False))
    for i, k in enumerate(("trofi_sobiratel2.png", "trofi_terpenie1.png", "trofi_mudrec1.png")):
        parts.append(img("trofei", k, X - 95 + i * 95 - 48, Y + 105 + 60, 96, 96))
    parts.append(frame("gui", "button_ok.png", 44, 44, 0, X, Y + 310 - 14))
    return parts


def write(name, parts):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{W}" height="{H}">'
                + "".join(parts) + "</svg>")


for name, fn in (("menu.svg", menu), ("play.svg", play), ("dialog.svg", dialog), ("setup.svg", setup),
                 ("loading.svg", loading), ("mini.svg", mini), ("trophies.svg", trophies), ("win.svg", win)):
    try:
        write(name, fn())
    except FileNotFoundError as e:
        print(f"{name}: skipped, {e.filename} missing")
