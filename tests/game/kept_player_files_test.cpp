// A player's finished-puzzle file and saved games that the game cannot read
// are told on standard error, once, with what the game does instead; the
// finished-puzzle file is kept aside before a win starts a new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "config/resource_values.h"
#include "engine/data_file_report.h"
#include "flow_fixture.h"
#include "game/finished_puzzle_file.h"
#include "game/frame.h"
#include "game/puzzle_savepanel.h"
#include "support/permissions_bind.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"

namespace flow_test {
namespace {

namespace fs = std::filesystem;

// The lines of a text, each with its line end.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, next - start));
        start = next;
    }
    return lines;
}

bool StartsWith(const std::string& s, const std::string& start) { return s.rfind(start, 0) == 0; }
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

class KeptPlayerFiles : public ::testing::Test {
protected:
    KeptPlayerFiles() { fs::create_directories("player"); }
};

// A damaged finished-puzzle file: the score board shows none of it and says
// so once, however often it opens; the next win keeps it aside, says where,
// and starts a new one.
TEST_F(KeptPlayerFiles, DamagedFinishedPuzzleFileIsToldThenKeptAside) {
    const std::string path = "player/Progress.xml";
    struct Case {
        const char* what;
        std::string bytes;
        bool unreadable;
        std::string problem;
    };
    const Case cases[] = {
        {"not XML", "<root><element face=\"a.png\"", false, "is not well-formed XML ("},
        {"empty", "", false, "is not well-formed XML (it is empty)"},
        {"another root", "<scores><element face=\"a.png\"/></scores>", false,
         "is no score file (it has no \"root\" element)"},
        {"unreadable", "<root><element face=\"a.png\" score=\"5\"/></root>", true,
         "cannot be read (Permission denied)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::WriteFile(path, c.bytes);
        if (c.unreadable) fs::permissions(path, fs::perms::none);
        testsupport::StderrCapture captured;
        {
            std::unique_ptr<testsupport::PermissionsBind> bind;
            if (c.unreadable) bind = std::make_unique<testsupport::PermissionsBind>();
            EXPECT_TRUE(GAME::ReadFinishedPuzzles(path).empty());
            EXPECT_TRUE(GAME::ReadFinishedPuzzles(path).empty());
            GAME::FINISHED_PUZZLE win;
            win.face = "b.png";
            win.score = 10;
            win.count = 12;
            EXPECT_TRUE(GAME::AppendFinishedPuzzle(path, win));
        }
        const std::vector<std::string> lines = Lines(captured.Take());
        ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
        EXPECT_TRUE(StartsWith(lines[0], "Warning: " + path + " " + c.problem)) << lines[0];
        EXPECT_TRUE(EndsWith(lines[0], ": the score board leaves its scores out; the next win keeps it aside and "
                                       "starts a new one.\n"))
            << lines[0];
        EXPECT_TRUE(StartsWith(lines[1], "Warning: " + path + " ")) << lines[1];
        EXPECT_NE(lines[1].find(" and is moved aside"), std::string::npos) << lines[1];
        EXPECT_TRUE(EndsWith(lines[1], ": this win starts a new one; it is kept as " + path + ".bad.\n"))
            << lines[1];
        fs::permissions(path + ".bad", fs::perms::owner_all);
        EXPECT_EQ(testsupport::ReadFile(path + ".bad"), c.bytes);
        const auto list = GAME::ReadFinishedPuzzles(path);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].face, "b.png");
        fs::remove(path + ".bad");
        fs::remove(path);
        VUZ::ForgetDataFileReportsForTests();
    }
}

// A damaged finished-puzzle file that cannot be moved aside (its folder is
// read only): the win is not recorded, the file stays, and the player is told.
TEST_F(KeptPlayerFiles, FinishedPuzzleFileThatCannotBeKeptAsideStays) {
    const std::string path = "player/Progress.xml";
    testsupport::WriteFile(path, "<root>");
    fs::permissions("player", fs::perms::owner_read | fs::perms::owner_exec);
    testsupport::StderrCapture captured;
    {
        testsupport::PermissionsBind bind;
        GAME::FINISHED_PUZZLE win;
        win.face = "b.png";
        EXPECT_FALSE(GAME::AppendFinishedPuzzle(path, win));
    }
    const std::string told = captured.Take();
    fs::permissions("player", fs::perms::owner_all);
    EXPECT_TRUE(StartsWith(told, "Warning: " + path + " is not well-formed XML and cannot be moved aside (")) << told;
    EXPECT_TRUE(EndsWith(told, ": this win is not recorded; it stays as it is (it cannot be moved aside: "
                               "Permission denied).\n"))
        << told;
    EXPECT_EQ(testsupport::ReadFile(path), "<root>");
}

class KeptSavedGames : public FlowTest {
protected:
    KeptSavedGames() {
        AddImage("land.png", 400, 300);
        AddImage("big.jpg", 400, 300);
        fs::create_directories(kFolder);
        VUZ::ForgetDataFileReportsForTests();
    }
    static constexpr const char* kFolder = "players/Ann/";
};

