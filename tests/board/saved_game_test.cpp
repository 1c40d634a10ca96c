// Saved games: the file written, resuming it piece by piece, the file number
// a game takes, files that are refused, values put right on loading, boards
// that are never saved, and the notice for a game saved in another video mode.
#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <functional>
#include <regex>

#include "board/board_shared.h"
#include "board/puzzle_message_resolution.h"
#include "board/puzzle_score.h"
#include "board/saved_game_check.h"
#include "board/win_dialog.h"
#include "config/resource_values.h"
#include "engine/data_file_report.h"
#include "engine/file_system.h"
#include "support/bitmap_font.h"
#include "support/comma_locale.h"
#include "support/draw_log.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"
#include "tools_fixture.h"
#include "widgets/button_act.h"
#include "widgets/font.h"

namespace boardtest {
namespace {

namespace fs = std::filesystem;
using GAME::PUZZLE_PIECES;
using testsupport::ReadFile;
using testsupport::WriteFile;

// 786432 pixels: the value written as regRes, and traced as tmp when the game is loaded.
constexpr int kMode1024 = 1024 * 768;
// 1296000 pixels. It differs from kMode1024, so resuming in this mode opens the notice.
constexpr int kMode1440 = 1440 * 900;
// A relative folder: every save and resume in these tests goes through it, under the working
// directory.
const std::string kFolder = "player/";

// Walks the outline list starting at the node after its head; a piece with no shape gives an empty
// outline.
std::vector<std::pair<float, float>> Outline(const PUZZLE_PIECES* p) {
    std::vector<std::pair<float, float>> out;
    for (const VUZ::JINCUTVECTOR* v = p->shape ? p->shape->next : nullptr; v; v = v->next) out.emplace_back(v->x, v->y);
    return out;
}

// Turns integer points into pairs, so two cut outlines compare with EXPECT_EQ.
std::vector<std::pair<int, int>> Points(const std::vector<JST::iPOINT>& v) {
    std::vector<std::pair<int, int>> out;
    for (const JST::iPOINT& p : v) out.emplace_back(p.x, p.y);
    return out;
}

class SavedGameTest : public ToolsTest {
protected:
    // The folder exists before each test so saves into it can succeed; tests that need it empty
    // remove and re-create it themselves.
    SavedGameTest() { fs::create_directories(kFolder); }
    // A test may put a font and a notice text of its own in the shared places;
    // they go back however the test ends, so no later test meets a font that
    // is gone.
    ~SavedGameTest() override {
        // Restores the font and notice text taken when the fixture was built. This happens in the
        // destructor so that an ASSERT that ends a test early still restores them.
        GAME::boardShared.comix = sharedFont;
        chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES = noticeText;
    }

    // A board for the 200 x 150 test picture, cut with 3 pieces on the
    // shorter side (4 x 3 cells of 50 pixels), every piece at rest at its
    // scatter point.
    std::unique_ptr<TestBoard> CutBoard(bool rotation = true, float distortion = 0.29f, int min = 3) {
        auto b = InitBoard(rotation, distortion, min);
        // Narezator cuts the picture into the grid; the board is then put in play with state 4,
        // and Reset(0) gives every piece its scatter point.
        b->Narezator();
        b->state = 4;
        b->Reset(0);
        // Each piece is set down at its scatter point, so none is still flying when a test saves.
        for (PUZZLE_PIECES* p : b->grid) p->SetPos(p->dest.x, p->dest.y);
        return b;
    }
    // The same board set up for the picture, not yet cut.
    std::unique_ptr<TestBoard> InitBoard(bool rotation = true, float distortion = 0.29f, int min = 3) {
        auto b = NewBoard();
        // The image pack and pass are selected only around Init and cleared afterwards, so no pack
        // stays selected once the board is set up.
        VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_IMAGE_SMAL);
        VUZ::ifile.ZipSetCurrentPass(C_PAS_IMAGE);
        // 0.75 is 150 / 200, the test picture's height over its width.
        b->sideRatio = 0.75f;
        // With min 3 on the 150-pixel side, cells are 50 pixels: 200 / 50 = 4 columns and 3 rows.
        b->Init("pic.png", min, 0, &profile, rotation, distortion, 0);
        VUZ::ifile.ZipClearSelection();
        // small.png is the one thumbnail name that ThumbnailRatio answers for.
        b->SetSmImg("small.png");
        return b;
    }
    std::unique_ptr<TestBoard> NewBoard() {
        auto b = std::make_unique<TestBoard>();
        b->realTools = true;
        return b;
    }
    std::unique_ptr<TestBoard> Resume(const std::string& path, int mode = kMode1024, float thumbRatio = 0.0f) {
        auto b = NewBoard();
        // Only a positive ratio replaces the board's thumbnail lookup. With 0 the board keeps its
        // own lookup, under which the preview tests find no grid shape.
        if (thumbRatio > 0.0f) b->thumbnailSideRatio = ThumbnailRatio(thumbRatio);
        // LoadPuzzleState's return is kept in result: 0 when the game resumes, -1 when it is
        // refused.
        result = b->LoadPuzzleState(path.c_str(), &profile, mode);
        return b;
    }
    // A catalogue whose thumbnail "small.png" has this side ratio.
    static GAME::THUMBNAIL_SIDE_RATIO ThumbnailRatio(float ratio) {
        // Any other name gets 0, which these tests treat as no thumbnail in the catalogue.
        return [ratio](const std::string& name) { return name == "small.png" ? ratio : 0.0f; };
    }
    // Whether the saved-games page's check lets the file at path through.
    static bool Resumable(const std::string& path, float thumbRatio, std::string& why) {
        pugi::xml_document doc;
        // A file that does not parse is reported as not resumable, and the check is never called
        // for it.
        if (!doc.load_file(path.c_str())) return false;
        GAME::PACKED_PICTURE_SIZES sizes;
        // sizes is a fresh local each call, so nothing the check records is carried over to the
        // next file.
        return GAME::SavedGameResumable(doc.document_element(), ThumbnailRatio(thumbRatio), sizes, why);
    }
    // Writes a valid saved game of a fresh cut to `path`, edited on the way.
    void WriteEdited(const std::string& path, const std::function<void(pugi::xml_node)>& edit) {
        // Starts from the fixture's cut, so every edit begins from a valid 12-piece save.
        auto b = CutBoard();
        // Upright, so that a group an edit makes holds together.
        for (PUZZLE_PIECES* p : b->grid) p->trt = 0;
        // With saveFile set, the save writes to exactly this path instead of taking the next free
        // number.
        b->saveFile = path;
        ASSERT_TRUE(b->SavePuzzleState(kFolder.c_str(), kMode1024));
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(path.c_str()));
        edit(doc.document_element());
        // Written back with tab indentation, the same form SavePuzzleState uses for its piece
        // lines.
        ASSERT_TRUE(doc.save_file(path.c_str(), "\t"));
    }

