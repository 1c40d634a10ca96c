// Keys typed by an auto-type tool into the real window, on a real display:
// the window's own record of what the X server sent against what SDL hands
// on. The rules that hang on timing (a tool mapping a borrowed key code anew
// before the game reads it, the watcher's thread reading late) are tested on
// models in key_stroke_record_test and key_events_read_test.
#include "platform/window.h"

#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

// After our headers: Xlib's macros would clash with their names.
#include <X11/Xlib.h>

namespace {

using testsupport::ChildEnd;
using testsupport::ExecProgram;
using testsupport::RunInChild;

int Run(const std::vector<std::string>& args, const std::filesystem::path& output = {}) {
    testsupport::ChildSetUp setUp;
    setUp.endLimit = std::chrono::seconds(20);
    return RunInChild([&] { return ExecProgram(args, output); }, setUp).exitCode;
}

bool OnPath(const std::string& program) { return Run({"sh", "-c", "command -v " + program + " >/dev/null"}) == 0; }

// The X server's keyboard layout set for the test, and the one it had before
// set again after it.
class KeyboardLayout {
public:
    explicit KeyboardLayout(const std::string& layout) {
        const std::filesystem::path query = testsupport::CurrentTestFolder() / "layout.txt";
        if (Run({"setxkbmap", "-query"}, query) != 0) return;
        std::istringstream lines(testsupport::ReadFile(query));
        std::string line;
        while (std::getline(lines, line)) {
            const size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            const std::string name = line.substr(0, colon);
            const size_t value = line.find_first_not_of(' ', colon + 1);
            if (value == std::string::npos) continue;
            if (name == "rules" || name == "model" || name == "layout" || name == "variant")
                before_.insert(before_.end(), {"-" + name, line.substr(value)});
            else if (name == "options")
                before_.insert(before_.end(), {"-option", line.substr(value)});
        }
        ok_ = !before_.empty() && Run({"setxkbmap", layout}) == 0;
    }
    ~KeyboardLayout() {
        if (before_.empty()) return;
        std::vector<std::string> args{"setxkbmap", "-option", ""};
        args.insert(args.end(), before_.begin(), before_.end());
        EXPECT_EQ(Run(args), 0) << "the layout before the test could not be set again";
    }
    bool Ok() const { return ok_; }

private:
    std::vector<std::string> before_;
    bool ok_ = false;
};

::Window ManagedWindow() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0) return 0;
    return info.info.x11.wmwindow;
}

// Letters, digits and doubled letters, `n` of them.
std::string ToolText(size_t n) {
    const std::string cycle = "aabbcXddeeFGhh1122ijkLLmmn33opqRRsstuVVwwxyZZ4455";
    std::string text;
    while (text.size() < n) text += cycle;
    return text.substr(0, n);
}

// `text` typed by "xdotool type --delay 0" (a tool typing at once: each
// key's release and next press within a millisecond) while the window reads
// nothing, then read by its passes until it has all or 20 s have passed.
std::wstring TypedWhileTheWindowWaits(platform::Window& w, const std::string& text, ChildEnd* end) {
    *end = RunInChild(
        [&](const testsupport::ToParent&) {
            return ExecProgram({"xdotool", "type", "--delay", "0", "--", text});
        },
        [&](testsupport::ChildBeside& tool) {
            while (!tool.Ended() && tool.Hear()) {
            }
        });
    std::wstring typed;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (typed.size() < text.size() && std::chrono::steady_clock::now() < deadline) {
        platform::WindowEvent e;
        while (w.PollEvent(e))
            if (e.type == platform::WindowEvent::Type::KeyDown && e.text[0] != 0) typed += e.text[0];
        platform::SleepMs(20);
    }
    return typed;
}

// What the X server guarantees the window: SDL's connection reads every key
// event in the order sent, each with the server's time, and the watcher's
// connection the same. A tool that types 300 keys at once while the window
// reads nothing (SDL reads them all in one pump, more than its queue holds,
// and drops each doubled letter's release and second press as the key's
// repeat) still has every letter arrive, in order.
TEST(SdlWindowBorrowedKeys, EveryLetterOfAToolTypingAtOnceArrivesInOrder) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    if (!OnPath("xdotool") || !OnPath("setxkbmap")) GTEST_SKIP() << "no xdotool or setxkbmap";
    const KeyboardLayout us("us");
    ASSERT_TRUE(us.Ok()) << "the US layout could not be set";

    auto w = platform::MakeSdlWindow();
    ASSERT_TRUE(w->SetMode(640, 480, false));
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    XSetInputFocus(d, ManagedWindow(), RevertToParent, CurrentTime);
    XSync(d, False);
    XCloseDisplay(d);

    for (const size_t n : {6u, 300u}) {
        const std::string text = ToolText(n);
        ChildEnd end;
        const std::wstring typed = TypedWhileTheWindowWaits(*w, text, &end);
        ASSERT_EQ(end.exitCode, 0) << end;
        EXPECT_EQ(typed, std::wstring(text.begin(), text.end())) << n << " keys";
    }
}

}  // namespace
