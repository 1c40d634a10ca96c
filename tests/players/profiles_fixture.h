#pragma once
// Shared set-up for the player-profile tests: a game object on the platform
// fakes (its per-user folder lies in the test's own XDG_DATA_HOME), the
// configured image names pointed at plain images written into the test's
// folder, a small bitmap font, and scripted mouse and keyboard input.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "players/player_profile.h"
#include "players/profile.h"
#include "support/bitmap_font.h"
#include "support/fake_engine.h"
#include "support/image_files.h"
#include "support/saved_values.h"

class JBUTTONMAP4;

namespace VUZ {
class JFONT;
}

namespace profiles_test {

namespace fs = std::filesystem;

// Writes a w x h white PNG into the working directory.
inline void WriteImage(const std::string& name, int w, int h) { testsupport::WritePng(name, w, h); }
// Writes "profiles.fnt" and its page (glyphs 32..126, 10 px wide, `size` high).
inline std::string WriteFont(int size) {
    return testsupport::WriteBitmapFont("profiles.fnt", "profiles_page.png", size);
}

// A record with every byte set from its offset, so that padding and reserved
// bytes are checked too.
GAME::PUZZLE_PLAYER_PROFILE PatternRecord();
std::string RecordBytes(const GAME::PUZZLE_PLAYER_PROFILE& record);

class ProfilesTest : public ::testing::Test {
protected:
    explicit ProfilesTest(testsupport::FakeEngine::Options options = {});
    ~ProfilesTest() override;

    void SetUp() override;
    void TearDown() override;

    testsupport::FakeEngine engine;
    std::unique_ptr<VUZ::JFONT> font;

    // The game object's per-user folder (ends with '/').
    fs::path GameFolder() const;
    fs::path LastPlayerFile() const { return GameFolder() / "LC.pzl"; }
    fs::path SettingsFile(const std::string& player) const { return GameFolder() / player / "set.bin"; }
    std::string Read(const fs::path& file) const;
    void Write(const fs::path& file, const std::string& bytes) const;
    // Writes a player's "set.bin" in the on-disk form.
    void WriteSettings(const std::string& player, const GAME::PUZZLE_PLAYER_PROFILE& record) const;
    GAME::PUZZLE_PLAYER_PROFILE ReadSettings(const std::string& player) const;
    // The player folders, sorted.
    std::vector<std::string> Players() const;

    // Input.
    void MoveTo(int x, int y) { engine.MouseMove(x, y); }
    void EndFrame() { engine.AgeInput(); }
    // Runs update(), once with the left button pressed over (x, y) and once
    // released; the sum of both results.
    template <class F>
    int ClickAt(int x, int y, F update) {
        MoveTo(x, y);
        engine.MouseButton(1, true);
        int r = update();
        EndFrame();
        engine.MouseButton(1, false);
        r += update();
        EndFrame();
        return r;
    }
    template <class F>
    int ClickOn(const JBUTTONMAP4& button, F update);
    // One key pressed in its own pass and released; the result of the press.
    template <class F>
    int Key(int vk, const wchar_t* text, F update) {
        engine.Key(vk, true, text);
        const int r = update();
        EndFrame();
        engine.Key(vk, false);
        update();
        EndFrame();
        return r;
    }

    // Running mode of the game object, as a video-mode change leaves it.
    void SetRunningMode(int w, int h, bool full);

private:
    testsupport::SavedValues savedTexts_;
};

// The profile as the game makes it, in the game object's folders.
class ProfileTest : public ProfilesTest {
protected:
    using ProfilesTest::ProfilesTest;
    std::unique_ptr<GAME::PROFILE> Make() { return std::make_unique<GAME::PROFILE>(font.get()); }
    std::string GameXml() const { return Read(GameFolder() / "game.xml"); }
};

int ButtonX(const JBUTTONMAP4& button);
int ButtonY(const JBUTTONMAP4& button);

template <class F>
int ProfilesTest::ClickOn(const JBUTTONMAP4& button, F update) {
    return ClickAt(ButtonX(button), ButtonY(button), update);
}

}  // namespace profiles_test