    GAME::PUZZLE_PLAYER_PROFILE profile;
    // 99 is neither 0 nor -1, so a test that reads result without calling Resume cannot pass by
    // chance.
    int result = 99;

private:
    // Taken at construction, before the test body can replace the shared font or text; the
    // destructor puts them back.
    VUZ::JFONT* const sharedFont = GAME::boardShared.comix;
    const char* const noticeText = chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES;
};

TEST_F(SavedGameTest, EveryPieceAndCounterComesBackAsItWas) {
    // Cut upright, then turned by hand the way loading turns pieces.
    auto a = CutBoard(false);
    a->rt = true;
    const std::vector<std::pair<float, float>> upright = Outline(a->grid[5]);
    // Turns, groups, the pocket and odd positions.
    const float xs[12] = {100.5f, 150.5f, 300.25f, 412.0f, 512.0f, 600.75f, 700.0f, 20.0f, 333.0f, 383.0f, 90.0f, 950.5f};
    for (int i = 0; i < 12; ++i) {
        PUZZLE_PIECES* p = a->grid[static_cast<size_t>(i)];
        p->sprite->pos = JST::fPOINT(xs[i], 80.0f + 40.0f * static_cast<float>(i) + 0.5f);
        p->trt = i % 4;
        // Copies the turn of its group partner: piece 1 gets 0 like piece 0, and piece 11 gets 2
        // like piece 10.
        if (i == 1 || i == 11) p->trt = (i - 1) % 4;  // as the other piece of its group
        // Turns the outline and sprite to match trt before saving.
        p->RotationPoint();
    }
    // Numbers 5 and 7 are not the numbers resuming hands out, so renumbering to 1 and 2 shows up.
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
    // Saved as 7, but recounted from the groups when resumed.
    a->cstr = 7;
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    ASSERT_TRUE(fs::exists(kFolder + "1.pzl"));

    auto b = Resume(kFolder + "1.pzl");
    // result was 99 before, so 0 can only come from LoadPuzzleState.
    ASSERT_EQ(result, 0);
    EXPECT_EQ(b->state, 4);
    // Bound to the file it was resumed from; later saves go back to it.
    EXPECT_EQ(b->saveFile, kFolder + "1.pzl");
    EXPECT_EQ(b->resNotice, nullptr) << "same video mode: no notice";
    ASSERT_EQ(b->cols, 4);
    ASSERT_EQ(b->rows, 3);
    EXPECT_EQ(b->Min, 3);
    // The 0.29 distortion travels as the whole number 29.
    EXPECT_FLOAT_EQ(b->distort, 0.29f);
    EXPECT_TRUE(b->rt);
    EXPECT_EQ(b->picName, "pic.png");
    EXPECT_EQ(b->picPack, "DATA/low");
    EXPECT_EQ(b->smallPicName, "small.png");
    // The same picture, grid and distortion give point-for-point the same cut after resuming.
    EXPECT_EQ(Points(b->cut.outline), Points(a->cut.outline)) << "exactly the same cut";
    for (int i = 0; i < 12; ++i) {
        const PUZZLE_PIECES* p = a->grid[static_cast<size_t>(i)];
        const PUZZLE_PIECES* q = b->grid[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(q->sprite->pos.x, p->sprite->pos.x) << i;
        EXPECT_FLOAT_EQ(q->sprite->pos.y, p->sprite->pos.y) << i;
        // No horizontal velocity is left after resuming.
        EXPECT_EQ(q->velocity.x, 0) << i << ": the fly-in ends where it stands";
        EXPECT_EQ(q->trt, p->trt) << i;
        // A quarter turn is 1.5707963 radians; trt 2 expects about 3.1416.
        EXPECT_NEAR(q->sprite->angle, p->trt * 1.5707963f, 1e-5f) << i;
        // Saved group 5 comes back as 1, group 7 as 2, and loose pieces stay 0.
        EXPECT_EQ(q->nstr, p->nstr == 5 ? 1 : p->nstr == 7 ? 2 : 0) << i << ": groups numbered afresh";
        EXPECT_EQ(q->BK, p->BK) << i;
        EXPECT_EQ(Outline(q), Outline(p)) << i << ": the outline is turned to match";
    }
    // Piece 5 has one quarter turn: its outline is the upright one turned once.
    std::vector<std::pair<float, float>> turned;
    // (x, y) to (-y, x) turns a point a quarter turn: (10, 0) becomes (0, 10).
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
    // Ten of the 12 pieces lie on the border of the 4 x 3 grid, and both groups are among them: 6
    // loose border pieces plus 2 groups.
    EXPECT_EQ(b->regBr, 8);
    // The recount gives 2 from the two groups, whatever cstr was saved.
    EXPECT_EQ(b->cstr, 2);
    // The score counter's target follows the loaded score.
    EXPECT_EQ(b->scoreCounter->target, 123);
    // Groups lie behind the loose pieces.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(b->drawOrder[i]->nstr, 0) << i;
    // The four grouped pieces fill slots 8 to 11.
    for (size_t i = 8; i < 12; ++i) EXPECT_NE(b->drawOrder[i]->nstr, 0) << i;
}

TEST_F(SavedGameTest, WritesTheFileInItsOwnForm) {
    auto a = CutBoard(false);
    // 1/3 is written as 0.333333, which the piece line check below expects.
    a->grid[0]->sprite->pos = JST::fPOINT(1.0f / 3.0f, 250.0f);
    a->regT = 12.345678f;
    a->fly = true;
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    const std::string text = ReadFile(kFolder + "1.pzl");
    // rfind at position 0 is a starts-with test: the declaration comes first, then the root tag.
    ASSERT_EQ(text.rfind("<?xml version=\"1.0\"?>\n<Save ", 0), 0u) << "declaration first, no byte-order mark";
    // Takes the root tag from "<Save" to its first '>', so piece attributes are not scanned.
    const std::string root = text.substr(text.find("<Save"), text.find('>', text.find("<Save")) - text.find("<Save"));
    std::vector<std::string> names;
    const std::regex attr(R"(([A-Za-z0-9]+)=")");
    // Collects attribute names in the order they are written.
    for (std::sregex_iterator it(root.begin(), root.end(), attr), end; it != end; ++it) names.push_back((*it)[1]);
    const std::vector<std::string> order = {"ImgAdr", "ImgSmAdr", "ImgPkAdr", "ImgPss", "Min", "distort", "typeborder",
                                            "fly", "frame", "regT", "regTa", "regH", "regCg", "regSc", "regPf", "regBr",
                                            "regF", "rt", "regGVN", "regGVN2", "regFastGlue", "regFinishP", "regRes",
                                            "cstr"};
    EXPECT_EQ(names, order);
    EXPECT_NE(root.find("ImgPss=\"8613\""), std::string::npos);
    // The board's 0.29 distortion appears as 29.
    EXPECT_NE(root.find("distort=\"29\""), std::string::npos);
    EXPECT_NE(root.find("fly=\"true\" frame=\"false\""), std::string::npos);
    EXPECT_NE(root.find("regT=\"12.3457\""), std::string::npos) << "six significant digits";
    // 786432 = 1024 x 768, the mode given to the save.
    EXPECT_NE(root.find("regRes=\"786432\""), std::string::npos);
    // One piece per tab-indented, self-closed line, with its attributes in this order.
    EXPECT_NE(text.find("\n\t<Piece posx=\"0.333333\" posy=\"250\" trt=\"0\" nstr=\"0\" BK=\"0\" />\n"), std::string::npos)
        << text;
    size_t pieces = 0;
    // One "\t<Piece " for each of the 12 cells.
    for (size_t at = text.find("\t<Piece "); at != std::string::npos; at = text.find("\t<Piece ", at + 1)) ++pieces;
    EXPECT_EQ(pieces, 12u);
    // Only 1.pzl remains after a good save.
    for (const auto& e : fs::directory_iterator(kFolder))
        EXPECT_EQ(e.path().filename(), "1.pzl") << "no temporary file is left behind";
}

TEST_F(SavedGameTest, WritingAndReadingTraceTheirSteps) {
    auto a = CutBoard();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    const std::string saved = testing::internal::GetCapturedStdout();
    // The trace names the player folder, then the file being written.
    EXPECT_NE(saved.find("Player dirplayer/\nwriting player/1.pzl\n"), std::string::npos) << saved;

    testing::internal::CaptureStdout();
    auto b = Resume(kFolder + "1.pzl", kMode1440);
    const std::string loaded = testing::internal::GetCapturedStdout();
    ASSERT_EQ(result, 0);
    // The last step pairs the saved mode, 786432, with the current one, 1296000 = 1440 x 900.
    const char* const steps[] = {"Loading... player/1.pzl\n", "loaded\n", "initialisation\n", "tmp= 786432\nres= 1296000\n"};
    size_t at = 0;
    for (const char* step : steps) {
        // Searching from the previous match means the steps must come in this order.
        at = loaded.find(step, at);
        EXPECT_NE(at, std::string::npos) << step << " in order in:\n" << loaded;
        // Ends at the first missing step so it is reported only once.
        if (at == std::string::npos) break;
    }
}

TEST_F(SavedGameTest, ANewGameTakesTheFirstFreeNumberAndAResumedOneKeepsItsFile) {
    WriteFile(kFolder + "1.pzl", "x");
    WriteFile(kFolder + "3.pzl", "x");
    auto a = CutBoard();
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    // 2 is the first gap between the dummy files 1 and 3; a file over 100 bytes is a real save,
    // not the one-byte dummy.
    EXPECT_GT(ReadFile(kFolder + "2.pzl").size(), 100u);
    // Numbers 1 to 3 are now taken, so this save takes 4.
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    EXPECT_TRUE(fs::exists(kFolder + "4.pzl")) << "a game not resumed takes a new number each time";
    // A game that was not resumed stays unbound, which is why each of its saves takes a fresh
    // number.
    EXPECT_TRUE(a->saveFile.empty());

    auto b = Resume(kFolder + "2.pzl");
    ASSERT_EQ(result, 0);
    b->regSc = 999;
    // The resumed game writes back to 2.pzl.
    ASSERT_TRUE(b->SavePuzzleState(kFolder.c_str(), kMode1024));
    // 5 would be the next free number; its absence shows no new file was made.
    EXPECT_FALSE(fs::exists(kFolder + "5.pzl"));
    // The changed score reached 2.pzl itself.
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
        // The folder is emptied for each case so the previous case's files are not counted.
        fs::remove_all(kFolder);
        fs::create_directories(kFolder);
        C_MAX_SAVES = c.limit;
        // One-byte dummies stand for other games' saves.
        for (int n = 1; n <= c.present; ++n) WriteFile(kFolder + std::to_string(n) + ".pzl", "x");
        auto a = CutBoard();
        a->regSc = 4242;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
        const std::string trace = testing::internal::GetCapturedStdout();
        // The trace reports a limit one above the replaced number: replacing 149 reports max_save
        // 150, including the 0 and 1 cases.
        const int limit = c.replaced + 1;
        const std::string path = kFolder + std::to_string(c.replaced) + ".pzl";
        EXPECT_NE(trace.find("Saved games 1 to " + std::to_string(c.replaced) + " all exist (max_save " +
                             std::to_string(limit) + "): replacing " + path + "\n"),
                  std::string::npos)
            << trace;
        EXPECT_NE(ReadFile(path).find("regSc=\"4242\""), std::string::npos);
        // Every lower number keeps its dummy.
        for (int n = 1; n < c.replaced; ++n) EXPECT_EQ(ReadFile(kFolder + std::to_string(n) + ".pzl"), "x") << n;
        int files = 0;
        for (const auto& e : fs::directory_iterator(kFolder)) files += e.path().extension() == ".pzl";
        // The count stays at present: the last file was overwritten, and none was added at the
        // limit.
        EXPECT_EQ(files, c.present) << "no number at or above the limit";
        // Not bound to the number it took, so the next save of this game looks for a number again.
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
        // Limit 5 leaves numbers 1 to 4 for saves.
        C_MAX_SAVES = 5;
        for (int n = 1; n <= c.present; ++n) WriteFile(kFolder + std::to_string(n) + ".pzl", "x");
        // A folder named 4.pzl makes the only number left unwritable.
        if (c.blocked) fs::create_directories(kFolder + "4.pzl");
        auto a = CutBoard();
        a->saveFile = c.resumed;
        testsupport::StderrCapture captured;
        // Only the blocked case fails to save.
        EXPECT_EQ(a->SavePuzzleState(kFolder.c_str(), kMode1024), !c.blocked);
        // Only overwriting an existing save produces the warning. A free number, a resumed game's
        // own file and a failed write say nothing.
        EXPECT_EQ(captured.Take(), c.told);
    }
}

