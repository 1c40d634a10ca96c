// Saved games that resuming refuses: they stay on disk, are told once, and
// the saved-games page's check refuses them before anything is cut.
#include <pugixml.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/data_file_report.h"
#include "saved_game_fixture.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"

namespace boardtest {
namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// Saved games that resuming refuses: a valid game of the 200 x 150 picture
// edited (or raw text in its place), and the side ratio of its catalogue
// thumbnail (0: none in the catalogue).
struct UnusableCase {
    const char* what;
    std::function<void(pugi::xml_node)> edit;  // null: the raw text below
    std::string raw;
    float thumbRatio = 0.0f;
};

std::vector<UnusableCase> UnusableCases() {
    auto set = [](const char* name, const char* value) {
        return [=](pugi::xml_node r) { r.attribute(name) = value; };
    };
    auto addPiece = [](pugi::xml_node r) { r.append_copy(r.first_child()); };
    return {
        {"not XML", nullptr, "<Save Min=\"3\" <<<"},
        {"empty", nullptr, ""},
        {"pack outside the configured ones", set("ImgPkAdr", "/etc/passwd"), ""},
        {"pack path with a different spelling", set("ImgPkAdr", "./DATA/low"), ""},
        {"no pack", set("ImgPkAdr", ""), ""},
        {"one piece on the shorter side", set("Min", "1"), ""},
        {"picture not in the pack", set("ImgAdr", "missing.png"), ""},
        {"picture that is not an image", set("ImgAdr", "../../etc/passwd"), ""},
        {"more pieces than the grid, shape unknown", addPiece, ""},
        {"more pieces than the grid", addPiece, "", 0.75f},
        {"pieces already one unit",
         [](pugi::xml_node r) {
             for (pugi::xml_node e : r.children()) e.attribute("nstr") = 4;
         },
         ""},
        {"cells under 10 pixels",
         [](pugi::xml_node r) {
             r.attribute("Min") = 40;
             while (r.first_child()) r.remove_child(r.first_child());
         },
         "", 0.75f},
        {"absurd piece count",
         [](pugi::xml_node r) {
             r.attribute("Min") = 2000000000;
             while (r.first_child()) r.remove_child(r.first_child());
         },
         "", 0.75f},
    };
}

TEST_F(SavedGameTest, UnusableFilesAreRefusedAndStayOnDisk) {
    int n = 0;
    for (const UnusableCase& c : UnusableCases()) {
        const std::string path = kFolder + std::to_string(++n) + ".pzl";
        if (c.edit) {
            WriteEdited(path, c.edit);
        } else {
            WriteFile(path, c.raw);
        }
        const std::string before = ReadFile(path);
        auto b = Resume(path, kMode1024, c.thumbRatio);
        EXPECT_EQ(result, -1) << c.what;
        EXPECT_NE(b->state, 4) << c.what;
        EXPECT_EQ(ReadFile(path), before) << c.what;
        EXPECT_EQ(VUZ::ifile.ZipGetCurrentPack(), nullptr) << c.what << ": no pack left selected";
    }
}

// A refused saved game is told on standard error, once per file however
// often the player asks for it; the check the saved-games page makes before
// anything is cut refuses every one of them, and lets through the games that
// resume.
TEST_F(SavedGameTest, RefusedFilesAreToldOnceAndTheCheckBeforeTheCutRefusesThemToo) {
    VUZ::ForgetDataFileReportsForTests();
    NewBoard();  // what a board tells of the test's packs is told here, once
    int n = 0;
    for (const UnusableCase& c : UnusableCases()) {
        SCOPED_TRACE(c.what);
        const std::string path = kFolder + std::to_string(++n) + ".pzl";
        if (c.edit) {
            WriteEdited(path, c.edit);
        } else {
            WriteFile(path, c.raw);
        }
        std::string told;
        {
            testsupport::StderrCapture captured;
            Resume(path, kMode1024, c.thumbRatio);
            Resume(path, kMode1024, c.thumbRatio);
            told = captured.Take();
        }
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
        EXPECT_EQ(told.rfind("Warning: " + path + " ", 0), 0u) << told;
        const std::string instead = ": the game stays in the menu.\n";
        EXPECT_TRUE(told.size() > instead.size() && told.compare(told.size() - instead.size(), instead.size(), instead) == 0)
            << told;
        // The page leaves out files that do not parse before this check.
        if (pugi::xml_document doc; doc.load_file(path.c_str())) {
            std::string why;
            GAME::PACKED_PICTURE_SIZES sizes;
            EXPECT_FALSE(GAME::SavedGameResumable(doc.document_element(), ThumbnailRatio(c.thumbRatio), sizes, why));
            EXPECT_FALSE(why.empty());
        }
    }

    // Games that resume pass: one with its pieces, and a saved set-up
    // preview whose grid the catalogue gives (without it, none is known).
    const struct {
        const char* what;
        std::function<void(pugi::xml_node)> edit;
        float thumbRatio;
        bool resumes;
    } good[] = {
        {"as saved", [](pugi::xml_node) {}, 0.0f, true},
        {"preview", [](pugi::xml_node r) { while (r.first_child()) r.remove_child(r.first_child()); }, 0.75f, true},
        {"preview, no thumbnail in the catalogue",
         [](pugi::xml_node r) { while (r.first_child()) r.remove_child(r.first_child()); }, 0.0f, false},
    };
    for (const auto& g : good) {
        SCOPED_TRACE(g.what);
        const std::string path = kFolder + std::to_string(++n) + ".pzl";
        WriteEdited(path, g.edit);
        std::string why;
        EXPECT_EQ(Resumable(path, g.thumbRatio, why), g.resumes) << why;
        Resume(path, kMode1024, g.thumbRatio);
        EXPECT_EQ(result, g.resumes ? 0 : -1);
    }
}

}  // namespace
}  // namespace boardtest
