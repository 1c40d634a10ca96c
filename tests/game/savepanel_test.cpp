// The saved-games page: listing the player's saved games, what it reads from
// them, pages, selection, deletion and refills.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "config/resource_values.h"
#include "flow_fixture.h"
#include "game/frame.h"
#include "game/flow_shared.h"
#include "game/frame_info.h"
#include "game/puzzle_savepanel.h"
#include "game/puzzle_start.h"
#include "game/frame_choise_group.h"
#include "game/saved_game_summary.h"
#include "support/temp_folder.h"
#include "widgets/font.h"
#include "widgets/sprite.h"
#include "widgets/button_act.h"
#include "widgets/button_map4.h"

namespace flow_test {
namespace {

namespace fs = std::filesystem;

// The folder name ends in a slash, so file names are appended to it directly; the fixture creates
// it before each test, and tests that need an empty folder remove and recreate it.
const char* const kFolder = "players/Ann/";

// Builds the text of a saved game with a Save root: ImgAdr is the picture, ImgSmAdr the thumbnail,
// rt the rotation flag, Min the minimum, regCg the connection count, and one Piece element per
// piece. The first test checks that the summary reader maps the attributes to these fields.
std::string SaveXml(const char* thumb, int min, int connections, int pieces, bool rot = true) {
    std::string s = "<?xml version=\"1.0\"?>\n<Save ImgAdr=\"big.jpg\" ImgSmAdr=\"" + std::string(thumb) +
                    "\" rt=\"" + (rot ? "1" : "0") + "\" Min=\"" + std::to_string(min) + "\" regCg=\"" +
                    std::to_string(connections) + "\" ImgPkAdr=\"pack.zip\">\n";
    // Every Piece has the same coordinates, because the readers checked here use only how many
    // Piece elements there are.
    for (int i = 0; i < pieces; ++i) s += "\t<Piece x=\"1\" y=\"2\" />\n";
    return s + "</Save>\n";
}

// Each test starts with land.png (400 x 300) and big.jpg registered as images and with the
// players' save folder in place.
class SavePanel : public FlowTest {
protected:
    SavePanel() {
        AddImage("land.png", 400, 300);
        AddImage("big.jpg", 400, 300);  // the picture the saved games cut
        fs::create_directories(kFolder);
    }
    void WriteSave(const std::string& name, const std::string& xml) {
        testsupport::WriteFile(std::string(kFolder) + name, xml);
    }
    // n saved games "10.pzl", "11.pzl", ... of 12 pieces each.
    void WriteSaves(int n) {
        // File i has i connections, so the saves differ in progress. Every save names the same 400
        // x 300 thumbnail and has 12 pieces, which gives a 4 x 3 grid.
        for (int i = 0; i < n; ++i) WriteSave(std::to_string(10 + i) + ".pzl", SaveXml("land.png", 3, i, 12));
    }
    // The order matters. Clear first, or Fill would append to the old list (a later test checks
    // the count stays 10). Fill the list before KeepSelectionInList, which clamps a selection the
    // shorter list no longer holds. Call SetPos last, once the saves are known.
    void Refill(PUZZLE_SAVEPANEL& p) {
        p.Clear();
        p.Fill(kFolder);
        p.KeepSelectionInList();
        p.SetPos(1024, 768);
    }
    // A callable form of Update for Click, which polls the panel through the press and the
    // release.
    int Update(PUZZLE_SAVEPANEL& p) { return p.Update(); }
};

TEST_F(SavePanel, ReadsOnlyTheSummaryOfASavedGame) {
    WriteSave("1.pzl", SaveXml("land.png", 3, 6, 12, true));
    GAME::SAVED_GAME_SUMMARY s;
    ASSERT_TRUE(GAME::ReadSavedGameSummary(std::string(kFolder) + "1.pzl", s));
    EXPECT_EQ(s.picture, "big.jpg");
    EXPECT_EQ(s.thumbnail, "land.png");
    EXPECT_TRUE(s.rotation);
    EXPECT_EQ(s.min, 3);
    EXPECT_EQ(s.connections, 6);
    EXPECT_EQ(s.pieceElements, 12);
    // A file that does not exist gives false rather than an empty summary.
    EXPECT_FALSE(GAME::ReadSavedGameSummary(std::string(kFolder) + "none.pzl", s));
}

TEST_F(SavePanel, ListsReadableSavesWithTheirGridAndProgress) {
    WriteSave("1.pzl", SaveXml("land.png", 3, 6, 12));   // 4 x 3, 6 of 11 connections
    // Invalid XML is skipped when listing, but the file is not deleted; the check below looks for
    // it on disk.
    WriteSave("2.pzl", "<Save ImgAdr=\"x\"");              // not well-formed
    WriteSave("3.pzl", SaveXml("land.png", 5, 0, 0));    // a set-up preview: no pieces
    // The progress of such a save is clamped to 100 rather than going past the scale.
    WriteSave("4.pzl", SaveXml("land.png", 3, 500, 12)); // more connections than a grid has
    WriteSave("notes.txt", "not a save");
    // Well-formed files named like saved games with another root are none.
    const std::vector<std::pair<std::string, std::string>> foreign = {
        {"5.pzl", "<a/>"},
        {"6.pzl", "<root><element face=\"land.png\" score=\"10\" /></root>"},
        {"7.pzl", "<save ImgAdr=\"big.jpg\" ImgSmAdr=\"land.png\" Min=\"3\" />"},
    };
    // All three are well-formed XML. The third has a lowercase save root, so the root name must
    // match exactly for a file to count as a saved game. The panel must leave each file's contents
    // unchanged.
    for (const auto& [name, xml] : foreign) WriteSave(name, xml);
    // The catalogue cuts land.png into 35 pieces (7 x 5); resuming the
    // preview cuts 5 on the shorter side at that thumbnail's side ratio.
    GAME::CATALOGUE_PACK pack;
    pack.puzzles.push_back({"big.jpg", "land.png", 35, false});
    FRAME_CHOISE_GROUP catalogue(pack);
    // Gives a thumbnail's side ratio as the catalogue's frame for it knows it, or 0 when no frame
    // uses that thumbnail.
    auto sideRatioOf = [&](const std::string& name) {
        for (const FRAME* f : catalogue.frames)
            if (f->thumbnail == name) return f->aspect;
        return 0.0f;
    };
    PUZZLE_SAVEPANEL panel;
    // Fill returns how many saves it listed: 1.pzl, 3.pzl and 4.pzl, but not the malformed file,
    // the text file or the foreign roots.
    EXPECT_EQ(panel.Fill(kFolder, sideRatioOf), 3);
    ASSERT_EQ(panel.saves.size(), 3u);
    EXPECT_TRUE(fs::exists(std::string(kFolder) + "2.pzl"));  // left on disk
    for (const auto& [name, xml] : foreign) EXPECT_EQ(testsupport::ReadFile(std::string(kFolder) + name), xml) << name;

    std::map<std::string, FRAME*> byName;
    // The frames are indexed by file name, because the test does not rely on the order of
    // panel.saves.
    for (FRAME* f : panel.saves) byName[fs::path(f->savePath).filename().string()] = f;
    ASSERT_EQ(byName.count("1.pzl"), 1u);
    const FRAME* one = byName["1.pzl"];
    EXPECT_EQ(one->savePath, std::string(kFolder) + "1.pzl");
    EXPECT_EQ(one->picture, "big.jpg");
    // Twelve pieces on a 400 x 300 thumbnail give 4 columns by 3 rows.
    EXPECT_EQ(one->cols, 4);
    EXPECT_EQ(one->rows, 3);
    EXPECT_EQ(one->count, 12);
    EXPECT_TRUE(one->rot);
    EXPECT_EQ(one->info->percent, 55);  // 6 / 11 = 54.5 %, rounded
    // The preview has no pieces, so its grid comes from Min = 5 on the shorter side and the 4 : 3
    // side ratio the catalogue gives. That makes 7 x 5 = 35 pieces, the same as the catalogue
    // entry.
    EXPECT_EQ(byName["3.pzl"]->cols, 7);
    EXPECT_EQ(byName["3.pzl"]->rows, 5);
    EXPECT_EQ(byName["3.pzl"]->count, 35);
    EXPECT_EQ(byName["3.pzl"]->info->pieces, 35);
    EXPECT_EQ(byName["3.pzl"]->info->percent, 0);
    // 500 connections against the 11 that 12 pieces can make are clamped to 100 %.
    EXPECT_EQ(byName["4.pzl"]->info->percent, 100);
}

// The progress of a saved game is printed on a plate at the right-top corner
// of its photo: dark text on a light plate, the whole text on the plate.
class SavePanelBadge : public SavePanel {
protected:
    SavePanelBadge() {
        AddImage("plate.png", 8, 8, 0xBBFFFFFF);  // the loader's info plate
        // The plate sprite is created while pack.zip is the current pack; the selection is cleared
        // again straight after, so later loads don't depend on it.
        VUZ::ifile.ZipSetCurrentPack("pack.zip");
        plate = std::make_unique<JSPRITE>("plate.png");
        VUZ::ifile.ZipClearSelection();
        // With a dark tint already on the sprite, the luminance check later passes only if the
        // panel sets the plate's colour itself when drawing the badge.
        plate->SetColor(static_cast<int>(0x88000000u));  // whatever tint it had before
        font = std::make_unique<VUZ::JFONT>(WriteFont(16).c_str());
        // The panel draws its badges with these shared sprite and font objects. The tests pick out
        // those draw calls by comparing their textures with these objects' textures.
        GAME::flowShared.sprInfoBack = plate.get();
        GAME::flowShared.comix = font.get();
    }
    // The bounding box of every vertex added. It starts inverted (left greater than right), so a
    // box nothing was added to has l > r; the tests use that to detect that nothing was drawn. The
    // colour kept is the last vertex's.
    struct Box {
        float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
        uint32_t color = 0;
        void Add(const platform::DrawCall& d) {
            for (const platform::Vertex& v : d.vertices) {
                l = std::min(l, v.x), t = std::min(t, v.y), r = std::max(r, v.x), b = std::max(b, v.y);
                color = v.color;
            }
        }
    };
    // A weighted sum of the red, green and blue bytes of an ARGB value, with alpha ignored. The
    // result lies from 0 to 255, and white gives 255.
    static float Luminance(uint32_t argb) {
        return 0.2126f * static_cast<float>((argb >> 16) & 0xFF) + 0.7152f * static_cast<float>((argb >> 8) & 0xFF) +
               0.0722f * static_cast<float>(argb & 0xFF);
    }
    std::unique_ptr<JSPRITE> plate;
    std::unique_ptr<VUZ::JFONT> font;
};

TEST_F(SavePanelBadge, TheProgressIsDarkTextOnALightPlateAtThePhotosRightTopCorner) {
    // With 12 pieces there are 11 connections to make: 0 gives 0 %, 6 gives 55 % and 11 gives 100
    // %.
    for (int connections : {0, 6, 11}) {  // 0 %, 55 % and 100 % of 12 pieces
        // Each pass starts from an empty folder, so the page lists exactly one save.
        fs::remove_all(kFolder);
        fs::create_directories(kFolder);
        WriteSave("1.pzl", SaveXml("land.png", 3, connections, 12));
        PUZZLE_SAVEPANEL panel;
        ASSERT_EQ(panel.Fill(kFolder), 1);
        panel.SetPos(1024, 768);
        const FRAME& photo = *panel.saves[0];
        engine.OpenOverlay();
        engine.ClearDraws();
        panel.Render();
        engine.CloseOverlay();

        // Plates in drawing order: the count's, then the progress's; the
        // progress is the last text drawn.
        std::vector<Box> plates;
        Box text;
        bool afterPlate = false;
        // Glyphs are collected only once the second plate has been drawn, so the count's text,
        // drawn after the first plate, stays out of the progress box.
        for (const platform::DrawCall& d : engine.draws()) {
            const auto t = static_cast<unsigned long>(d.texture);
            if (t == plate->GetTexture()) {
                plates.emplace_back().Add(d);
                afterPlate = plates.size() == 2;
            } else if (t == font->page->GetTexture() && afterPlate) {
                text.Add(d);
            }
        }
        ASSERT_EQ(plates.size(), 2u) << connections;
        const Box& p = plates[1];
        // pos is the photo's centre, so half the quad's size gives its right and top edges.
        const float right = photo.pos.x + photo.QuadWidth() / 2, top = photo.pos.y - photo.QuadHeight() / 2;
        EXPECT_EQ(p.r, static_cast<float>(static_cast<int>(right + 10.0f))) << "right end 10 px past the photo";
        EXPECT_EQ(p.t, static_cast<float>(static_cast<int>(top))) << "level with the photo's top";
        ASSERT_LT(text.l, text.r) << connections << ": no progress text";
        EXPECT_GE(text.l, p.l) << connections << ": text runs past the plate's left end";
        EXPECT_LE(text.r, p.r);
        EXPECT_GE(text.t, p.t);
        EXPECT_LE(text.b, p.b);
        // Over any photo the plate must stay light under the dark text.
        EXPECT_EQ(text.color, static_cast<uint32_t>(C_FONT_MAIN_COLOR));
        // The plate must be at least 150 luminance steps lighter than the text. The message prints
        // the plate colour in hex.
        EXPECT_GE(Luminance(p.color) - Luminance(text.color), 150.0f) << std::hex << p.color;
    }
}

// A full page: the delete button stays clear of every badge (the count's
// plate with its rotation icon, and the progress's) and of the page buttons,
// whatever the thumbnails' shape, at the design sizes of a window and of full
// screen. Before, it lay over the count plate of the page's last slot.
TEST_F(SavePanelBadge, TheDeleteButtonCoversNoBadgeOfAFullPage) {
    // Together with land.png these give a wide, a square and a tall thumbnail, each laid out at
    // three screen sizes.
    AddImage("square.png", 300, 300);
    AddImage("tall.png", 300, 400);
    struct Size {
        int w, h;
    };
    for (const char* thumb : {"land.png", "square.png", "tall.png"}) {
        for (const Size size : {Size{1024, 768}, Size{1440, 900}, Size{1920, 1080}}) {
            SCOPED_TRACE(std::string(thumb) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
            fs::remove_all(kFolder);
            fs::create_directories(kFolder);
            // Exactly one page of saves, so every slot, the last one included, holds a photo with
            // both badges.
            for (int i = 1; i <= GAME::kFramesPerPage; ++i)
                WriteSave(std::to_string(i) + ".pzl", SaveXml(thumb, 3, 6, 12));
            PUZZLE_SAVEPANEL panel;
            ASSERT_EQ(panel.Fill(kFolder), GAME::kFramesPerPage);
            panel.SetPos(size.w, size.h);
            engine.OpenOverlay();
            engine.ClearDraws();
            panel.Render();
            engine.CloseOverlay();

            std::vector<Box> plates;
            Box trash, next, prev;
            for (const platform::DrawCall& d : engine.draws()) {
                const auto t = static_cast<unsigned long>(d.texture);
                if (t == plate->GetTexture()) plates.emplace_back().Add(d);
                if (t == panel.trash->GetTexture()) trash.Add(d);
                if (t == panel.next->GetTexture()) next.Add(d);
                if (t == panel.prev->GetTexture()) prev.Add(d);
            }
            // Each save draws two plates: one for the count and one for the progress.
            ASSERT_EQ(plates.size(), 2u * GAME::kFramesPerPage);
            ASSERT_LT(trash.l, trash.r);
            // The comparisons are strict, so boxes that only touch do not overlap. A box with
            // nothing drawn is still inverted and overlaps nothing.
            auto overlap = [](const Box& a, const Box& b) {
                return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;
            };
            for (size_t i = 0; i < plates.size(); ++i)
                EXPECT_FALSE(overlap(trash, plates[i]))
                    << "plate " << i << ": " << plates[i].l << "," << plates[i].t << " - " << plates[i].r << ","
                    << plates[i].b << "; button " << trash.l << "," << trash.t << " - " << trash.r << "," << trash.b;
            EXPECT_FALSE(overlap(trash, next));
            EXPECT_FALSE(overlap(trash, prev));
        }
    }
}

// The progress is connections over pieces minus one, rounded and kept within 0 to 100. For
// example, 1 of 3 is 1 / 2 = 50. With one piece or none the divisor is zero, and the result is
// 100.
TEST(SavedGamePercent, StaysWithinTheScaleWhateverTheFileSays) {
    EXPECT_EQ(GAME::SavedGamePercent(0, 12), 0);
    EXPECT_EQ(GAME::SavedGamePercent(11, 12), 100);
    EXPECT_EQ(GAME::SavedGamePercent(1, 3), 50);
    EXPECT_EQ(GAME::SavedGamePercent(-4, 12), 0);
    EXPECT_EQ(GAME::SavedGamePercent(2147483647, 12), 100);
    EXPECT_EQ(GAME::SavedGamePercent(1, 1), 100);  // no division by zero
    EXPECT_EQ(GAME::SavedGamePercent(1, 0), 100);
}

TEST_F(SavePanel, NineSavesMakeTwoPagesAndTurningSelectsTheFirstOfThePage) {
    // Eight saves fit on one page, so both page buttons are disabled.
    WriteSaves(8);
    PUZZLE_SAVEPANEL eight;
    eight.Fill(kFolder);
    EXPECT_FALSE(eight.next->enabled);
    EXPECT_FALSE(eight.prev->enabled);

    // This rewrites 10.pzl to 17.pzl and adds 18.pzl; the ninth save needs a second page.
    WriteSaves(9);
    PUZZLE_SAVEPANEL panel;
    panel.Fill(kFolder);
    panel.SetPos(1024, 768);
    EXPECT_TRUE(panel.next->enabled);
    EXPECT_FALSE(panel.prev->enabled);
    Click(static_cast<int>(panel.next->pos.x), static_cast<int>(panel.next->pos.y), [&] { return Update(panel); });
    EXPECT_EQ(panel.page, 1);
    // selected indexes the whole list: the first save of page 1 is index 8.
    EXPECT_EQ(panel.selected, 8);
    EXPECT_FALSE(panel.next->enabled);
    EXPECT_TRUE(panel.prev->enabled);
}

TEST_F(SavePanel, ARightPressOnASaveSelectsItWithoutStartingIt) {
    WriteSaves(3);
    PUZZLE_SAVEPANEL panel;
    panel.Fill(kFolder);
    panel.SetPos(1024, 768);
    const FRAME* third = panel.saves[2];
    MoveTo(static_cast<int>(third->pos.x), static_cast<int>(third->pos.y));
    RightDown();
    // A right press returns 0, which starts nothing, but it still moves the selection to the save
    // under the pointer.
    EXPECT_EQ(panel.Update(), 0);
    EXPECT_EQ(panel.selected, 2);
}

TEST_F(SavePanel, EveryThumbnailOfThePageIsPolledAndTheLastPressedIsSelected) {
    WriteSaves(3);
    PUZZLE_SAVEPANEL panel;
    panel.Fill(kFolder);
    panel.SetPos(1024, 768);
    // With two thumbnails at the same place, the press hits both. Only a panel that polls every
    // thumbnail, rather than stopping at the first hit, ends with the later one selected.
    panel.saves[2]->pos = panel.saves[0]->pos;  // the third lies on the first
    MoveTo(static_cast<int>(panel.saves[0]->pos.x), static_cast<int>(panel.saves[0]->pos.y));
    LeftDown();
    EXPECT_EQ(panel.Update(), 0);
    EXPECT_EQ(panel.selected, 2);
}

TEST_F(SavePanel, PageButtonsAndTrashAreDrawnFilteredAndFilteringEndsAfterThem) {
    WriteSaves(9);
    PUZZLE_SAVEPANEL panel;
    panel.Fill(kFolder);
    panel.SetPos(1024, 768);
    engine.OpenOverlay();
    engine.ClearDraws();
    panel.Render();
    // The filter is read before the overlay is closed, so it shows what Render left in place.
    const platform::Filter after = engine.gpu().currentFilter();
    engine.CloseOverlay();
    int buttons = 0;
    for (const platform::DrawCall& d : engine.draws()) {
        const auto t = static_cast<unsigned long>(d.texture);
        if (t != panel.next->GetTexture() && t != panel.prev->GetTexture() && t != panel.trash->GetTexture()) continue;
        ++buttons;
        // At their size: plain linear filtering.
        EXPECT_EQ(d.filter, platform::Filter::Linear);
    }
    // With nine saves, next, prev and trash are each drawn once.
    EXPECT_EQ(buttons, 3);
    EXPECT_EQ(after, platform::Filter::Point);
}

TEST_F(SavePanel, DeletingTheFirstOfThePageGoesBackAPage) {
    WriteSaves(9);
    PUZZLE_SAVEPANEL panel;
    panel.Fill(kFolder);
    panel.SetPos(1024, 768);
    panel.page = 1;
    // Index 8 is the only save on page 1, so deleting it leaves page 1 empty.
    panel.selected = 8;
    const std::string path = panel.saves[8]->savePath;
    Click(static_cast<int>(panel.trash->pos.x), static_cast<int>(panel.trash->pos.y), [&] { return Update(panel); });
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(panel.saves.size(), 8u);
    // The selection moves to the save before the deleted one, and the page turns back to the one
    // that holds it.
    EXPECT_EQ(panel.selected, 7);
    EXPECT_EQ(panel.page, 0);
    EXPECT_FALSE(panel.next->enabled);
}

TEST_F(SavePanel, DeletingTheOnlySaveEmptiesThePage) {
    WriteSaves(1);
    PUZZLE_SAVEPANEL panel;
    panel.Fill(kFolder);
    panel.SetPos(1024, 768);
    const std::string path = panel.saves[0]->savePath;
    const auto results =
        Click(static_cast<int>(panel.trash->pos.x), static_cast<int>(panel.trash->pos.y), [&] { return Update(panel); });
    // The last poll of the click reports -1 once the list is empty, and later polls keep returning
    // -1.
    EXPECT_EQ(results.back(), -1);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(panel.Update(), -1);
    EXPECT_EQ(panel.Selected(), nullptr);
    EXPECT_EQ(panel.DeleteSave(-1), -1);  // nothing left to delete
}

TEST_F(SavePanel, ASavedGameThatCannotBeRemovedStaysOnThePage) {
    WriteSaves(2);
    PUZZLE_SAVEPANEL panel;
    panel.Fill(kFolder);
    panel.SetPos(1024, 768);
    panel.selected = 1;
    // The file was replaced by a folder since the page was filled: deleting
    // removes no folder.
    const std::string path = panel.saves[1]->savePath;
    // A non-empty folder now stands at the save's path, so removing the save fails.
    fs::remove(path);
    fs::create_directories(path + "/inside");
    // The panel reports the failure on standard output, so the output is captured to check the
    // message.
    testing::internal::CaptureStdout();
    const auto results =
        Click(static_cast<int>(panel.trash->pos.x), static_cast<int>(panel.trash->pos.y), [&] { return Update(panel); });
    const std::string trace = testing::internal::GetCapturedStdout();
    // A failed removal returns 0 and leaves the list, the path and the selection as they were.
    EXPECT_EQ(results.back(), 0);
    EXPECT_TRUE(fs::is_directory(path + "/inside"));
    ASSERT_EQ(panel.saves.size(), 2u);
    EXPECT_EQ(panel.saves[1]->savePath, path);
    EXPECT_EQ(panel.selected, 1);
    EXPECT_NE(trace.find("Saved game not deleted " + path + "\n"), std::string::npos) << trace;
}

TEST_F(SavePanel, ARefillKeepsAValidSelectionAndOtherwiseSelectsTheFirst) {
    WriteSaves(10);
    PUZZLE_SAVEPANEL panel;
    panel.Fill(kFolder);
    panel.page = 1;
    // The last save of the ten, on the second page.
    panel.selected = 9;
    Refill(panel);
    EXPECT_EQ(panel.page, 1);
    EXPECT_EQ(panel.selected, 9);
    EXPECT_EQ(panel.saves.size(), 10u);  // Clear really emptied the list first

    // This removes 13.pzl to 19.pzl, leaving three saves; index 9 and page 1 no longer exist.
    for (int i = 3; i < 10; ++i) fs::remove(std::string(kFolder) + std::to_string(10 + i) + ".pzl");
    Refill(panel);
    ASSERT_EQ(panel.saves.size(), 3u);
    EXPECT_EQ(panel.page, 0);
    EXPECT_EQ(panel.selected, 0);
    EXPECT_FALSE(panel.next->enabled);
    EXPECT_FALSE(panel.prev->enabled);
}

TEST_F(SavePanel, PlayOnTheSavedGamesPageResumesTheSelectedFile) {
    WriteSaves(3);
    PUZZLE_SAVEPANEL panel;
    panel.Fill(kFolder);
    panel.selected = 2;
    GAME::CATALOGUE_PACK pack;
    pack.puzzles.push_back({"pic.jpg", "land.png", 12, false});
    // The group is allocated here and deleted at the end of the test.
    std::vector<FRAME_CHOISE_GROUP*> groups{new FRAME_CHOISE_GROUP(pack)};
    GAME::PUZZLE_PACK_COUNT = 1;
    // With a save selected on the panel, the start is that saved game rather than a catalogue
    // puzzle.
    const GAME::PUZZLE_START s = GAME::ChoosePuzzleStart(groups, 10, &panel);
    EXPECT_EQ(s.kind, GAME::PUZZLE_START::SAVED_GAME);
    EXPECT_EQ(s.savePath, panel.saves[2]->savePath);

    panel.selected = 7;  // stale: brought into the list
    // Index 7 is past the three saves, so the choice falls back to the first save.
    EXPECT_EQ(GAME::ChoosePuzzleStart(groups, 10, &panel).savePath, panel.saves[0]->savePath);
    panel.Clear();
    // An empty panel gives no start at all.
    EXPECT_EQ(GAME::ChoosePuzzleStart(groups, 10, &panel).kind, GAME::PUZZLE_START::NONE);
    delete groups[0];
}

TEST_F(SavePanel, HaveSavesLooksForSavedGameFiles) {
    PUZZLE_SAVEPANEL panel;
    // The test expects -1 for a folder without saved games and 2 once one is there.
    EXPECT_EQ(panel.HaveSaves(kFolder), -1);
    WriteSaves(1);
    EXPECT_EQ(panel.HaveSaves(kFolder), 2);
}

}  // namespace
}  // namespace flow_test