TEST_F(SavedGameTest, AtTheLimitAResumedGameStillGoesBackToItsOwnFile) {
    for (int n = 1; n <= 4; ++n) WriteFile(kFolder + std::to_string(n) + ".pzl", "x");
    C_MAX_SAVES = 5;
    auto a = CutBoard();
    a->regSc = 4242;
    // The game is bound to 2.pzl while 1 to 4 exist under limit 5.
    a->saveFile = kFolder + "2.pzl";
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    EXPECT_NE(ReadFile(kFolder + "2.pzl").find("regSc=\"4242\""), std::string::npos);
    // 4.pzl, which a new game would take at this limit, keeps its dummy.
    EXPECT_EQ(ReadFile(kFolder + "4.pzl"), "x");
}

TEST_F(SavedGameTest, ALimitThatLeavesNoNumberCountsAsTheDefault) {
    // A config.xml without max_save reads 0; 1 leaves no number either.
    for (int limit : {0, 1}) {
        fs::remove_all(kFolder);
        fs::create_directories(kFolder);
        // With limit 0 or 1 no number would be left; the default of 150 applies instead.
        C_MAX_SAVES = limit;
        WriteFile(kFolder + "1.pzl", "x");
        auto a = CutBoard();
        ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024)) << limit;
        // Under the default, 1.pzl is taken and 2 is free, so nothing is replaced.
        EXPECT_EQ(ReadFile(kFolder + "1.pzl"), "x") << limit << ": another game's save stays";
        EXPECT_TRUE(fs::exists(kFolder + "2.pzl")) << limit;
    }
}

