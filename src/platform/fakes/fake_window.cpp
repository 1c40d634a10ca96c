/*
 * Scripted Window for tests. SetMode records the size, opens the window and bumps the generation,
 * unless a failure was armed. Events queued by the Push helpers come out of PollEvent in order,
 * and message boxes are both stored and printed.
 */
#include "platform/fakes/fake_window.h"

#include <cstdio>
#include <cwchar>

namespace platform {

FakeWindow::FakeWindow(int desktopWidth, int desktopHeight)
    : desktopW_(desktopWidth), desktopH_(desktopHeight) {
    // Four fixed sizes plus the desktop size; the last one may repeat a fixed size.
    modes_ = {{640, 480, 60, 32}, {800, 600, 60, 32}, {1024, 768, 60, 32}, {1280, 1024, 60, 32},
              {desktopWidth, desktopHeight, 60, 32}};
}

bool FakeWindow::SetMode(int w, int h, bool fullScreen) {
    ++setModeCount;
    // An armed failure fails only this call: the count still goes up, the flag is cleared and the
    // window state stays as it was.
    if (failSetMode_) {
        failSetMode_ = false;
        return false;
    }
    open_ = true;
    clientW_ = w;
    clientH_ = h;
    full_ = fullScreen;
    ++generation_;
    return true;
}

bool FakeWindow::PointerState(int* x, int* y, unsigned* buttons) const {
    // The pointer cannot be read before the first successful SetMode.
    if (!open_) return false;
    if (x) *x = pointerX;
    if (y) *y = pointerY;
    if (buttons) *buttons = pointerButtons;
    return true;
}

bool FakeWindow::PollEvent(WindowEvent& event) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

void FakeWindow::MessageBox(const std::string& text, const std::string& caption) {
    messageBoxes.push_back(caption + ": " + text);
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

void FakeWindow::PushMouseMove(int x, int y) {
    WindowEvent e;
    e.type = WindowEvent::Type::MouseMove;
    e.x = x;
    e.y = y;
    Push(e);
}

void FakeWindow::PushMouseButton(int button, bool down, int x, int y) {
    WindowEvent e;
    e.type = down ? WindowEvent::Type::MouseDown : WindowEvent::Type::MouseUp;
    e.button = button;
    e.x = x;
    e.y = y;
    Push(e);
}

void FakeWindow::PushKey(int vk, bool down, const wchar_t* text) {
    WindowEvent e;
    e.type = down ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
    e.key = vk;
    if (text) {
        // At most five characters are copied, stopping at a null; the rest of e.text keeps its
        // default value.
        for (int i = 0; i < 5 && text[i]; ++i) e.text[i] = text[i];
    }
    Push(e);
}

void FakeWindow::PushSimple(WindowEvent::Type type) {
    WindowEvent e;
    e.type = type;
    Push(e);
}

}  // namespace platform
