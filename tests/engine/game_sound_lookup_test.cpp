// The game object on the platform fakes: sounds looked up in the selected
// pack, and damaged or missing packs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data_file_report.h"
#include "engine/engine_globals.h"
#include "engine/file_system.h"
#include "engine/game.h"
#include "game_fixture.h"
#include "engine/sound.h"
#include "platform/fakes/fake_window.h"
#include "platform/fakes/recording_gpu.h"
#include "support/stored_zip.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"
#include "support/wav_maker.h"
#include "support/zip_pack_maker.h"

namespace {

using game_test::GameTest;
using testsupport::CurrentTestFolder;
using testsupport::ReadFile;
using testsupport::WriteFile;

// The game's sound lookup reads from whichever pack and password VUZ::ifile currently names.
TEST_F(GameTest, SoundFromTheSelectedPackIsDecodedAndPlays) {
    VUZ::ST_GAME* g = Make(1920, 1080);
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    VUZ::ST_SS* sounds = g->GetSoundSystem();
    // The test cannot check playback without an open sound system, so it is skipped rather than
    // failed.
    if (!sounds || !sounds->IsOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
    ASSERT_TRUE(testpacks::MakePack("music.pak", {{"click.wav", testsupport::MakeWav(2205, 50), "pw", true},
                                                  {"noise.wav", "not a sound", "pw"}}));
    VUZ::ifile.curPack = "music.pak";
    VUZ::ifile.curPass = "pw";
    // GetSound returns a sound the caller owns, so the unique_ptr frees it at the end of scope.
    std::unique_ptr<VUZ::ST_A> click(g->GetSound("click.wav"));
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(click->Loaded()) << "decoded from the entry's bytes";
    click->setRepeat(true);
    // Render(0) starts the sound. A channel of 0 or above afterwards shows it got one.
    click->Render(0);
    EXPECT_GE(click->Channel(), 0) << "and it plays";
    // The sound is stopped before its owner deletes it.
    click->Stop();
    std::unique_ptr<VUZ::ST_A> noise(g->GetSound("noise.wav"));
    ASSERT_NE(noise, nullptr);
    EXPECT_FALSE(noise->Loaded()) << "an entry that is no sound gives a silent sound";

    // Only the failing lookups below are captured, so the expected trace holds just their
    // messages.
    testing::internal::CaptureStdout();
    VUZ::ifile.curPass = "wrong";
    // A wrong password gives no sound at all, unlike a damaged entry that decodes to silence.
    EXPECT_EQ(g->GetSound("click.wav"), nullptr);
    VUZ::ifile.curPass = "pw";
    EXPECT_EQ(g->GetSound("missing.wav"), nullptr);
    // The encryption header catches a wrong password in all but about one case in 256; then the
    // read itself fails on the CRC and traces "ReadError" first.
    std::string traced = testing::internal::GetCapturedStdout();
    // 10 is the length of "ReadError\n", so only that leading line is dropped.
    if (traced.starts_with("ReadError\n")) traced.erase(0, 10);
    EXPECT_EQ(traced, "\n\n ZIP error read file\nZip not find missing.wav\n\n\n ZIP ERROR FIND FILE\n");
    // The pack globals are cleared so later tests start with no pack selected.
    VUZ::ifile.curPack = nullptr;
    VUZ::ifile.curPass = nullptr;
}

// A pack that cannot give its sounds is named on standard error with what
// that means: once per pack and problem, however many sounds it fails.
TEST_F(GameTest, DamagedSoundPacksAreNamedOncePerProblem) {
    VUZ::ST_GAME* g = Make(1920, 1080);
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    const std::string wav = testsupport::MakeWav(220, 50);
    struct Case {
        const char* what;
        std::function<void()> make;  // makes "music.pak"
        std::vector<const char*> loads;
        std::string told;
    };
    const std::vector<Case> cases = {
        {"missing", [] {}, {"a.wav", "b.wav"},
         "Warning: music.pak cannot be opened (no such file): its sounds are not played.\n"},
        {"entries missing", [&] { testpacks::MakePack("music.pak", {{"a.wav", wav, "pw"}}); },
         {"x.wav", "y.wav"},
         "Warning: music.pak lacks sounds the game names (such as \"x.wav\"): those sounds are not played.\n"},
        {"entries damaged",
         [&] {
             // A stored (uncompressed) entry keeps its bytes verbatim, so find locates them in the
             // file.
             testsupport::WriteStoredZip("music.pak",
                                         std::vector<std::pair<std::string, std::string>>{{"b.wav", "0123456789"}});
             std::string bytes = testsupport::ReadFile("music.pak");
             bytes[bytes.find("0123456789")] = 'X';  // the CRC no longer matches
             testsupport::WriteFile("music.pak", bytes);
         },
         {"b.wav", "b.wav"},
         "Warning: music.pak holds sounds that cannot be read (b.wav: CRC error): those sounds are not played.\n"},
    };
    VUZ::ifile.curPack = "music.pak";
    VUZ::ifile.curPass = "pw";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no pack. remove_all on a missing path does nothing.
        std::filesystem::remove_all("music.pak");
        c.make();
        // Reports are remembered per pack and problem, so they are forgotten here, or a later case
        // would be silenced by an earlier one.
        VUZ::ForgetDataFileReportsForTests();
        testing::internal::CaptureStdout();
        testsupport::StderrCapture stderrCapture;
        // Every load fails in every case. Only the text on standard error differs between them.
        for (const char* name : c.loads) EXPECT_EQ(g->GetSound(name), nullptr);
        const std::string err = stderrCapture.Take();
        // The lookup traces on standard output are discarded. Only standard error is checked.
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(err, c.told);
    }
    VUZ::ifile.curPack = nullptr;
    VUZ::ifile.curPass = nullptr;
}

TEST_F(GameTest, SoundFromAMissingPackIsNullAndTraced) {
    VUZ::ST_GAME* g = Make(1920, 1080);
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    // The path names no file, so opening the pack itself fails, before any entry lookup.
    VUZ::ifile.curPack = "DATA/nothing";
    VUZ::ifile.curPass = "pw";
    testing::internal::CaptureStdout();
    EXPECT_EQ(g->GetSound("a.ogg"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n\n ZipSound error open sound\n");
    VUZ::ifile.curPack = nullptr;
    VUZ::ifile.curPass = nullptr;
}

}  // namespace