// Saved games the page cannot show are left out and left on disk, each told
// once on standard error, however often the page is filled again.
TEST_F(KeptSavedGames, SavedGamesThatCannotBeReadAreToldOnce) {
    const std::string folder = kFolder;
    testsupport::WriteFile(folder + "1.pzl",
                           "<?xml version=\"1.0\"?>\n<Save ImgAdr=\"big.jpg\" ImgSmAdr=\"land.png\" "
                           "ImgPkAdr=\"pack.zip\" rt=\"0\" Min=\"2\" regCg=\"1\">\n<P/><P/><P/><P/>\n</Save>\n");
    testsupport::WriteFile(folder + "2.pzl", "<Save ImgAdr=\"big.jpg\"");
    testsupport::WriteFile(folder + "3.pzl", "<?xml version=\"1.0\"?>\n<Other/>\n");
    testsupport::WriteFile(folder + "4.pzl", "");
    testsupport::StderrCapture captured;
    for (int fill = 0; fill < 2; ++fill) {
        std::vector<FRAME*> frames;
        EXPECT_EQ(GAME::FillFramesFromSaves(kFolder, frames), 1);
        for (FRAME* f : frames) {
            EXPECT_EQ(f->savePath, folder + "1.pzl");
            delete f;
        }
    }
    std::vector<std::string> lines = Lines(captured.Take());
    std::sort(lines.begin(), lines.end());
    ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    const std::string instead = ": it is left out of the saved games.\n";
    EXPECT_TRUE(StartsWith(lines[0], "Warning: " + folder + "2.pzl is not well-formed XML (")) << lines[0];
    EXPECT_TRUE(EndsWith(lines[0], instead)) << lines[0];
    EXPECT_EQ(lines[1], "Warning: " + folder + "3.pzl is no saved game (its root element is <Other>)" + instead);
    EXPECT_EQ(lines[2], "Warning: " + folder + "4.pzl is not well-formed XML (it is empty)" + instead);
    for (const char* name : {"2.pzl", "3.pzl", "4.pzl"}) EXPECT_TRUE(fs::exists(folder + name)) << name;
}

// Saved games that parse but that resuming would refuse (a pack or picture
// that is gone, an impossible grid) are left out of the page too, each told
// once with its reason however often the page is filled; they stay on disk.
TEST_F(KeptSavedGames, SavedGamesThatCannotBeResumedAreLeftOutAndToldOnce) {
    const std::string folder = kFolder;
    auto save = [](const std::string& picture, const std::string& pack, int min, int pieces,
                   const char* piece = "<P/>") {
        std::string xml = "<?xml version=\"1.0\"?>\n<Save ImgAdr=\"" + picture +
                          "\" ImgSmAdr=\"land.png\" ImgPkAdr=\"" + pack + "\" rt=\"0\" Min=\"" +
                          std::to_string(min) + "\" regCg=\"1\">\n";
        for (int i = 0; i < pieces; ++i) xml += piece;
        return xml + "\n</Save>\n";
    };
    // "DATA/level" is a configured pack that is not there.
    ASSERT_EQ(std::string(C_NAME_PACK_LEVEL), "DATA/level");
    struct Case {
        const char* name;
        std::string xml;
        std::string why;
    };
    const Case cases[] = {
        {"2.pzl", save("big.jpg", "DATA/level", 2, 4), "its pack \"DATA/level\" cannot be opened ("},
        {"3.pzl", save("big.jpg", "pack.zip", 100000, 0),
         "its cells would be under 10 pixels (Min=\"100000\" on a picture of 400 x 300)"},
        {"4.pzl", save("gone.jpg", "pack.zip", 2, 4), "its pack \"pack.zip\" lacks the picture \"gone.jpg\""},
        {"5.pzl", save("big.jpg", "../elsewhere.zip", 2, 4),
         "its pack \"../elsewhere.zip\" is none of the game's packs"},
        {"6.pzl", save("big.jpg", "pack.zip", 2, 4, "<P nstr=\"3\"/>"), "its pieces already form one unit"},
        {"7.pzl", save("big.jpg", "pack.zip", 2, 7), "it holds 7 pieces for a grid of 3 x 2"},
    };
    testsupport::WriteFile(folder + "1.pzl", save("big.jpg", "pack.zip", 2, 4));
    for (const Case& c : cases) testsupport::WriteFile(folder + c.name, c.xml);
    // The catalogue shows land.png at 4:3.
    auto sideRatioOf = [](const std::string& name) { return name == "land.png" ? 0.75f : 0.0f; };
    testsupport::StderrCapture captured;
    for (int fill = 0; fill < 2; ++fill) {
        std::vector<FRAME*> frames;
        EXPECT_EQ(GAME::FillFramesFromSaves(kFolder, frames, sideRatioOf), 1);
        for (FRAME* f : frames) {
            EXPECT_EQ(f->savePath, folder + "1.pzl");
            delete f;
        }
    }
    std::vector<std::string> lines = Lines(captured.Take());
    std::sort(lines.begin(), lines.end());
    ASSERT_EQ(lines.size(), std::size(cases)) << ::testing::PrintToString(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_TRUE(StartsWith(lines[i], "Warning: " + folder + c.name + " cannot be resumed (" + c.why)) << lines[i];
        EXPECT_TRUE(EndsWith(lines[i], "): it is left out of the saved games.\n")) << lines[i];
        EXPECT_EQ(testsupport::ReadFile(folder + c.name), c.xml) << c.name;
    }
}

}  // namespace
}  // namespace flow_test
