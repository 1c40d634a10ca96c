// Saved games: the file written, resuming it piece by piece, a write that
// fails, and boards that are never saved or saved before they are cut.
#include <pugixml.hpp>

#include <filesystem>
#include <regex>

#include "board/puzzle_score.h"
#include "saved_game_fixture.h"
#include "support/temp_folder.h"

namespace boardtest {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

// Copies each integer point into a pair, so two cut outlines can be compared with EXPECT_EQ and
// printed as plain numbers when they differ.
std::vector<std::pair<int, int>> Points(const std::vector<JST::iPOINT>& v) {
    std::vector<std::pair<int, int>> out;
    for (const JST::iPOINT& p : v) out.emplace_back(p.x, p.y);
    return out;
}

TEST_F(SavedGameTest, EveryPieceAndCounterComesBackAsItWas) {
    // Cut upright, then turned by hand the way loading turns pieces.
    auto a = CutBoard(false);
    // Turning is switched on only after the cut. The generator therefore drew no turns, and every
    // turn below is one the test sets by hand.
    a->rt = true;
    // Piece 5's outline is taken before its quarter turn, so it can be turned by hand at the end
    // and compared with the resumed piece.
    const std::vector<std::pair<float, float>> upright = Outline(a->grid[5]);
    // Turns, groups, the pocket and odd positions.
    const float xs[12] = {100.5f, 150.5f, 300.25f, 412.0f, 512.0f, 600.75f, 700.0f, 20.0f, 333.0f, 383.0f, 90.0f, 950.5f};
    // Piece i gets i % 4 quarter turns and sits at x = xs[i], y = 80.5 + 40 i; piece 3, for
    // example, has three turns at (412, 200.5).
    for (int i = 0; i < 12; ++i) {
        PUZZLE_PIECES* p = a->grid[static_cast<size_t>(i)];
        p->sprite->pos = JST::fPOINT(xs[i], 80.0f + 40.0f * static_cast<float>(i) + 0.5f);
        p->trt = i % 4;
        // Pieces 1 and 11 copy the turn of their partners: (1 - 1) % 4 = 0 matches piece 0, and
        // (11 - 1) % 4 = 2 matches piece 10, so each saved group has one turn for all its pieces.
        if (i == 1 || i == 11) p->trt = (i - 1) % 4;  // as the other piece of its group
        // Called after trt changes, so the outline and angle already match the new turn before
        // saving; the outline comparison after resuming depends on this.
        p->RotationPoint();
    }
    // Group numbers 5 and 7 differ from 1 and 2, so the check after resuming (5 becomes 1, 7
    // becomes 2) shows that groups are renumbered.
    a->grid[0]->nstr = a->grid[1]->nstr = 5;
    a->grid[10]->nstr = a->grid[11]->nstr = 7;
    a->grid[5]->BK = 1;
    a->regSc = 123;
    a->regH = 2;
    a->regCg = 2;
    a->regPf = 4;
    a->regTa = 75.5f;
    a->regT = 3.25f;
    a->regGVN = true;
    a->regFastGlue = 1;
    // Saved as 7, but resuming recounts it from the groups and gives 2.
    a->cstr = 7;
    // In the empty folder the first free number is 1, which is why 1.pzl is checked next.
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    ASSERT_TRUE(fs::exists(kFolder + "1.pzl"));

    auto b = Resume(kFolder + "1.pzl");
    // The fixture starts result at 99, so a 0 here can only come from LoadPuzzleState.
    ASSERT_EQ(result, 0);
    EXPECT_EQ(b->state, 4);
    // The resumed game remembers the file it came from, so a later save goes back to that file
    // instead of taking a new number.
    EXPECT_EQ(b->saveFile, kFolder + "1.pzl");
    EXPECT_EQ(b->resNotice, nullptr) << "same video mode: no notice";
    ASSERT_EQ(b->cols, 4);
    ASSERT_EQ(b->rows, 3);
    EXPECT_EQ(b->Min, 3);
    // The distortion is written as the whole number 29 and comes back as 0.29, within float
    // rounding.
    EXPECT_FLOAT_EQ(b->distort, 0.29f);
    EXPECT_TRUE(b->rt);
    EXPECT_EQ(b->picName, "pic.png");
    EXPECT_EQ(b->picPack, "DATA/low");
    EXPECT_EQ(b->smallPicName, "small.png");
    EXPECT_EQ(Points(b->cut.outline), Points(a->cut.outline)) << "exactly the same cut";
    for (int i = 0; i < 12; ++i) {
        const PUZZLE_PIECES* p = a->grid[static_cast<size_t>(i)];
        const PUZZLE_PIECES* q = b->grid[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(q->sprite->pos.x, p->sprite->pos.x) << i;
        EXPECT_FLOAT_EQ(q->sprite->pos.y, p->sprite->pos.y) << i;
        EXPECT_EQ(q->velocity.x, 0) << i << ": the fly-in ends where it stands";
        EXPECT_EQ(q->trt, p->trt) << i;
        // 1.5707963 is a quarter turn in radians; piece 3, with trt 3, expects an angle of about
        // 4.712.
        EXPECT_NEAR(q->sprite->angle, p->trt * 1.5707963f, 1e-5f) << i;
        EXPECT_EQ(q->nstr, p->nstr == 5 ? 1 : p->nstr == 7 ? 2 : 0) << i << ": groups numbered afresh";
        EXPECT_EQ(q->BK, p->BK) << i;
        EXPECT_EQ(Outline(q), Outline(p)) << i << ": the outline is turned to match";
    }
    // Piece 5 has one quarter turn: its outline is the upright one turned once.
    std::vector<std::pair<float, float>> turned;
    // (x, y) to (-y, x) is one quarter turn about the origin; a point (10, 0) becomes (0, 10).
    for (auto [x, y] : upright) turned.emplace_back(-y, x);
    EXPECT_EQ(Outline(b->grid[5]), turned);

    EXPECT_EQ(b->regSc, 123);
    EXPECT_EQ(b->regH, 2);
    EXPECT_EQ(b->regCg, 2);
    EXPECT_EQ(b->regPf, 4);
    EXPECT_FLOAT_EQ(b->regTa, 75.5f);
    EXPECT_FLOAT_EQ(b->regT, 3.25f);
    EXPECT_TRUE(b->regGVN);
    EXPECT_FALSE(b->regGVN2);
    EXPECT_EQ(b->regFastGlue, 1);
    // Counted from the pieces: 8 loose + 2 groups; 6 loose border pieces + 2 border groups.
    EXPECT_EQ(b->regF, 10);
    // In the 4 x 3 grid only the two middle pieces of row 1 are inner, so 10 pieces lie on the
    // border, and all four grouped pieces are among them.
    EXPECT_EQ(b->regBr, 8);
    EXPECT_EQ(b->cstr, 2);
    // The score counter takes its target from the loaded regSc instead of starting from zero.
    EXPECT_EQ(b->scoreCounter->target, 123);
    // Groups lie behind the loose pieces.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(b->drawOrder[i]->nstr, 0) << i;
    // The four grouped pieces (0, 1, 10 and 11) fill the last four slots.
    for (size_t i = 8; i < 12; ++i) EXPECT_NE(b->drawOrder[i]->nstr, 0) << i;
}

TEST_F(SavedGameTest, WritesTheFileInItsOwnForm) {
    auto a = CutBoard(false);
    // 1/3 has no short decimal form, so the piece line below shows the six-digit form: 0.333333.
    a->grid[0]->sprite->pos = JST::fPOINT(1.0f / 3.0f, 250.0f);
    a->regT = 12.345678f;
    // fly is set so the file shows fly as "true" next to frame as "false".
    a->fly = true;
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    const std::string text = ReadFile(kFolder + "1.pzl");
    // rfind with a start position of 0 only matches at the start, so the file must begin with the
    // declaration and then the root tag.
    ASSERT_EQ(text.rfind("<?xml version=\"1.0\"?>\n<Save ", 0), 0u) << "declaration first, no byte-order mark";
    // Cuts from "<Save" up to its first '>', which leaves only the root tag for the attribute-name
    // scan.
    const std::string root = text.substr(text.find("<Save"), text.find('>', text.find("<Save")) - text.find("<Save"));
    std::vector<std::string> names;
    const std::regex attr(R"(([A-Za-z0-9]+)=")");
    // The first group of each match is an attribute name; the names are collected in the order
    // they appear in the file.
    for (std::sregex_iterator it(root.begin(), root.end(), attr), end; it != end; ++it) names.push_back((*it)[1]);
    const std::vector<std::string> order = {"ImgAdr", "ImgSmAdr", "ImgPkAdr", "ImgPss", "Min", "distort", "typeborder",
                                            "fly", "frame", "regT", "regTa", "regH", "regCg", "regSc", "regPf", "regBr",
                                            "regF", "rt", "regGVN", "regGVN2", "regFastGlue", "regFinishP", "regRes",
                                            "cstr"};
    EXPECT_EQ(names, order);
    EXPECT_NE(root.find("ImgPss=\"8613\""), std::string::npos);
    // The fixture's 0.29 distortion is written as 29.
    EXPECT_NE(root.find("distort=\"29\""), std::string::npos);
    EXPECT_NE(root.find("fly=\"true\" frame=\"false\""), std::string::npos);
    EXPECT_NE(root.find("regT=\"12.3457\""), std::string::npos) << "six significant digits";
    // 786432 is 1024 x 768, the mode passed to the save.
    EXPECT_NE(root.find("regRes=\"786432\""), std::string::npos);
    // Piece 0 at (1/3, 250) is written on its own tab-indented line, with its attributes in this
    // order and a self-closed tag.
    EXPECT_NE(text.find("\n\t<Piece posx=\"0.333333\" posy=\"250\" trt=\"0\" nstr=\"0\" BK=\"0\" />\n"), std::string::npos)
        << text;
    size_t pieces = 0;
    // Counts every "\t<Piece " in the file: one for each cell of the 4 x 3 grid.
    for (size_t at = text.find("\t<Piece "); at != std::string::npos; at = text.find("\t<Piece ", at + 1)) ++pieces;
    EXPECT_EQ(pieces, 12u);
    // Only 1.pzl may be in the folder, so the write leaves no second file beside it.
    for (const auto& e : fs::directory_iterator(kFolder))
        EXPECT_EQ(e.path().filename(), "1.pzl") << "no temporary file is left behind";
}

TEST_F(SavedGameTest, WritingAndReadingTraceTheirSteps) {
    auto a = CutBoard();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    const std::string saved = testing::internal::GetCapturedStdout();
    // The save's trace names the player folder first, then the file it writes.
    EXPECT_NE(saved.find("Player dirplayer/\nwriting player/1.pzl\n"), std::string::npos) << saved;

    testing::internal::CaptureStdout();
    auto b = Resume(kFolder + "1.pzl", kMode1440);
    const std::string loaded = testing::internal::GetCapturedStdout();
    ASSERT_EQ(result, 0);
    // The last step pairs the saved mode, 786432 (1024 x 768), with the current one, 1296000 (1440
    // x 900).
    const char* const steps[] = {"Loading... player/1.pzl\n", "loaded\n", "initialisation\n", "tmp= 786432\nres= 1296000\n"};
    size_t at = 0;
    for (const char* step : steps) {
        // Each search starts where the previous step was found, so the steps must appear in this
        // order.
        at = loaded.find(step, at);
        EXPECT_NE(at, std::string::npos) << step << " in order in:\n" << loaded;
        // Stops at the first missing step, so it is reported once instead of once for every later
        // step.
        if (at == std::string::npos) break;
    }
}

TEST_F(SavedGameTest, AFailedWriteIsReportedAndLeavesNothingBehind) {
    auto a = CutBoard();
    // The folder does not exist; the save fails, and the next line shows the folder was not
    // created for it.
    EXPECT_FALSE(a->SavePuzzleState("no-such-folder/", kMode1024));
    EXPECT_FALSE(fs::exists("no-such-folder"));
    EXPECT_FALSE(a->SavePuzzleState("", kMode1024));
    EXPECT_FALSE(a->SavePuzzleState(nullptr, kMode1024));
    // After the empty and null folders, no file was written into the working directory.
    EXPECT_FALSE(fs::exists("1.pzl")) << "never into the working directory";
    EXPECT_FALSE(NewBoard()->SavePuzzleState(kFolder.c_str(), kMode1024)) << "a board with no picture yet";
    // The file it was resumed from cannot be replaced (a folder stands there).
    fs::create_directories(kFolder + "7.pzl");
    a->saveFile = kFolder + "7.pzl";
    // The resumed file is a directory, so writing back to it fails, and no other number is taken
    // instead.
    EXPECT_FALSE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    EXPECT_TRUE(fs::is_directory(kFolder + "7.pzl"));
    size_t entries = 0;
    // Counts every entry except the blocking folder.
    for (const auto& e : fs::directory_iterator(kFolder)) entries += e.path().filename() != "7.pzl";
    EXPECT_EQ(entries, 0u) << "no temporary file is left";
}

TEST_F(SavedGameTest, ASolvedBoardIsNeverSaved) {
    const char* const cases[] = {"one unit left", "win wave running", "dialog open"};
    for (int c = 0; c < 3; ++c) {
        auto a = CutBoard();
        if (c == 0) a->regF = 1;
        if (c == 1) a->winWave = 3;
        if (c == 2) {
            a->winWave = -2;
            // With winWave at -2, LevelWin opens the win dialog, which is the third case.
            a->LevelWin();
        }
        EXPECT_FALSE(a->SavePuzzleState(kFolder.c_str(), kMode1024)) << cases[c];
        // A refused save leaves the folder with nothing in it, not even a partly written file.
        EXPECT_TRUE(fs::is_empty(kFolder)) << cases[c];
    }
}

TEST_F(SavedGameTest, TheSetUpPreviewSavesNoPiecesAndResumesAfresh) {
    auto a = InitBoard();
    a->DrawGrid(0xFF000000ul, 0, 0);
    // DrawGrid and then state 2 put the board in the set-up preview before any piece is cut.
    a->state = 2;
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    EXPECT_EQ(ReadFile(kFolder + "1.pzl").find("<Piece"), std::string::npos);

    // Without the catalogue's shape the grid is unknown: refused.
    auto refused = Resume(kFolder + "1.pzl");
    // Without a thumbnail ratio the file gives no grid shape, so resuming is refused.
    EXPECT_EQ(result, -1);
    EXPECT_NE(refused->state, 4);

    // 0.75 is the thumbnail's side ratio, 150 / 200, which gives the 4 x 3 grid.
    auto b = Resume(kFolder + "1.pzl", kMode1024, 0.75f);
    ASSERT_EQ(result, 0);
    // Loading cuts with turning off, so the generator draws no turns.
    auto fresh = CutBoard(false);
    ASSERT_EQ(b->grid.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(b->grid[i]->nstr, 0);
        EXPECT_EQ(b->grid[i]->trt, 0);
        // Every piece is loose, upright and flying to the same scatter point that a fresh cut with
        // turning off gives, so the cut repeats exactly.
        EXPECT_EQ(b->grid[i]->dest.x, fresh->grid[i]->dest.x) << i << ": flies in to its scatter point";
        EXPECT_EQ(b->grid[i]->dest.y, fresh->grid[i]->dest.y) << i;
    }
    // All 12 pieces count as separate parts.
    EXPECT_EQ(b->regF, 12);
}

TEST_F(SavedGameTest, FewerPiecesThanTheGridLeaveTheOthersAsCut) {
    WriteEdited(kFolder + "1.pzl", [](pugi::xml_node root) {
        int i = 0;
        for (pugi::xml_node e = root.first_child(); e;) {
            pugi::xml_node next = e.next_sibling();
            // Pieces 0 to 4 get posx 777 and the other seven are removed; next is taken before the
            // removal so the walk can go on after it.
            if (i++ >= 5) root.remove_child(e);
            else e.attribute("posx") = 777;
            e = next;
        }
    });
    auto b = Resume(kFolder + "1.pzl", kMode1024, 0.75f);
    ASSERT_EQ(result, 0);
    auto fresh = CutBoard(false);
    for (size_t i = 0; i < 12; ++i) {
        if (i < 5) {
            // The five pieces that stayed in the file take the edited x.
            EXPECT_EQ(b->grid[i]->GetPosX(), 777) << i;
        } else {
            // The removed pieces keep the scatter point of a fresh cut.
            EXPECT_EQ(b->grid[i]->dest.x, fresh->grid[i]->dest.x) << i;
            EXPECT_EQ(b->grid[i]->dest.y, fresh->grid[i]->dest.y) << i;
        }
    }
}

}  // namespace
}  // namespace boardtest
