// Sounds of the game data that are there but give nothing to play are named
// on standard error once, like the other damaged data files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/data_file_report.h"
#include "engine/file_system.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "engine/sound_report.h"
#include "platform/fakes/fake_window.h"
#include "platform/fakes/recording_gpu.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"
#include "support/wav_maker.h"
#include "support/zip_pack_maker.h"

namespace {

using testing::MatchesRegex;

class SoundReport : public ::testing::Test {
protected:
    void SetUp() override {
        VUZ::SetPlatform(std::make_unique<platform::FakeWindow>(1920, 1080),
                         std::make_unique<platform::RecordingGpu>());
        game = VUZ::GetGame();
        testing::internal::CaptureStdout();
        const int started = game->Init("Co", "Puzzles");
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(started, 0);
        VUZ::ST_SS* sounds = game->GetSoundSystem();
        if (!sounds || !sounds->IsOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
        VUZ::ForgetDataFileReportsForTests();
    }
    void TearDown() override {
        VUZ::ifile.curPack = nullptr;
        VUZ::ifile.curPass = nullptr;
        VUZ::DestroyGameForTests();
    }
    // Loads each sound through the game, keeps none, and returns what
    // standard error was told.
    std::string Load(const std::vector<const char*>& names) {
        testing::internal::CaptureStdout();
        testsupport::StderrCapture stderrCapture;
        for (const char* name : names) delete game->GetSound(name);
        const std::string err = stderrCapture.Take();
        testing::internal::GetCapturedStdout();
        return err;
    }
    VUZ::ST_GAME* game = nullptr;
};

// Entries of the selected pack that are no sound: one line for the pack,
// naming the first of them; a good entry says nothing.
TEST_F(SoundReport, UndecodableEntriesNameThePackOnce) {
    ASSERT_TRUE(testpacks::MakePack("music.pak", {{"click.wav", testsupport::MakeWav(2205, 50), "pw"},
                                                  {"noise.wav", "not a sound", "pw"},
                                                  {"hiss.ogg", "OggS but not really", "pw"}}));
    VUZ::ifile.curPack = "music.pak";
    VUZ::ifile.curPass = "pw";
    EXPECT_EQ(Load({"click.wav"}), "");
    EXPECT_THAT(Load({"noise.wav", "hiss.ogg", "noise.wav", "click.wav"}),
                MatchesRegex("Warning: music\\.pak holds sounds that cannot be decoded \\(noise\\.wav: [^\n]+\\): "
                             "those sounds are not played\\.\n"));
}

// A loose sound file (no pack selected) is named itself: one that is no
// sound, and one that cannot be read.
TEST_F(SoundReport, LooseFilesAreNamedThemselves) {
    testsupport::WriteFile("good.wav", testsupport::MakeWav(2205, 50));
    testsupport::WriteFile("noise.ogg", "not a sound at all");
    std::filesystem::create_directory("folder.wav");
    EXPECT_EQ(Load({"good.wav"}), "");
    EXPECT_THAT(Load({"noise.ogg", "noise.ogg"}),
                MatchesRegex("Warning: noise\\.ogg cannot be decoded( \\([^\n]+\\))?: this sound is not played\\.\n"));
    EXPECT_EQ(Load({"missing.ogg", "folder.wav"}),
              "Warning: missing.ogg cannot be read (no such file): this sound is not played.\n"
              "Warning: folder.wav cannot be read (it is a folder): this sound is not played.\n");
}

// Nothing to say without a sound (the device is closed) or without a name.
TEST(SoundReportAlone, NothingToTellWithoutASilentSound) {
    testing::internal::CaptureStdout();
    testsupport::StderrCapture stderrCapture;
    EXPECT_EQ(VUZ::ToldIfSilent(nullptr, "music.pak", "a.wav"), nullptr);
    const std::string err = stderrCapture.Take();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(err, "");
}

}  // namespace
