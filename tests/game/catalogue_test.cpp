// Reading the catalogue of puzzles into packs and thumbnail groups.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/data_file_report.h"
#include "flow_fixture.h"
#include "game/frame.h"
#include "game/frame_choise_group.h"
#include "game/puzzle_catalogue.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"

namespace flow_test {
namespace {

// Builds a catalogue of n packs, pack0 onwards under a root of any name, each with one puzzle: for
// n = 2, big0.jpg with thumbnail t0.png, then big1.jpg with t1.png.
std::string Packs(int n) {
    std::string s = "<?xml version=\"1.0\"?>\n<anything>\n";
    for (int i = 0; i < n; ++i) {
        s += "<pack" + std::to_string(i) + "><p adrFm=\"big" + std::to_string(i) + ".jpg\" adrSm=\"t" +
             std::to_string(i) + ".png\"/></pack" + std::to_string(i) + ">\n";
    }
    return s + "</anything>\n";
}

// Each element under the root is a pack and each element under a pack is a puzzle, in file order;
// the comment counts as neither.
TEST(Catalogue, ReadsPacksAndPuzzlesInFileOrderWhateverTheirNames) {
    testsupport::WriteFile("pzls.xml",
                           "<?xml version=\"1.0\"?>\n<puzzles>\n"
                           "  <!-- a comment is no pack -->\n"
                           "  <animals>\n"
                           "    <a adrFm=\"cat.jpg\" adrSm=\"cat_s.png\" amount=\"48\" rot=\"true\"/>\n"
                           "    <b adrFm=\"dog.jpg\" adrSm=\"dog_s.png\" amount=\"0\" rot=\"0\"/>\n"
                           "    <c/>\n"
                           "  </animals>\n"
                           "  <cities><x adrFm=\"rome.jpg\" adrSm=\"rome_s.png\" rot=\"yes\"/></cities>\n"
                           "</puzzles>\n");
    const auto packs = GAME::ReadCatalogue("pzls.xml");
    ASSERT_EQ(packs.size(), 2u);
    ASSERT_EQ(packs[0].puzzles.size(), 3u);
    const auto& cat = packs[0].puzzles[0];
    EXPECT_EQ(cat.picture, "cat.jpg");
    EXPECT_EQ(cat.thumbnail, "cat_s.png");
    EXPECT_EQ(cat.amount, 48);
    // rot reads true from "true" and "yes" and false from "0"; an element with no attributes gives
    // empty names, amount 0 and rot false.
    EXPECT_TRUE(cat.rot);
    EXPECT_EQ(packs[0].puzzles[1].amount, 0);
    EXPECT_FALSE(packs[0].puzzles[1].rot);
    const auto& empty = packs[0].puzzles[2];
    EXPECT_EQ(empty.picture, "");
    EXPECT_EQ(empty.thumbnail, "");
    EXPECT_EQ(empty.amount, 0);
    EXPECT_FALSE(empty.rot);
    ASSERT_EQ(packs[1].puzzles.size(), 1u);
    EXPECT_EQ(packs[1].puzzles[0].picture, "rome.jpg");
    EXPECT_TRUE(packs[1].puzzles[0].rot);
}

TEST(Catalogue, MissingOrUnreadableFileGivesNoPacks) {
    // A missing file and one whose tags do not match both give no packs at all.
    EXPECT_TRUE(GAME::ReadCatalogue("pzls.xml").empty());
    testsupport::WriteFile("pzls.xml", "<puzzles><a><b adrFm=\"x\"></a>");
    EXPECT_TRUE(GAME::ReadCatalogue("pzls.xml").empty());
}

TEST(Catalogue, KeepsNinePacksSinceTheTenthPageHoldsTheSavedGames) {
    testsupport::WriteFile("pzls.xml", Packs(11));
    // Eleven packs in the file and nine kept, the first nine in order, so the last is big8.jpg.
    const auto packs = GAME::ReadCatalogue("pzls.xml");
    ASSERT_EQ(packs.size(), 9u);
    EXPECT_EQ(packs[8].puzzles[0].picture, "big8.jpg");
}

using CatalogueGroups = FlowTest;

TEST_F(CatalogueGroups, LoadFramesListBuildsOneGroupPerPackAndCountsThem) {
    // t0.png is given a size of 400 by 300, so the first frame's image size can be checked against
    // it.
    AddImage("t0.png", 400, 300);
    testsupport::WriteFile("pzls.xml", Packs(3));
    std::vector<FRAME_CHOISE_GROUP*> groups;
    // Sets PUZZLE_PACK_COUNT to the number of packs read and appends one group per pack.
    GAME::LoadFramesList(groups, 512);
    EXPECT_EQ(GAME::PUZZLE_PACK_COUNT, 3);
    ASSERT_EQ(groups.size(), 3u);
    ASSERT_EQ(groups[0]->frames.size(), 1u);
    EXPECT_EQ(groups[0]->frames[0]->imageSize.x, 400);  // read from the preview pack
    EXPECT_EQ(groups[0]->frames[0]->cols, 4);
    // The groups are the caller's to delete.
    for (auto* g : groups) delete g;
}

// No catalogue to read: the book stays empty, nothing is traced, and standard
// error names the file and why.
TEST_F(CatalogueGroups, LoadFramesListWithoutCatalogueLeavesTheBookEmptyAndNamesTheFile) {
    // what names the case in the trace, make builds what lies at pzls.xml, and told is the exact
    // text standard error must get.
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* told;
    };
    const std::vector<Case> cases = {
        {"missing", [] {}, "Warning: pzls.xml cannot be read (no such file): the book has no puzzle packs.\n"},
        {"a folder", [] { std::filesystem::create_directory("pzls.xml"); },
         "Warning: pzls.xml cannot be read (it is a folder): the book has no puzzle packs.\n"},
        {"empty", [] { testsupport::WriteFile("pzls.xml", ""); },
         "Warning: pzls.xml is not well-formed XML (it is empty): the book has no puzzle packs.\n"},
        {"cut short", [] { testsupport::WriteFile("pzls.xml", "<puzzles><a><b adrFm=\"x\"></a>"); },
         "Warning: pzls.xml is not well-formed XML (Start-end tags mismatch at byte 27): the book has no "
         "puzzle packs.\n"},
    };
    // One vector serves every case, and each case must leave it empty.
    std::vector<FRAME_CHOISE_GROUP*> groups;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Whatever the last case left at pzls.xml, file or folder, is removed first.
        std::filesystem::remove_all("pzls.xml");
        c.make();
        // Reports already given are forgotten, so each case starts with none on record.
        VUZ::ForgetDataFileReportsForTests();
        // A nonzero count beforehand shows that the failed read sets it back to 0 rather than
        // leaving it.
        GAME::PUZZLE_PACK_COUNT = 5;
        // Standard output is captured to check that a failed read traces nothing there.
        testing::internal::CaptureStdout();
        testsupport::StderrCapture stderrCapture;
        GAME::LoadFramesList(groups, 512);
        const std::string err = stderrCapture.Take();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(err, c.told);
        EXPECT_EQ(GAME::PUZZLE_PACK_COUNT, 0);
        EXPECT_TRUE(groups.empty());
    }

    // A catalogue that reads but holds no pack is reported with its count.
    std::filesystem::remove_all("pzls.xml");
    // Zero packs is a read that worked: no warning, and the usual trace with the count 0.
    testsupport::WriteFile("pzls.xml", Packs(0));
    testing::internal::CaptureStdout();
    testsupport::StderrCapture stderrCapture;
    GAME::LoadFramesList(groups, 512);
    EXPECT_EQ(stderrCapture.Take(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "PUZZLE::LoadFramesList() OK.  PUZZLE_PACK_COUNT = 0\n");
    EXPECT_TRUE(groups.empty());
}

}  // namespace
}  // namespace flow_test