TEST_F(SavedGameTest, AFailedWriteIsReportedAndLeavesNothingBehind) {
    auto a = CutBoard();
    // A missing folder makes the save fail, and the next line shows the folder was not created for
    // it.
    EXPECT_FALSE(a->SavePuzzleState("no-such-folder/", kMode1024));
    EXPECT_FALSE(fs::exists("no-such-folder"));
    EXPECT_FALSE(a->SavePuzzleState("", kMode1024));
    // A null folder is refused like an empty one.
    EXPECT_FALSE(a->SavePuzzleState(nullptr, kMode1024));
    EXPECT_FALSE(fs::exists("1.pzl")) << "never into the working directory";
    // A fresh board with no picture has nothing to save.
    EXPECT_FALSE(NewBoard()->SavePuzzleState(kFolder.c_str(), kMode1024)) << "a board with no picture yet";
    // The file it was resumed from cannot be replaced (a folder stands there).
    fs::create_directories(kFolder + "7.pzl");
    a->saveFile = kFolder + "7.pzl";
    // The bound file is a directory, so the write back fails and no other number is taken.
    EXPECT_FALSE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    // The blocking folder is left as it was.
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
        // regF 1 is a board already in one unit.
        if (c == 0) a->regF = 1;
        if (c == 1) a->winWave = 3;
        if (c == 2) {
            a->winWave = -2;
            // With winWave at -2, LevelWin opens the win dialog for the third case.
            a->LevelWin();
        }
        EXPECT_FALSE(a->SavePuzzleState(kFolder.c_str(), kMode1024)) << cases[c];
        // Each refusal leaves the folder empty.
        EXPECT_TRUE(fs::is_empty(kFolder)) << cases[c];
    }
}

TEST_F(SavedGameTest, TheSetUpPreviewSavesNoPiecesAndResumesAfresh) {
    auto a = InitBoard();
    a->DrawGrid(0xFF000000ul, 0, 0);
    // DrawGrid and then state 2 put the board in the set-up preview before any cut.
    a->state = 2;
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    // Without pieces the file holds only the root's attributes.
    EXPECT_EQ(ReadFile(kFolder + "1.pzl").find("<Piece"), std::string::npos);

    // Without the catalogue's shape the grid is unknown: refused.
    auto refused = Resume(kFolder + "1.pzl");
    // Without a thumbnail ratio there is no grid shape, so the preview is refused.
    EXPECT_EQ(result, -1);
    // The refused board never reaches play, state 4.
    EXPECT_NE(refused->state, 4);

    // 0.75 = 150 / 200 gives the 4 x 3 grid.
    auto b = Resume(kFolder + "1.pzl", kMode1024, 0.75f);
    ASSERT_EQ(result, 0);
    // Loading cuts with turning off, so the generator draws no turns.
    auto fresh = CutBoard(false);
    ASSERT_EQ(b->grid.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(b->grid[i]->nstr, 0);
        EXPECT_EQ(b->grid[i]->trt, 0);
        // Each piece flies to the scatter point a fresh cut gives it.
        EXPECT_EQ(b->grid[i]->dest.x, fresh->grid[i]->dest.x) << i << ": flies in to its scatter point";
        EXPECT_EQ(b->grid[i]->dest.y, fresh->grid[i]->dest.y) << i;
    }
    // Twelve loose pieces count as twelve parts.
    EXPECT_EQ(b->regF, 12);
}

