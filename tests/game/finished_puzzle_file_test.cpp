// The finished-puzzle file: appending wins, reading them back for the score
// board, damaged files set aside, the file name, the scores button.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include "config/load_config.h"
#include "config/resource_values.h"
#include "flow_fixture.h"
#include "game/finished_puzzle_file.h"
#include "platform/fs.h"
#include "support/comma_locale.h"
#include "support/fifo_guard.h"
#include "support/temp_folder.h"
#include "players/item_score.h"
#include "players/score_board.h"
#include "widgets/button_map4.h"

namespace flow_test {
namespace {

namespace fs = std::filesystem;

// The path is relative to the working directory, and the fixture creates its "player" folder
// first, so every append has a folder to write into.
const char* const kPath = "player/Progress.xml";

// Builds one win record from its five fields; face is the thumbnail name that lookups compare
// against, and time is in seconds, as the score board's reading of 3725.9 as 62 minutes 5 seconds
// shows.
GAME::FINISHED_PUZZLE Win(const char* face, int score, int count, bool rot, double time) {
    GAME::FINISHED_PUZZLE f;
    f.face = face;
    f.score = score;
    f.count = count;
    f.rotata = rot;
    f.time = time;
    return f;
}

class FinishedPuzzleFile : public ::testing::Test {
protected:
    // Only the folder is made here; the file itself is left to the first append, which the next
    // test checks creates it with its declaration and root.
    FinishedPuzzleFile() { fs::create_directories("player"); }
};

TEST_F(FinishedPuzzleFile, FirstWinCreatesTheFileWithItsRoot) {
    ASSERT_TRUE(GAME::AppendFinishedPuzzle(kPath, Win("cat_s.png", 120, 12, true, 3725.9)));
    // The expected text fixes the format: one self-closing element per win, tab-indented, the flag
    // written as "true", and the time given to 17 significant digits so 3725.9 reads back as the
    // same double.
    EXPECT_EQ(testsupport::ReadFile(kPath),
              "<?xml version=\"1.0\"?>\n<root>\n"
              "\t<element face=\"cat_s.png\" score=\"120\" count=\"12\" rotata=\"true\" "
              "time=\"3725.9000000000001\" />\n</root>\n");
}

TEST_F(FinishedPuzzleFile, WinsAreAppendedInOrderAndReadBack) {
    ASSERT_TRUE(GAME::AppendFinishedPuzzle(kPath, Win("a.png", 10, 12, false, 61.5)));
    ASSERT_TRUE(GAME::AppendFinishedPuzzle(kPath, Win("b.png", 20, 96, true, 0.25)));
    ASSERT_TRUE(GAME::AppendFinishedPuzzle(kPath, Win("a.png", 30, 12, false, 12.0)));
    // Reading returns the records in file order, one per element.
    const auto list = GAME::ReadFinishedPuzzles(kPath);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].face, "a.png");
    EXPECT_EQ(list[1].face, "b.png");
    EXPECT_EQ(list[2].face, "a.png");  // the same puzzle won twice: two elements
    EXPECT_EQ(list[1].score, 20);
    EXPECT_EQ(list[1].count, 96);
    EXPECT_TRUE(list[1].rotata);
    EXPECT_DOUBLE_EQ(list[0].time, 61.5);
    EXPECT_EQ(list[2].score, 30);
}

// 0.1f widened to double is 0.10000000149011612; written at full precision, it reads back exactly
// equal, which is why EXPECT_EQ is used instead of EXPECT_DOUBLE_EQ.
TEST_F(FinishedPuzzleFile, TimeKeepsEverySignificantDigitOfTheWidenedFloat) {
    const float playTime = 0.1f;
    ASSERT_TRUE(GAME::AppendFinishedPuzzle(kPath, Win("a.png", 1, 4, false, playTime)));
    EXPECT_NE(testsupport::ReadFile(kPath).find("time=\"0.10000000149011612\""), std::string::npos);
    EXPECT_EQ(GAME::ReadFinishedPuzzles(kPath)[0].time, static_cast<double>(playTime));
}

using testsupport::UseCommaLocale;

