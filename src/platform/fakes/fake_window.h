/*
 * A Window double for tests. The test sets its state directly or through public fields, and the
 * game's calls are counted or stored in public fields (title, class name, message boxes, swaps,
 * iconifies, mode sets, cursor). The desktop size and mode list come back as set, while the client
 * size, full-screen flag and generation change only through a successful SetMode. Events come out
 * in the order they were pushed.
 */
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/window.h"

// A window for tests: a configurable desktop and mode list, scripted events,
// and a record of what the game asked of it. No display needed.
namespace platform {

class FakeWindow : public Window {
public:
    FakeWindow(int desktopWidth = 1920, int desktopHeight = 1080);

    // Test side.
    void SetDesktop(int w, int h) { desktopW_ = w; desktopH_ = h; }
    // What UnusableIcon tells.
    std::optional<UnusableFile> iconProblem;
    // Returns whatever the test stored; empty by default.
    std::optional<UnusableFile> UnusableIcon() const override { return iconProblem; }
    void SetModes(std::vector<DisplayMode> modes) { modes_ = std::move(modes); }
    // Where the pointer is (client pixels) and which buttons are held.
    void SetPointer(int x, int y, unsigned buttons) {
        pointerX = x;
        pointerY = y;
        pointerButtons = buttons;
    }
    void Push(const WindowEvent& e) { events_.push_back(e); }
    void PushMouseMove(int x, int y);
    void PushMouseButton(int button, bool down, int x, int y);
    void PushKey(int vk, bool down, const wchar_t* text = nullptr);
    void PushSimple(WindowEvent::Type type);
    // Arms a failure of the next SetMode only.
    void FailNextSetMode() { failSetMode_ = true; }
    // The number of events still queued.
    size_t Pending() const { return events_.size(); }

    std::string title;
    std::string className;
    std::vector<std::string> messageBoxes;  // "caption: text"
    int iconifyCount = 0;
    int swapCount = 0;
    int setModeCount = 0;
    bool cursorShown = true;
    int pointerX = 0, pointerY = 0;
    unsigned pointerButtons = 0;

    // Window.
    int DesktopWidth() const override { return desktopW_; }
    int DesktopHeight() const override { return desktopH_; }
    std::vector<DisplayMode> ListModes() const override { return modes_; }
    bool SetMode(int w, int h, bool fullScreen) override;
    bool IsOpen() const override { return open_; }
    int ClientWidth() const override { return clientW_; }
    int ClientHeight() const override { return clientH_; }
    bool IsFullScreen() const override { return full_; }
    // Goes up by one on each successful SetMode.
    unsigned ContextGeneration() const override { return generation_; }
    void SetTitle(const std::string& utf8) override { title = utf8; }
    void SetClassName(const std::string& name) override { className = name; }
    void ShowCursor(bool show) override { cursorShown = show; }
    void Iconify() override { ++iconifyCount; }
    bool PointerState(int* x, int* y, unsigned* buttons) const override;
    // Moves the stored pointer only; the buttons stay as they are, and no event is queued.
    void WarpPointer(int x, int y) override {
        pointerX = x;
        pointerY = y;
    }
    bool PollEvent(WindowEvent& event) override;
    void SwapBuffers() override { ++swapCount; }
    void MessageBox(const std::string& text, const std::string& caption) override;

private:
    int desktopW_, desktopH_;
    std::vector<DisplayMode> modes_;
    std::deque<WindowEvent> events_;
    bool open_ = false;
    bool full_ = false;
    bool failSetMode_ = false;
    int clientW_ = 0, clientH_ = 0;
    unsigned generation_ = 0;
};

}  // namespace platform