TEST_F(SavedGameTest, FewerPiecesThanTheGridLeaveTheOthersAsCut) {
    WriteEdited(kFolder + "1.pzl", [](pugi::xml_node root) {
        int i = 0;
        for (pugi::xml_node e = root.first_child(); e;) {
            pugi::xml_node next = e.next_sibling();
            // Pieces 0 to 4 get posx 777 and pieces 5 to 11 are removed; next is taken first so
            // the walk survives the removal.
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
            // The pieces left in the file take the edited x.
            EXPECT_EQ(b->grid[i]->GetPosX(), 777) << i;
        } else {
            // The seven removed pieces stay where a fresh cut puts them.
            EXPECT_EQ(b->grid[i]->dest.x, fresh->grid[i]->dest.x) << i;
            EXPECT_EQ(b->grid[i]->dest.y, fresh->grid[i]->dest.y) << i;
        }
    }
}

// Saved games that resuming refuses: a valid game of the 200 x 150 picture
// edited (or raw text in its place), and the side ratio of its catalogue
// thumbnail (0: none in the catalogue).
struct UnusableCase {
    // Names the case in failure messages.
    const char* what;
    std::function<void(pugi::xml_node)> edit;  // null: the raw text below
    std::string raw;
    // 0 means no thumbnail in the catalogue, as in Resume.
    float thumbRatio = 0.0f;
};

std::vector<UnusableCase> UnusableCases() {
    // set builds an edit that overwrites one root attribute with a fixed value.
    auto set = [](const char* name, const char* value) {
        return [=](pugi::xml_node r) { r.attribute(name) = value; };
    };
    // Copies the first piece to the end: 13 pieces for a 12-cell grid.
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
             // Group 4 on all 12 pieces makes the saved board a single unit.
             for (pugi::xml_node e : r.children()) e.attribute("nstr") = 4;
         },
         ""},
        {"cells under 10 pixels",
         [](pugi::xml_node r) {
             // Min 40 on the 150-pixel side gives cells of 3.75 pixels; the pieces are removed, so
             // the grid comes from the thumbnail as in a preview.
             r.attribute("Min") = 40;
             while (r.first_child()) r.remove_child(r.first_child());
         },
         "", 0.75f},
        {"absurd piece count",
         [](pugi::xml_node r) {
             // Two billion pieces on the shorter side, with the pieces removed in the same way.
             r.attribute("Min") = 2000000000;
             while (r.first_child()) r.remove_child(r.first_child());
         },
         "", 0.75f},
    };
}

TEST_F(SavedGameTest, UnusableFilesAreRefusedAndStayOnDisk) {
    int n = 0;
    for (const UnusableCase& c : UnusableCases()) {
        // Each case gets its own numbered file.
        const std::string path = kFolder + std::to_string(++n) + ".pzl";
        if (c.edit) {
            WriteEdited(path, c.edit);
        } else {
            WriteFile(path, c.raw);
        }
        // Kept to show that a refusal neither rewrites nor deletes the file.
        const std::string before = ReadFile(path);
        auto b = Resume(path, kMode1024, c.thumbRatio);
        EXPECT_EQ(result, -1) << c.what;
        EXPECT_NE(b->state, 4) << c.what;
        EXPECT_EQ(ReadFile(path), before) << c.what;
        // A refused resume leaves no pack selected in the file system.
        EXPECT_EQ(VUZ::ifile.ZipGetCurrentPack(), nullptr) << c.what << ": no pack left selected";
    }
}

// A refused saved game is told on standard error, once per file however
// often the player asks for it; the check the saved-games page makes before
// anything is cut refuses every one of them, and lets through the games that
// resume.
TEST_F(SavedGameTest, RefusedFilesAreToldOnceAndTheCheckBeforeTheCutRefusesThemToo) {
    // Clears the memory of files already reported, so earlier tests do not silence this one.
    VUZ::ForgetDataFileReportsForTests();
    // The board made here reports the test's packs before capture starts, so they do not count as
    // lines below.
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
            // A second resume of the same file, to show nothing more is told.
            Resume(path, kMode1024, c.thumbRatio);
            told = captured.Take();
        }
        // Exactly one line for both attempts together.
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
        // The line starts with "Warning: " and the file's path.
        EXPECT_EQ(told.rfind("Warning: " + path + " ", 0), 0u) << told;
        const std::string instead = ": the game stays in the menu.\n";
        // Checks that the line ends with the menu sentence.
        EXPECT_TRUE(told.size() > instead.size() && told.compare(told.size() - instead.size(), instead.size(), instead) == 0)
            << told;
        // The page leaves out files that do not parse before this check.
        if (pugi::xml_document doc; doc.load_file(path.c_str())) {
            std::string why;
            GAME::PACKED_PICTURE_SIZES sizes;
            EXPECT_FALSE(GAME::SavedGameResumable(doc.document_element(), ThumbnailRatio(c.thumbRatio), sizes, why));
            // Whenever the check refuses, it gives a reason.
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
        // The page's check and the resume must agree on each good case.
        EXPECT_EQ(Resumable(path, g.thumbRatio, why), g.resumes) << why;
        Resume(path, kMode1024, g.thumbRatio);
        // The preview without a thumbnail is refused by both.
        EXPECT_EQ(result, g.resumes ? 0 : -1);
    }
}

