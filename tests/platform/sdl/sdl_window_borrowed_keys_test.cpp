// Letters typed by an auto-type tool through a borrowed key code, on a real
// display with a layout that lacks them, into a window that reads its events
// only every 75 ms (a slow machine's pass): the tool maps the letter to a
// spare code, presses, releases and unmaps it long before the window reads.
#include "platform/window.h"

#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

#include <chrono>
#include <cstdlib>
#include <cwctype>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

// After our headers: Xlib's macros would clash with their names.
#include <X11/Xlib.h>

// The thread sanitizer slows the watcher's thread many times over: it no
// longer reads a press before the tool maps the code anew (40 ms later).
#if defined(__SANITIZE_THREAD__)
#define THREADS_SLOWED 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define THREADS_SLOWED 1
#endif
#endif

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

// The text "xdotool type --delay 80 Bob" (a letter every 80 ms, as the tool
// types on a busy desktop) types into the window, read every passMs.
std::wstring TypedBob(platform::Window& w, int passMs, ChildEnd* end) {
    std::wstring typed;
    auto pass = [&] {
        platform::WindowEvent e;
        while (w.PollEvent(e))
            if (e.type == platform::WindowEvent::Type::KeyDown && e.text[0] != 0) typed += e.text[0];
    };
    *end = RunInChild(
        [](const testsupport::ToParent&) {
            return ExecProgram({"xdotool", "type", "--delay", "80", "Bob"});
        },
        [&](testsupport::ChildBeside& tool) {
            // A pass, then the rest of its time until the next one: while the
            // tool types (at most 20 s), and a few more once it has ended.
            const int passes = 20000 / passMs;
            for (int i = 0; i < passes && !tool.Ended(); ++i) {
                pass();
                tool.Hear(std::chrono::milliseconds(passMs));
            }
            for (int more = 0; more < 4; ++more) {
                platform::SleepMs(static_cast<uint32_t>(passMs));
                pass();
            }
        });
    return typed;
}

// In a Russian layout B, o and b each go through a spare key code. A window
// that reads its events at once gets every letter (as small letters: the
// tool maps B to a code that the server makes a b/B key, and presses no
// Shift); one whose passes take 75 ms gets the same.
TEST(SdlWindowBorrowedKeys, EveryLetterArrivesWhileEachPassTakes75Ms) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
#ifdef THREADS_SLOWED
    GTEST_SKIP() << "threads too slow under the thread sanitizer to keep up with the tool";
#endif
    if (!OnPath("xdotool") || !OnPath("setxkbmap")) GTEST_SKIP() << "no xdotool or setxkbmap";
    const KeyboardLayout russian("ru");
    ASSERT_TRUE(russian.Ok()) << "the Russian layout could not be set";

    auto w = platform::MakeSdlWindow();
    ASSERT_TRUE(w->SetMode(640, 480, false));
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    XSetInputFocus(d, ManagedWindow(), RevertToParent, CurrentTime);
    XSync(d, False);
    XCloseDisplay(d);

    ChildEnd end;
    const std::wstring atOnce = TypedBob(*w, 2, &end);
    ASSERT_EQ(end.exitCode, 0) << end;
    std::wstring small = atOnce;
    for (wchar_t& c : small) c = static_cast<wchar_t>(std::towlower(c));
    ASSERT_EQ(small, L"bob") << "typed into a window that reads at once";
    EXPECT_EQ(TypedBob(*w, 75, &end), atOnce);
    EXPECT_EQ(end.exitCode, 0) << end;
}

}  // namespace
