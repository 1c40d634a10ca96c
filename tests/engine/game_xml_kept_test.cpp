// A "game.xml" the game cannot read is told on standard error and kept aside
// before the default display mode is written in its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/data_file_report.h"
#include "game_fixture.h"
#include "support/permissions_bind.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Fixture that adds only the path of the per-user "game.xml" to the shared game fixture, so each
// case writes the file that Init then reads.
class GameXmlKeptTest : public game_test::GameTest {
protected:
    std::string GameXml() const { return GameFolder() + "game.xml"; }
};

// Each case writes bytes the game cannot use and starts it. It then checks the one-line warning,
// the default 1920x1080 full-screen mode, the untouched copy at ".bad" and the default written
// back to "game.xml".
TEST_F(GameXmlKeptTest, UnreadableGameXmlIsKeptAsideAndTold) {
    const std::string path = GameXml();
    // Shared tail of every warning: no ".bad" exists when a case starts, so the copy is kept under
    // the plain ".bad" name.
    const std::string instead = ": the default display mode is used; it is kept as " + path + ".bad.\n";
    struct Case {
        const char* what;
        std::string bytes;
        bool unreadable;
        // A non-empty `told` must match exactly. When it is empty, only the prefix `start`, a
        // single line and the `instead` tail are checked, because the text in parentheses after
        // "not well-formed XML (" is not fixed here.
        std::string told;  // "" : starts with `start` and ends with `instead`
        std::string start;
    };
    const Case cases[] = {
        {"not XML", "<Config><Main resX=", false, "", "Warning: " + path + " is not well-formed XML ("},
        {"random bytes", std::string("\x8f\x01\xfe<\x00\x7f", 6), false, "",
         "Warning: " + path + " is not well-formed XML ("},
        {"empty", "", false, "Warning: " + path + " is not well-formed XML (it is empty)" + instead, ""},
        {"no mode", "<Config/>", false, "Warning: " + path + " holds no display mode" + instead, ""},
        {"unreadable", "<Config><Main resX=\"1280\" resY=\"1024\" FullScreen=\"false\"/></Config>", true,
         "Warning: " + path + " cannot be read (Permission denied)" + instead, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(fs::path(path).parent_path());
        WriteFile(path, c.bytes);
        if (c.unreadable) fs::permissions(path, fs::perms::none);
        testsupport::StderrCapture captured;
        {
            std::unique_ptr<testsupport::PermissionsBind> bind;
            if (c.unreadable) bind = std::make_unique<testsupport::PermissionsBind>();
            VUZ::ST_GAME* g = Make(1920, 1080);
            ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
            EXPECT_EQ(g->resX, 1920);
            EXPECT_TRUE(g->FullScreen);
        }
        const std::string told = captured.Take();
        if (!c.told.empty()) {
            EXPECT_EQ(told, c.told);
        } else {
            // rfind at position 0 is a prefix test; the newline check then requires exactly one
            // line, ending with it.
            EXPECT_EQ(told.rfind(c.start, 0), 0u) << told;
            EXPECT_EQ(told.find('\n'), told.size() - 1) << told;
            EXPECT_NE(told.find(instead), std::string::npos) << told;
        }
        // The kept copy of the unreadable case still has no permissions, so it is opened up before
        // ReadFile.
        fs::permissions(path + ".bad", fs::perms::owner_all);
        EXPECT_EQ(ReadFile(path + ".bad"), c.bytes);
        EXPECT_NE(ReadFile(path).find("resX=\"1920\" resY=\"1080\""), std::string::npos);
        VUZ::DestroyGameForTests();
        // Removing ".bad" and forgetting the reports lets the next case be kept as ".bad" again
        // and start with nothing reported.
        fs::remove(path + ".bad");
        VUZ::ForgetDataFileReportsForTests();
    }
}

// When every name it could be kept as is taken, the default is written over
// it all the same, and the report says so rather than that it stays.
TEST_F(GameXmlKeptTest, GameXmlThatCannotBeKeptAsideIsToldWrittenOver) {
    const std::string path = GameXml();
    fs::create_directories(fs::path(path).parent_path());
    WriteFile(path, "<Config/>");
    WriteFile(path + ".bad", "");
    // With ".bad" and ".bad2" through ".bad999" all present, moving aside fails with "File
    // exists".
    for (int n = 2; n < 1000; ++n) WriteFile(path + ".bad" + std::to_string(n), "");
    testsupport::StderrCapture captured;
    VUZ::ST_GAME* g = Make(1920, 1080);
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    EXPECT_EQ(captured.Take(), "Warning: " + path +
                                   " holds no display mode: the default display mode is used; it is written over "
                                   "(it cannot be moved aside: File exists).\n");
    EXPECT_NE(ReadFile(path).find("resX=\"1920\" resY=\"1080\""), std::string::npos);
    // The existing ".bad" is still empty, so nothing was moved onto it.
    EXPECT_EQ(ReadFile(path + ".bad"), "");
}

}  // namespace