TEST_F(SavedGameTest, ValuesOutOfRangeArePutRightOnLoading) {
    WriteEdited(kFolder + "1.pzl", [](pugi::xml_node r) {
        // 250 is read as 2.5 and brought back to 1.0.
        r.attribute("distort") = 250;
        r.attribute("regSc") = -5;
        r.attribute("regTa") = "-3";
        // 0.0004 is under the clock's step and reads as 0.
        r.attribute("regT") = "0.0004";
        r.attribute("regH") = -1;
        // Saved as 1, but the pieces give 11.
        r.attribute("regF") = 1;   // recounted from the pieces
        r.attribute("cstr") = -9;  // recounted too
        std::vector<pugi::xml_node> e;
        for (pugi::xml_node p : r.children()) e.push_back(p);
        // trt 7 and -1 both come back as 3: -1 wraps to 3, as modulo 4.
        e[0].attribute("trt") = 7;
        e[1].attribute("trt") = -1;
        e[2].attribute("nstr") = -4;
        // The non-finite and far positions (nan, 1e9, -inf) send pieces 3 to 5 back to their
        // scatter points.
        e[3].attribute("posx") = "nan";
        e[4].attribute("posy") = "1e9";
        e[5].attribute("posx") = "-inf";
        // Pieces 6 and 7, both left upright by WriteEdited, form the only group, so it holds and
        // is numbered 1.
        e[6].attribute("nstr") = 12;
        e[7].attribute("nstr") = 12;
        // Any BK other than 0 reads as 1.
        e[8].attribute("BK") = 5;
        // -60000 is within the 65536 bound, so it is kept as written.
        e[9].attribute("posx") = "-60000";
    });
    auto b = Resume(kFolder + "1.pzl");
    ASSERT_EQ(result, 0);
    auto fresh = CutBoard(false);
    EXPECT_FLOAT_EQ(b->distort, 1.0f);
    EXPECT_EQ(b->regSc, 0);
    EXPECT_FLOAT_EQ(b->regTa, 0.0f);
    EXPECT_FLOAT_EQ(b->regT, 0.0f) << "below the clock's step";
    EXPECT_EQ(b->regH, 0);
    EXPECT_EQ(b->grid[0]->trt, 3);
    EXPECT_EQ(b->grid[1]->trt, 3);
    EXPECT_EQ(b->grid[2]->nstr, 0);
    for (size_t i : {3u, 4u, 5u}) {
        EXPECT_EQ(b->grid[i]->GetPosX(), b->grid[i]->dest.x) << i << ": back at its scatter point";
        EXPECT_TRUE(std::isfinite(b->grid[i]->sprite->pos.x));
        // Any position kept stays within 65536 of the origin.
        EXPECT_LT(std::fabs(b->grid[i]->sprite->pos.y), 65537.0f);
    }
    EXPECT_EQ(b->grid[8]->BK, 1);
    EXPECT_FLOAT_EQ(b->grid[9]->sprite->pos.x, -60000.0f) << "inside the limit: kept, the board pushes it back";
    // 12 pieces with one two-piece group: 11 parts.
    EXPECT_EQ(b->regF, 11);
    EXPECT_EQ(b->cstr, 1) << "one group, numbered 1";

    // With turning off every piece comes back upright.
    WriteEdited(kFolder + "2.pzl", [](pugi::xml_node r) {
        // Turning off makes every saved turn read as 0.
        r.attribute("rt") = false;
        for (pugi::xml_node p : r.children()) p.attribute("trt") = 2;
    });
    auto c = Resume(kFolder + "2.pzl");
    ASSERT_EQ(result, 0);
    for (const PUZZLE_PIECES* p : c->grid) EXPECT_EQ(p->trt, 0);
    // Piece 4 upright again has the outline of a fresh cut.
    EXPECT_EQ(Outline(c->grid[4]), Outline(fresh->grid[4]));
}

TEST_F(SavedGameTest, GroupsAreNumberedAfreshAndCountersStayWithinWhatTheGameCanReach) {
    WriteEdited(kFolder + "1.pzl", [](pugi::xml_node r) {
        r.attribute("cstr") = INT_MAX;
        r.attribute("regCg") = INT_MAX;
        r.attribute("regFastGlue") = INT_MAX;
        std::vector<pugi::xml_node> e;
        for (pugi::xml_node p : r.children()) {
            // Everything is made upright first, so only piece 10 below disagrees.
            p.attribute("trt") = 0;
            e.push_back(p);
        }
        // INT_MAX on pieces 0 and 1 and 40 on pieces 6 and 7 become groups 1 and 2, in grid order.
        e[0].attribute("nstr") = INT_MAX;
        e[1].attribute("nstr") = INT_MAX;
        e[6].attribute("nstr") = 40;
        e[7].attribute("nstr") = 40;
        // A group whose pieces disagree in turn cannot hold together.
        e[9].attribute("nstr") = 9;
        e[10].attribute("nstr") = 9;
        // Piece 10 turned while piece 9 is upright: their group is split.
        e[10].attribute("trt") = 1;
    });
    auto b = Resume(kFolder + "1.pzl");
    ASSERT_EQ(result, 0);
    // Pieces 9 and 10 come back loose.
    const int expected[12] = {1, 1, 0, 0, 0, 0, 2, 2, 0, 0, 0, 0};
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(b->grid[i]->nstr, expected[i]) << i;
    EXPECT_EQ(b->grid[10]->trt, 1) << "the split pieces keep their turns";
    // Two groups survive, so cstr is 2, not INT_MAX.
    EXPECT_EQ(b->cstr, 2);
    EXPECT_EQ(b->regF, 10);
    EXPECT_EQ(b->regCg, 2) << "12 pieces in 10 parts: 2 connections";
    // regFastGlue, saved as INT_MAX, is brought down to 2, the connections the pieces show.
    EXPECT_EQ(b->regFastGlue, 2);

    // The next connection gives out a new number that is saved and comes back.
    auto index = [&](const PUZZLE_PIECES* p) {
        // Campai takes draw-order indices, so each grid piece is looked up in drawOrder.
        return static_cast<int>(std::find(b->drawOrder.begin(), b->drawOrder.end(), p) - b->drawOrder.begin());
    };
    // heldTime is set before the join; the join below raises regFastGlue with it.
    b->heldTime = 0.5f;
    // Joins pieces 2 and 3; the new group takes 3, the number after 1 and 2.
    b->Campai(index(b->grid[2]), index(b->grid[3]));
    EXPECT_EQ(b->grid[2]->nstr, 3);
    EXPECT_EQ(b->regCg, 3);
    EXPECT_EQ(b->regFastGlue, 3);
    ASSERT_TRUE(b->SavePuzzleState(kFolder.c_str(), kMode1024));
    auto c = Resume(kFolder + "1.pzl");
    ASSERT_EQ(result, 0);
    EXPECT_NE(c->grid[2]->nstr, 0);
    EXPECT_EQ(c->grid[2]->nstr, c->grid[3]->nstr);
    // Groups {0,1}, {6,7} and {2,3} leave 12 - 3 = 9 parts.
    EXPECT_EQ(c->regF, 9);
}

TEST_F(SavedGameTest, ThePreviewFramesAreWrittenButAResumedGameStartsWithTheBoardsDefaults) {
    auto a = CutBoard();
    a->fly = true;
    a->frame = true;
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    // Both flags are written as true.
    EXPECT_NE(ReadFile(kFolder + "1.pzl").find("fly=\"true\" frame=\"true\""), std::string::npos);
    auto b = Resume(kFolder + "1.pzl");
    ASSERT_EQ(result, 0);
    const auto fresh = NewBoard();
    // The resumed board takes a new board's fly and frame, not the saved ones.
    EXPECT_EQ(b->fly, fresh->fly);
    EXPECT_EQ(b->frame, fresh->frame);
}

