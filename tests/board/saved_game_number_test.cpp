// Saved games: the file number a game takes, and the saved game a new one
// replaces when every number is taken.
#include <filesystem>
#include <string>

#include "saved_game_fixture.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"

namespace boardtest {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

TEST_F(SavedGameTest, ANewGameTakesTheFirstFreeNumberAndAResumedOneKeepsItsFile) {
    WriteFile(kFolder + "1.pzl", "x");
    WriteFile(kFolder + "3.pzl", "x");
    auto a = CutBoard();
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    EXPECT_GT(ReadFile(kFolder + "2.pzl").size(), 100u);
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    EXPECT_TRUE(fs::exists(kFolder + "4.pzl")) << "a game not resumed takes a new number each time";
    EXPECT_TRUE(a->saveFile.empty());

    auto b = Resume(kFolder + "2.pzl");
    ASSERT_EQ(result, 0);
    b->regSc = 999;
    ASSERT_TRUE(b->SavePuzzleState(kFolder.c_str(), kMode1024));
    EXPECT_FALSE(fs::exists(kFolder + "5.pzl"));
    EXPECT_NE(ReadFile(kFolder + "2.pzl").find("regSc=\"999\""), std::string::npos);
}

TEST_F(SavedGameTest, WhenEveryNumberIsTakenTheLastNumberTakesTheNewGame) {
    struct Case {
        int limit;    // max_save as configured
        int present;  // saved games 1 .. present exist
        int replaced; // the number that takes the new game
    };
    // A limit that leaves no number (0 when config.xml has none, or 1)
    // counts as the default of 150.
    for (const Case& c : {Case{150, 149, 149}, Case{5, 4, 4}, Case{2, 1, 1}, Case{0, 149, 149}, Case{1, 149, 149}}) {
        SCOPED_TRACE(c.limit);
        fs::remove_all(kFolder);
        fs::create_directories(kFolder);
        C_MAX_SAVES = c.limit;
        for (int n = 1; n <= c.present; ++n) WriteFile(kFolder + std::to_string(n) + ".pzl", "x");
        auto a = CutBoard();
        a->regSc = 4242;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
        const std::string trace = testing::internal::GetCapturedStdout();
        const int limit = c.replaced + 1;
        const std::string path = kFolder + std::to_string(c.replaced) + ".pzl";
        EXPECT_NE(trace.find("Saved games 1 to " + std::to_string(c.replaced) + " all exist (max_save " +
                             std::to_string(limit) + "): replacing " + path + "\n"),
                  std::string::npos)
            << trace;
        EXPECT_NE(ReadFile(path).find("regSc=\"4242\""), std::string::npos);
        for (int n = 1; n < c.replaced; ++n) EXPECT_EQ(ReadFile(kFolder + std::to_string(n) + ".pzl"), "x") << n;
        int files = 0;
        for (const auto& e : fs::directory_iterator(kFolder)) files += e.path().extension() == ".pzl";
        EXPECT_EQ(files, c.present) << "no number at or above the limit";
        EXPECT_TRUE(a->saveFile.empty()) << "the game is not bound to the number it took";
    }
}

// The saved game that a new game replaces at the limit is named on standard
// error once it is replaced; nothing is said when no saved game was lost.
TEST_F(SavedGameTest, TheSavedGameReplacedAtTheLimitIsNamedOnStandardError) {
    struct Case {
        const char* what;
        int present;          // saved games 1 .. present exist
        const char* resumed;  // the file the game was resumed from, or ""
        bool blocked;         // a folder stands where 4.pzl is
        std::string told;
    };
    const Case cases[] = {
        {"every number taken", 4, "", false,
         "Warning: saved games 1 to 4 all exist (max_save 5): player/4.pzl was replaced by this game.\n"},
        {"a number free", 3, "", false, ""},
        {"a resumed game goes back to its own file", 4, "player/2.pzl", false, ""},
        {"the last number cannot be written", 3, "", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(kFolder);
        fs::create_directories(kFolder);
        C_MAX_SAVES = 5;
        for (int n = 1; n <= c.present; ++n) WriteFile(kFolder + std::to_string(n) + ".pzl", "x");
        if (c.blocked) fs::create_directories(kFolder + "4.pzl");
        auto a = CutBoard();
        a->saveFile = c.resumed;
        testsupport::StderrCapture captured;
        EXPECT_EQ(a->SavePuzzleState(kFolder.c_str(), kMode1024), !c.blocked);
        EXPECT_EQ(captured.Take(), c.told);
    }
}

TEST_F(SavedGameTest, AtTheLimitAResumedGameStillGoesBackToItsOwnFile) {
    for (int n = 1; n <= 4; ++n) WriteFile(kFolder + std::to_string(n) + ".pzl", "x");
    C_MAX_SAVES = 5;
    auto a = CutBoard();
    a->regSc = 4242;
    a->saveFile = kFolder + "2.pzl";
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    EXPECT_NE(ReadFile(kFolder + "2.pzl").find("regSc=\"4242\""), std::string::npos);
    EXPECT_EQ(ReadFile(kFolder + "4.pzl"), "x");
}

TEST_F(SavedGameTest, ALimitThatLeavesNoNumberCountsAsTheDefault) {
    // A config.xml without max_save reads 0; 1 leaves no number either.
    for (int limit : {0, 1}) {
        fs::remove_all(kFolder);
        fs::create_directories(kFolder);
        C_MAX_SAVES = limit;
        WriteFile(kFolder + "1.pzl", "x");
        auto a = CutBoard();
        ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024)) << limit;
        EXPECT_EQ(ReadFile(kFolder + "1.pzl"), "x") << limit << ": another game's save stays";
        EXPECT_TRUE(fs::exists(kFolder + "2.pzl")) << limit;
    }
}

}  // namespace
}  // namespace boardtest