TEST_F(FinishedPuzzleFile, TimeIsWrittenAndReadWithAPointInAnyLocale) {
    // When no comma-decimal locale can be set, the locale is still restored before the test is
    // skipped.
    if (!UseCommaLocale()) {
        testsupport::LeaveCommaLocale();
        GTEST_SKIP() << "no comma locale on this system";
    }
    // The write, the read and the file text are all taken under the comma locale, and the locale
    // is left before any assertion, so a failed ASSERT cannot leave it set for later tests.
    const bool written = GAME::AppendFinishedPuzzle(kPath, Win("a.png", 1, 4, false, 3725.9));
    const auto list = GAME::ReadFinishedPuzzles(kPath);
    const std::string text = testsupport::ReadFile(kPath);
    testsupport::LeaveCommaLocale();
    ASSERT_TRUE(written);
    EXPECT_NE(text.find("time=\"3725.9000000000001\""), std::string::npos);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_DOUBLE_EQ(list[0].time, 3725.9);
}

// A missing file is not an error: reading gives an empty list, and the lookup gives -1, the same
// result as for a face that was never won.
TEST_F(FinishedPuzzleFile, MissingFileReadsAsNoWins) {
    EXPECT_TRUE(GAME::ReadFinishedPuzzles(kPath).empty());
    EXPECT_EQ(GAME::IsThisPuzzleWasCollected(kPath, "a.png"), -1);
}

// One kind of damaged file content per test instance; name labels the instance.
struct Damage {
    const char* name;
    const char* bytes;
};

// gtest prints parameters through PrintTo, so failure messages show the case name instead of the
// raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedFile : public FinishedPuzzleFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsSetAsideAndANewFileStarted) {
    // The append must still succeed with damaged content in place: it moves that content, byte for
    // byte, to kPath plus ".bad" and starts a new file holding only this win.
    testsupport::WriteFile(kPath, GetParam().bytes);
    ASSERT_TRUE(GAME::AppendFinishedPuzzle(kPath, Win("a.png", 10, 12, false, 5.0)));
    EXPECT_EQ(testsupport::ReadFile(std::string(kPath) + ".bad"), GetParam().bytes);
    ASSERT_EQ(GAME::ReadFinishedPuzzles(kPath).size(), 1u);

    // A second damaged file does not replace the first one set aside.
    testsupport::WriteFile(kPath, "again<");
    ASSERT_TRUE(GAME::AppendFinishedPuzzle(kPath, Win("b.png", 10, 12, false, 5.0)));
    EXPECT_EQ(testsupport::ReadFile(std::string(kPath) + ".bad"), GetParam().bytes);
    // The second set-aside file is numbered, so ".bad" keeps the first damage. The list then holds
    // only b.png, because the a.png win went aside with "again<".
    EXPECT_EQ(testsupport::ReadFile(std::string(kPath) + ".bad2"), "again<");
    const auto list = GAME::ReadFinishedPuzzles(kPath);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].face, "b.png");
}

// Three kinds of damage: XML cut off inside a tag, well-formed XML whose root is not "root", and a
// zero-length file.
const Damage kDamages[] = {
    {"NotXml", "<root><element face=\"a.png\""},
    {"NoRoot", "<?xml version=\"1.0\"?>\n<scores><element face=\"a.png\"/></scores>\n"},
    {"Empty", ""},
};

// Each case's name becomes the instance suffix, as in
// Files/DamagedFile.IsSetAsideAndANewFileStarted/Empty.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// The file grows by one short element a win: one larger than any reader
// takes is damaged like one that does not parse.
TEST_F(FinishedPuzzleFile, AnOversizedFileIsSetAsideLikeADamagedOne) {
    ASSERT_TRUE(GAME::AppendFinishedPuzzle(kPath, Win("a.png", 10, 12, false, 5.0)));
    std::string big = testsupport::ReadFile(kPath);
    // Adding kMaxXmlFileBytes spaces pushes the file past the limit however short the one-win file
    // was, while its elements stay intact.
    big.append(platform::kMaxXmlFileBytes, ' ');
    testsupport::WriteFile(kPath, big);
    EXPECT_TRUE(GAME::ReadFinishedPuzzles(kPath).empty());
    ASSERT_TRUE(GAME::AppendFinishedPuzzle(kPath, Win("b.png", 10, 12, false, 5.0)));
    // Only the size is compared, because the set-aside copy is too large to compare usefully by
    // content.
    EXPECT_EQ(fs::file_size(std::string(kPath) + ".bad"), big.size());
    const auto list = GAME::ReadFinishedPuzzles(kPath);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].face, "b.png");
}