TEST_F(SavedGameTest, NumbersAreWrittenAndReadWithADecimalPointWhateverTheLocale) {
    // Skipped where no comma locale can be set up.
    if (!testsupport::UseCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma can be made here";
    struct RESTORE {
        // Leaves the comma locale in a destructor, so even an ASSERT that ends the test restores
        // it.
        ~RESTORE() { testsupport::LeaveCommaLocale(); }
    } restore;

    auto a = CutBoard();
    a->regTa = 75.5f;
    a->grid[0]->sprite->pos = JST::fPOINT(100.25f, 80.5f);
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    const std::string text = ReadFile(kFolder + "1.pzl");
    // Written with a point although the locale uses a comma.
    EXPECT_NE(text.find("regTa=\"75.5\""), std::string::npos);
    EXPECT_NE(text.find("posx=\"100.25\" posy=\"80.5\""), std::string::npos);
    auto b = Resume(kFolder + "1.pzl");
    ASSERT_EQ(result, 0);
    // Read back under the same locale to the same values.
    EXPECT_FLOAT_EQ(b->regTa, 75.5f);
    EXPECT_FLOAT_EQ(b->grid[0]->sprite->pos.x, 100.25f);
    EXPECT_FLOAT_EQ(b->grid[0]->sprite->pos.y, 80.5f);
}

TEST_F(SavedGameTest, ACompleteFrameStaysBehindAndItsWaveDoesNotRunAgain) {
    WriteEdited(kFolder + "1.pzl", [](pugi::xml_node r) {
        int i = 0;
        for (pugi::xml_node p : r.children()) {
            // Cell i is column i % 4, row i / 4: i = 5 is column 1, row 1, an inner cell. The 10
            // border pieces get group 3.
            const int col = i % 4, row = i / 4;
            const bool border = col == 0 || col == 3 || row == 0 || row == 2;
            p.attribute("nstr") = border ? 3 : 0;
            ++i;
        }
    });
    auto b = Resume(kFolder + "1.pzl");
    ASSERT_EQ(result, 0);
    // The whole frame counts as one border unit.
    EXPECT_EQ(b->regBr, 1);
    // The frame's 10 pieces.
    EXPECT_EQ(b->regFinishP, 10);
    EXPECT_EQ(b->borderWave, -2);
    // The frame plus the 2 loose inner pieces: 3 parts.
    EXPECT_EQ(b->regF, 3);
    // The two loose inner pieces take slots 0 and 1.
    for (size_t i = 2; i < 12; ++i) EXPECT_EQ(b->drawOrder[i]->nstr, 1) << i << ": the frame, numbered afresh";
    const bool border = b->borderOnly;
    // SetBorder gives the same borderOnly back.
    EXPECT_EQ(b->SetBorder(), border) << "border-only mode is refused once the wave has run";
}

TEST_F(SavedGameTest, WithACompleteFrameTheOtherGroupsStillGoBehindEveryLoosePiece) {
    // 5 x 4 cells: the 14 border pieces form the frame, two inner pieces a
    // group, four inner pieces are loose.
    auto a = CutBoard(true, 0.0f, 4);
    ASSERT_EQ(a->cols, 5);
    ASSERT_EQ(a->rows, 4);
    for (PUZZLE_PIECES* p : a->grid) {
        // Border pieces 20 - 6 = 14 join group 3, inner ones stay loose, and all are upright.
        p->nstr = p->border ? 3 : 0;
        p->trt = 0;
    }
    // Cells 6 and 7 are row 1, columns 1 and 2, both inner.
    a->grid[6]->nstr = a->grid[7]->nstr = 5;
    a->cstr = 5;
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));

    auto b = Resume(kFolder + "1.pzl");
    ASSERT_EQ(result, 0);
    ASSERT_EQ(b->drawOrder.size(), 20u);
    EXPECT_EQ(b->regBr, 1);
    EXPECT_EQ(b->regFinishP, 14);
    // Frame, inner group and 4 loose pieces: 6 parts.
    EXPECT_EQ(b->regF, 6);
    // Numbered afresh in grid order: the frame 1, the inner group 2.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(b->drawOrder[i]->nstr, 0) << i;
    for (size_t i = 4; i < 6; ++i) EXPECT_EQ(b->drawOrder[i]->nstr, 2) << i;
    // The frame takes the last 14 slots.
    for (size_t i = 6; i < 20; ++i) EXPECT_EQ(b->drawOrder[i]->nstr, 1) << i;
}

TEST_F(SavedGameTest, AGameSavedWhilePiecesFlyInKeepsThemWhereTheyLand) {
    auto a = InitBoard(false);
    a->Narezator();
    a->state = 4;
    a->Reset(0);
    ASSERT_EQ(a->grid.size(), 12u);
    // Half-way: every piece still in flight, most of them off the screen.
    for (PUZZLE_PIECES* p : a->grid) p->Update(false, 0.3f);
    int offScreen = 0;
    for (const PUZZLE_PIECES* p : a->grid) {
        // Still more than 5 pixels from the scatter point, counting x and y together.
        ASSERT_GT(std::abs(p->dest.x - p->GetPosX()) + std::abs(p->dest.y - p->GetPosY()), 5) << "still flying";
        if (p->GetPosX() < 0 || p->GetPosX() > 1024 || p->GetPosY() < 0 || p->GetPosY() > 768) ++offScreen;
    }
    EXPECT_GT(offScreen, 0) << "the flight starts outside the screen";
    // Saved while every piece is in flight.
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    // Where they land when the flight goes on (frames of 50 ms).
    for (int pass = 0; pass < 100; ++pass)
        for (PUZZLE_PIECES* p : a->grid) p->Update(false, 0.05f);
    std::vector<JST::iPOINT> lands;
    for (const PUZZLE_PIECES* p : a->grid) lands.emplace_back(p->GetPosX(), p->GetPosY());

    // Resumed from the mid-flight save; each piece should end near where the continued flight
    // landed.
    auto b = Resume(kFolder + "1.pzl");
    ASSERT_EQ(result, 0);
    for (size_t i = 0; i < 12; ++i) {
        // A flight stops within 5 pixels of its end point, which is kept.
        EXPECT_NEAR(b->grid[i]->GetPosX(), lands[i].x, 5) << i;
        EXPECT_NEAR(b->grid[i]->GetPosY(), lands[i].y, 5) << i;
    }
}

