#pragma once

// A rectangle of the X screen in pixels (a monitor, a window).
namespace platform {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

}  // namespace platform