TEST_F(FinishedPuzzleFile, AWriteThatFailsIsReportedAndChangesNothing) {
    // A missing parent folder makes the append return false, and the folder is not created.
    EXPECT_FALSE(GAME::AppendFinishedPuzzle("no_such_folder/Progress.xml", Win("a.png", 1, 4, false, 1.0)));
    EXPECT_FALSE(fs::exists("no_such_folder"));

    // With a folder at the file's path, the append fails, and the folder is not treated as a
    // damaged file.
    fs::create_directories(std::string(kPath) + "/inside");
    EXPECT_FALSE(GAME::AppendFinishedPuzzle(kPath, Win("a.png", 1, 4, false, 1.0)));
    EXPECT_TRUE(fs::is_directory(std::string(kPath) + "/inside"));  // a folder is never moved aside
    EXPECT_FALSE(fs::exists(std::string(kPath) + ".bad"));
}

// The lookup compares the whole name with case: a missing extension or different case gives -1.
TEST_F(FinishedPuzzleFile, LooksUpAPuzzleByItsExactThumbnailName) {
    ASSERT_TRUE(GAME::AppendFinishedPuzzle(kPath, Win("cat_s.png", 1, 4, false, 1.0)));
    EXPECT_EQ(GAME::IsThisPuzzleWasCollected(kPath, "cat_s.png"), 1);
    EXPECT_EQ(GAME::IsThisPuzzleWasCollected(kPath, "cat_s"), -1);
    EXPECT_EQ(GAME::IsThisPuzzleWasCollected(kPath, "CAT_S.PNG"), -1);
}

// The caller's flag is the guard: the first call appends and sets it, and the second returns false
// without writing, leaving one element.
TEST_F(FinishedPuzzleFile, ABoardIsAppendedOnlyOnce) {
    bool winSaved = false;
    EXPECT_TRUE(GAME::SaveComplitePuzzleOnce(winSaved, kPath, Win("a.png", 1, 4, false, 1.0)));
    EXPECT_TRUE(winSaved);
    EXPECT_FALSE(GAME::SaveComplitePuzzleOnce(winSaved, kPath, Win("a.png", 1, 4, false, 1.0)));
    EXPECT_EQ(GAME::ReadFinishedPuzzles(kPath).size(), 1u);
}

// "nan", "abc" and the out-of-range "1e999" all read as 0.0 in each element returned.
TEST(ScoreRecord, ATimeThatIsNotANumberReadsAsZero) {
    testsupport::WriteFile("p.xml", "<root><element face=\"a\" score=\"5\" count=\"4\" time=\"nan\"/>"
                                    "<element face=\"b\" time=\"abc\"/><element face=\"c\" time=\"1e999\"/></root>");
    for (const auto& f : GAME::ReadFinishedPuzzles("p.xml")) EXPECT_EQ(f.time, 0.0) << f.face;
}

struct NameCase {
    const char* configured;
    const char* used;
};

TEST(FinishedPuzzleFileName, OnlyAPlainNameThatIsNoOtherGameFile) {
    config::LoadDefaultValues();
    // The configured name is a global that other tests read, so it is saved here and restored
    // after the loop; EXPECT inside the loop lets the loop finish, so the restore always runs.
    const char* saved = C_NAME_PROGRESS_FILE;
    const NameCase cases[] = {
        {"Scores.xml", "Scores.xml"}, {"../Scores.xml", "Progress.xml"}, {"a/b.xml", "Progress.xml"},
        {"set.bin", "Progress.xml"},  {"12.pzl", "Progress.xml"},         {"", "Progress.xml"},
        {"..", "Progress.xml"},
    };
    // Only a plain name is used; a parent step, a subfolder, an empty name, ".." and the .bin and
    // .pzl names fall back to Progress.xml. The folder is joined by plain concatenation, "dir/" +
    // name.
    for (const NameCase& c : cases) {
        C_NAME_PROGRESS_FILE = c.configured;
        EXPECT_EQ(GAME::FinishedPuzzleFilePath("dir/"), std::string("dir/") + c.used) << c.configured;
    }
    C_NAME_PROGRESS_FILE = saved;
}

