// The window's icon comes from "icon.png" in the game folder (the working
// directory) and reaches the window system as the window's own icon.
#include "platform/window.h"

#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <vector>

#include "platform/image.h"

namespace {

struct ManagedWindow {
    Display* display = nullptr;
    unsigned long id = 0;
};

ManagedWindow GameWindow() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0) return {};
    return {info.info.x11.display, info.info.x11.wmwindow};
}

// Whether the window carries an icon in the old form (a pixmap in the
// window manager hints).
bool HasIconPixmap(const ManagedWindow& w) {
    bool has = false;
    if (XWMHints* hints = XGetWMHints(w.display, w.id)) {
        has = (hints->flags & IconPixmapHint) != 0;
        XFree(hints);
    }
    return has;
}

// The icon in today's form: width, height and the pixels; empty when none.
std::vector<unsigned long> NetIcon(const ManagedWindow& w) {
    std::vector<unsigned long> out;
    const Atom atom = XInternAtom(w.display, "_NET_WM_ICON", True);
    if (atom == None) return out;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(w.display, w.id, atom, 0, 1 << 16, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const unsigned long* words = reinterpret_cast<const unsigned long*>(data);
        out.assign(words, words + count);
    }
    if (data) XFree(data);
    return out;
}

TEST(SdlWindowIcon, IconFileInTheGameFolderBecomesTheWindowIcon) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    platform::Image icon;
    icon.width = icon.height = 32;
    icon.pixels.assign(32 * 32, 0xFFC08040u);
    ASSERT_TRUE(platform::SaveImageFile("icon.png", icon));

    auto w = platform::MakeSdlWindow();
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    const ManagedWindow win = GameWindow();
    ASSERT_NE(win.id, 0u);
    EXPECT_TRUE(HasIconPixmap(win));
    const std::vector<unsigned long> net = NetIcon(win);
    ASSERT_EQ(net.size(), 2u + 32u * 32u);
    EXPECT_EQ(net[0], 32u);
    EXPECT_EQ(net[1], 32u);
    EXPECT_EQ(net[2] & 0xFFFFFFFFu, 0xFFC08040u);  // longs arrive sign-extended
}

TEST(SdlWindowIcon, NoIconFileLeavesTheWindowWithout) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto w = platform::MakeSdlWindow();
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    const ManagedWindow win = GameWindow();
    ASSERT_NE(win.id, 0u);
    EXPECT_FALSE(HasIconPixmap(win));
    EXPECT_TRUE(NetIcon(win).empty());
}

}  // namespace