// --- The notice for another video mode -------------------------------------------------

TEST_F(SavedGameTest, ResumedInAnotherVideoModeTheNoticeOpensAndHoldsPlay) {
    auto a = CutBoard();
    // regTa 10, so the frames below show whether it moves.
    a->regTa = 10.0f;
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    auto same = Resume(kFolder + "1.pzl", kMode1024);
    // Resumed in the mode it was saved in: no notice.
    EXPECT_EQ(same->resNotice, nullptr);

    auto b = Resume(kFolder + "1.pzl", kMode1440);
    ASSERT_EQ(result, 0);
    ASSERT_NE(b->resNotice, nullptr);
    board = std::move(b);
    const PUZZLE_PIECES* p = board->grid[0];
    // Tries to pick up piece 0 while the notice is open.
    MoveMouse(p->GetPosX(), p->GetPosY());
    LeftDown();
    // Frame gives 0 while the notice holds play.
    EXPECT_EQ(Frame(0.5f), 0);
    LeftUp();
    EXPECT_EQ(Frame(0.5f), 0);
    EXPECT_FLOAT_EQ(board->regTa, 10.0f) << "time stands still";
    EXPECT_EQ(board->held, 0) << "nothing can be picked";

    // OK closes it and play goes on.
    BUTTONACT* ok = board->resNotice->ok;
    // Clicks at the OK button's position.
    Click(static_cast<int>(ok->pos.x), static_cast<int>(ok->pos.y));
    EXPECT_EQ(board->resNotice, nullptr);
    Frame(0.5f);
    // One 0.5 s frame after closing: 10 becomes 10.5.
    EXPECT_FLOAT_EQ(board->regTa, 10.5f);
}

TEST_F(SavedGameTest, CancellingTheNoticeLeavesPlay) {
    auto a = CutBoard();
    // Saved with mode 0, which differs from 1024 x 768 on resume.
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), 0));
    board = Resume(kFolder + "1.pzl", kMode1024);
    ASSERT_NE(board->resNotice, nullptr) << "saved at the desktop's size (0), resumed at 1024 x 768";
    BUTTONACT* cancel = board->resNotice->cancel;
    // Cancel makes Click return kLeave.
    EXPECT_EQ(Click(static_cast<int>(cancel->pos.x), static_cast<int>(cancel->pos.y)),
              GAME::PUZZLE_PIECES_SYSTEM::kLeave);
    EXPECT_EQ(board->resNotice, nullptr);
}

TEST_F(SavedGameTest, TheNoticeSitsInTheMiddleAndOnlyTheMouseAnswersIt) {
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_GUI);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_GUI);
    PUZZLE_MESSAGE_RESOLUTION n;
    VUZ::ifile.ZipClearSelection();
    // The centre of 1024 x 768.
    EXPECT_FLOAT_EQ(n.pos.x, 512.0f);
    EXPECT_FLOAT_EQ(n.pos.y, 384.0f);
    // The buttons sit a quarter of the notice's height below its centre.
    const float y = 384.0f + kNoticeH * 0.25f;
    // OK half an OK width to the left of the centre, Cancel the same distance to the right.
    EXPECT_FLOAT_EQ(n.ok->pos.x, 512.0f - kOkW / 2);
    EXPECT_FLOAT_EQ(n.cancel->pos.x, 512.0f + kOkW / 2);
    EXPECT_FLOAT_EQ(n.ok->pos.y, y);
    EXPECT_FLOAT_EQ(n.cancel->pos.y, y);
    // The mouse is away from both buttons, so only the keys could answer.
    MoveMouse(10, 10);
    for (int key : {13, 27}) {
        fake.Key(key, true);
        // Neither key gives an answer: Update returns 0.
        EXPECT_EQ(n.Update(), 0) << key;
        fake.AgeInput();
        fake.Key(key, false);
    }
    // Drawn: the window, then OK, then Cancel.
    fake.ClearDraws();
    n.Render();
    std::vector<unsigned long> drawn;
    for (const platform::DrawCall& d : testsupport::Quads(fake.draws())) drawn.push_back(d.texture);
    const unsigned long order[] = {n.GetTexture(), n.ok->GetTexture(), n.cancel->GetTexture()};
    auto it = drawn.begin();
    for (unsigned long texture : order) {
        // Each search starts after the previous match, so order matters and other draws may fall
        // between.
        it = std::find(it, drawn.end(), texture);
        ASSERT_NE(it, drawn.end()) << texture << " in order";
        ++it;
    }
}

TEST_F(SavedGameTest, TheNoticeTextIsCentredOnTheWindowAsAWholeBlock) {
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_GUI);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_GUI);
    PUZZLE_MESSAGE_RESOLUTION n;
    VUZ::ifile.ZipClearSelection();
    VUZ::JFONT font(testsupport::WriteBitmapFont("notice.fnt", "notice.png", 20).c_str());
    GAME::boardShared.comix = &font;
    struct Case {
        const char* text;
        float scale;
    };
    // One line, four lines, and two lines at 1.5 times the size: the whole block is centred, not
    // only its first line.
    for (const Case& c : {Case{"one line", 1.0f}, Case{"four\nlines\nof\ntext", 1.0f}, Case{"two\nlines", 1.5f}}) {
        chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES = c.text;
        font.SetSize(c.scale);
        fake.ClearDraws();
        n.Render();
        float top = 1e9f, bottom = -1e9f;
        for (const platform::DrawCall& d : testsupport::Quads(fake.draws())) {
            // Only quads drawn with the font page's texture are glyphs.
            if (d.texture != static_cast<platform::TextureHandle>(font.page->GetTexture())) continue;
            for (const platform::Vertex& v : d.vertices) {
                top = std::min(top, v.y);
                bottom = std::max(bottom, v.y);
            }
        }
        ASSERT_LT(top, bottom) << c.text << ": the text is drawn";
        // The block's middle lies within one pixel of the notice's centre.
        EXPECT_NEAR(0.5f * (top + bottom), n.pos.y, 1.0f) << c.text << " x" << c.scale;
        // The text's top stays below the notice's top edge.
        EXPECT_GT(top, n.pos.y - 0.5f * n.QuadHeight()) << c.text << ": within the window";
    }
}

}  // namespace
}  // namespace boardtest
