#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The game's one top-level window and its message pump, as the operating
// system gives them. The SDL implementation opens an OpenGL window; the fake
// one plays back scripted events for tests.
namespace platform {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refresh = 60;      // Hz
    int bitsPerPixel = 32; // 32: 8-bit colour channels without alpha
};

// One message from the window system, already turned into the game's terms.
struct WindowEvent {
    enum class Type {
        None,
        Close,        // the user closes the window
        Deactivate,   // the window lost the input focus to another program
        Activate,     // the window got the input focus back
        KillFocus,    // keyboard focus lost without deactivation
        SetFocus,     // keyboard focus back
        KeyDown,      // key: virtual-key code; text: what it typed
        KeyUp,
        MouseMove,    // x, y: window pixels
        MouseDown,    // button: 1 left, 2 right, 3 middle; x, y window pixels
        MouseUp,
        DoubleClick,  // left double click (never produced by the SDL window)
        MouseLeave,   // the pointer left the window
        MouseEnter,   // the pointer came back into the window
    };
    Type type = Type::None;
    int key = 0;
    wchar_t text[6] = {0, 0, 0, 0, 0, 0};
    int button = 0;
    int x = 0;
    int y = 0;
};

// A file of the game folder the window could not use, in the words of the
// game's data-file reports: "<file> <problem> (<detail>)".
struct UnusableFile {
    std::string file;
    std::string problem;
    std::string detail;  // may be empty
};

class Window {
public:
    virtual ~Window() = default;

    // The window's icon file when it is there but could not be used, known
    // once the window is first made; nothing otherwise.
    virtual std::optional<UnusableFile> UnusableIcon() const { return std::nullopt; }

    // The primary display's size as it was before the game changed anything.
    virtual int DesktopWidth() const = 0;
    virtual int DesktopHeight() const = 0;
    // The display modes the adapter offers, in the system's order.
    virtual std::vector<DisplayMode> ListModes() const = 0;

    // Creates the window (or sets a new size or form on it). Windowed: a
    // captioned window with a w x h client area, centred on the desktop.
    // Full screen: the same window, w x h without its frame, over the
    // desktop; the display mode is never changed. The GPU context, and what
    // it holds, stays where the window system keeps it (the SDL window's
    // does across sizes and forms); where a new one is made,
    // ContextGeneration() changes. False when no window could be made.
    virtual bool SetMode(int w, int h, bool fullScreen) = 0;
    virtual bool IsOpen() const = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    virtual bool IsFullScreen() const = 0;
    // Counts the GPU contexts SetMode made: a change means every GPU object
    // is gone; a mode set that kept the context leaves the count as it was.
    virtual unsigned ContextGeneration() const = 0;

    virtual void SetTitle(const std::string& utf8) = 0;
    virtual void SetClassName(const std::string& name) = 0;
    virtual void ShowCursor(bool show) = 0;
    virtual void Iconify() = 0;

    // The pointer relative to the client area's top-left corner and the
    // buttons held (kLeftButton, kRightButton), as the window system has them
    // now. False when there is no window.
    static constexpr unsigned kLeftButton = 1, kRightButton = 2;
    virtual bool PointerState(int* x, int* y, unsigned* buttons) const = 0;
    // Moves the pointer to a position of the client area.
    virtual void WarpPointer(int x, int y) = 0;

    // Removes the next pending message; false when there is none.
    virtual bool PollEvent(WindowEvent& event) = 0;
    // Shows the finished back buffer.
    virtual void SwapBuffers() = 0;
    // Whether presents are held to the display's refresh period where the
    // driver does not do it (on by default). A benchmark of the cost of a
    // frame turns it off; a window that never holds presents ignores it.
    virtual void SetPresentPacing(bool) {}
    // A message box with an OK button (standard error on Linux).
    virtual void MessageBox(const std::string& text, const std::string& caption) = 0;
};

// The SDL 1.2 window. Made once per process.
std::unique_ptr<Window> MakeSdlWindow();

}  // namespace platform
