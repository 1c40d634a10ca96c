"""Seamless textures made with stitched fractal noise (the noise is periodic
over the filter region, so the tile repeats without a seam)."""
from svgkit import fmt


def noise_filter(fid, w, h, freq_x, freq_y, octaves, seed, matrix):
    """A filter that fills (0,0)-(w,h) with stitched noise mapped through a
    colour matrix (4x5 values)."""
    return (f'<filter id="{fid}" x="0" y="0" width="{w}" height="{h}" filterUnits="userSpaceOnUse" '
            f'primitiveUnits="userSpaceOnUse" color-interpolation-filters="sRGB">'
            f'<feTurbulence type="fractalNoise" baseFrequency="{fmt(freq_x)} {fmt(freq_y)}" numOctaves="{octaves}" '
            f'stitchTiles="stitch" seed="{seed}"/>'
            f'<feColorMatrix type="matrix" values="{matrix}"/></filter>')


def tint_matrix(base, amount, alpha=1.0):
    """Maps noise red channel n (0..1, around 0.5) to base + amount*(n-0.5)
    per channel; base and amount are (r, g, b) in 0..1."""
    rows = []
    for c in range(3):
        rows.append(f"{fmt(amount[c])} 0 0 0 {fmt(base[c] - amount[c] * 0.5)}")
    rows.append(f"0 0 0 0 {fmt(alpha)}")
    return "  ".join(rows)


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def paper_tile(fid, w, h, color, strength=0.05, seed=7, freq=0.06):
    base = hex_rgb(color)
    amt = (strength, strength, strength * 1.1)
    flt = noise_filter(fid, w, h, freq, freq, 3, seed, tint_matrix(base, amt))
    return flt, f'<rect width="{w}" height="{h}" filter="url(#{fid})"/>'
