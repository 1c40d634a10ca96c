#pragma once

// A rectangle of the X screen in pixels (a monitor, a window).
namespace platform {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The top-left corner of a w x h window centred on an area, as SDL centres
// one on the whole screen: (area size - window size) / 2, rounded down. A
// window larger than the area has its corner at the area's, so that its
// caption stays on that monitor.
inline void CentredCorner(const ScreenRect& area, int w, int h, int* x, int* y) {
    *x = area.x + (area.width > w ? (area.width - w) / 2 : 0);
    *y = area.y + (area.height > h ? (area.height - h) / 2 : 0);
}

}  // namespace platform