using ScoresFromTheFile = FlowTest;

TEST_F(ScoresFromTheFile, TheScoreBoardGetsOneRecordPerWinInFileOrder) {
    fs::create_directories("player");
    ASSERT_TRUE(GAME::AppendFinishedPuzzle(kPath, Win("a.png", 120, 12, true, 3725.9)));
    ASSERT_TRUE(GAME::AppendFinishedPuzzle(kPath, Win("b.png", 7, 96, false, 59.99)));
    // The unique_ptr owns the board returned for the file; the first argument is passed as
    // nullptr.
    std::unique_ptr<GAME::SCORE_BOARD> board(GAME::OpenScoreBoard(nullptr, kPath));
    ASSERT_EQ(board->Rows().size(), 2u);
    const GAME::REG& first = *board->Rows()[0]->reg;
    EXPECT_EQ(first.Score, 120);
    EXPECT_EQ(first.Pieces, 12);
    EXPECT_EQ(first.Minutes, 62);  // 3725.9 s: 62 minutes and 5 seconds
    EXPECT_EQ(first.Seconds, 5);
    EXPECT_EQ(first.Hours, 0);
    EXPECT_EQ(first.Rotation, 0);  // not read back
    const GAME::REG& second = *board->Rows()[1]->reg;
    EXPECT_EQ(second.Score, 7);
    // 59.99 s is cut down to 59 seconds, not rounded up to a minute.
    EXPECT_EQ(second.Minutes, 0);
    EXPECT_EQ(second.Seconds, 59);

    // A missing file gives an empty board, not a null one, since Rows() is called on it.
    std::unique_ptr<GAME::SCORE_BOARD> empty(GAME::OpenScoreBoard(nullptr, "player/none.xml"));
    EXPECT_TRUE(empty->Rows().empty());
}

// A FIFO in the file's place: the score board opens at once, empty, and a
// win is not recorded into it.
TEST_F(ScoresFromTheFile, AFifoInPlaceOfTheFileIsNeverWaitedOn) {
    fs::create_directories("player");
    // A FIFO at the path, which a plain open for reading would block on while no writer is
    // present.
    testsupport::MakeFifo(kPath);
    size_t rows = 1;
    int collected = 0;
    bool appended = true;
    // The results are copied out of the lambda into variables that start at values different from
    // the expected ones (1, 0, true), so a lambda that never ran fails the checks below.
    EXPECT_TRUE(testsupport::ReturnsWithoutWaitingOn(kPath, [&] {
        std::unique_ptr<GAME::SCORE_BOARD> board(GAME::OpenScoreBoard(nullptr, kPath));
        rows = board->Rows().size();
        collected = GAME::IsThisPuzzleWasCollected(kPath, "a.png");
        appended = GAME::AppendFinishedPuzzle(kPath, Win("a.png", 1, 4, false, 1.0));
    }));
    EXPECT_EQ(rows, 0u);
    EXPECT_EQ(collected, -1);
    EXPECT_FALSE(appended);
    // The FIFO stays where it was and is not set aside as a damaged file.
    EXPECT_EQ(fs::status(kPath).type(), fs::file_type::fifo);
}

using ScoresButton = FlowTest;

TEST_F(ScoresButton, IsEnabledOnlyWhileTheFileExists) {
    JBUTTONMAP4 button(chBUTTON_OK);
    fs::create_directories("player");
    // With the folder present but no file yet, the call returns true and disables the button,
    // state 3; after one win it enables it, state 0.
    EXPECT_TRUE(GAME::CheckScoreBoard(&button, kPath));
    EXPECT_FALSE(button.enabled);
    EXPECT_EQ(button.GetState(), 3);
    ASSERT_TRUE(GAME::AppendFinishedPuzzle(kPath, Win("a.png", 1, 4, false, 1.0)));
    EXPECT_TRUE(GAME::CheckScoreBoard(&button, kPath));
    EXPECT_TRUE(button.enabled);
    EXPECT_EQ(button.GetState(), 0);
}

}  // namespace
}  // namespace flow_test
