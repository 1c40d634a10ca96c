/*
 * Exercises VUZ::iFile on paths relative to the current folder. It covers record files whose line
 * feeds are stored as CR LF and come back byte for byte; prepending and appending text; reading,
 * deleting and creating files and folders; listing a folder; the documents folder and the working
 * directory; and a log that writes nothing before LogInit. Most methods return 0 on success and a
 * nonzero code on failure, while DirDel and CheckFileExist answer with a bool.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/file_system.h"
#include "engine/record_file.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// Builds a byte string from ints, so tests can spell 0x0D, 0x0A and 0x00 directly; each value is
// narrowed to char.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// Walks the list from head along next, collecting names in list order and, when indexes is given,
// each node's index; the caller keeps and frees the list.
std::vector<std::string> Names(VUZ::JINVECPTR<char*>* head, std::vector<int>* indexes = nullptr) {
    std::vector<std::string> names;
    for (auto* node = head; node; node = node->next) {
        names.emplace_back(node->name);
        if (indexes) indexes->push_back(node->index);
    }
    return names;
}

}  // namespace

// ---- Record files ("set.bin") ----

TEST(RecordFile, LineFeedsArePrecededByCarriageReturns) {
    VUZ::iFile file;
    const std::string record = Bytes({0x0A, 0x00, 0x0D, 0x0A});
    ASSERT_EQ(file.SaveData("set.bin", record.data(), 4), 0);
    // Each LF gains a CR in front, even the one already preceded by a CR, so the four bytes LF 00
    // CR LF become the six bytes CR LF 00 CR CR LF.
    EXPECT_EQ(ReadFile("set.bin"), Bytes({0x0D, 0x0A, 0x00, 0x0D, 0x0D, 0x0A}));
    char back[4] = {1, 1, 1, 1};
    // Loading turns each CR LF pair back into LF and keeps the other CR, so the original four
    // bytes return.
    ASSERT_EQ(file.LoadData("set.bin", back, 4), 0);
    EXPECT_EQ(std::string(back, 4), record);
}

TEST(RecordFile, EveryByteValueRoundTrips) {
    VUZ::iFile file;
    std::string record;
    for (int i = 0; i < 76; ++i) record.push_back(static_cast<char>((i * 37 + 10) & 0xFF));
    record[3] = 0x0D;  // lone CR, then LF, then SUB (0x1A) and CR at the very end
    record[4] = 0x0A;
    record[5] = 0x1A;
    record[75] = 0x0D;
    ASSERT_EQ(file.SaveData("set.bin", record.data(), 76), 0);
    std::string disk = ReadFile("set.bin");
    // The file grows by exactly one byte per LF in the record, since only LF gets a CR added.
    EXPECT_EQ(disk.size(), 76u + std::count(record.begin(), record.end(), '\x0A'));
    char back[76];
    // Filling with 0x55 first shows that the load writes every byte of the record rather than
    // leaving old contents.
    std::memset(back, 0x55, sizeof back);
    ASSERT_EQ(file.LoadData("set.bin", back, 76), 0);
    EXPECT_EQ(std::string(back, 76), record);

    // Decoding every two-byte pair: only 0D 0A is special.
    for (int a = 0; a < 256; ++a) {
        const std::string one = Bytes({a, 0x0A});
        uint8_t out[2] = {0, 0};
        // Each pair made of a byte and LF must encode and decode to itself; the byte 0x0D is the
        // case where the disk holds CR CR LF.
        const std::string disk2 = VUZ::EncodeRecordText(one.data(), 2);
        ASSERT_EQ(VUZ::DecodeRecordText(disk2, out, 2), 2u);
        ASSERT_EQ(std::string(reinterpret_cast<char*>(out), 2), one) << a;
    }
}

TEST(RecordFile, ShortFileLeavesTheRestAndIsTraced) {
    VUZ::iFile file;
    WriteFile("set.bin", Bytes({1, 2, 0x0D, 0x0A}));
    char record[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    testing::internal::CaptureStdout();
    ASSERT_EQ(file.LoadData("set.bin", record, 8), 0);
    const std::string trace = testing::internal::GetCapturedStdout();
    // The file decodes to the three bytes 1 2 LF, so the other five bytes of the eight-byte record
    // keep their zeros, and the trace is one line naming the file.
    EXPECT_EQ(std::string(record, 8), Bytes({1, 2, 0x0A, 0, 0, 0, 0, 0}));
    EXPECT_NE(trace.find("set.bin"), std::string::npos);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 1);
}

TEST(RecordFile, LongerFileGivesOnlyTheRecord) {
    VUZ::iFile file;
    WriteFile("set.bin", "abcdefgh");
    char record[4];
    ASSERT_EQ(file.LoadData("set.bin", record, 4), 0);
    EXPECT_EQ(std::string(record, 4), "abcd");
    // A pair split by the record's end: 0D at the last place, 0A beyond.
    WriteFile("split.bin", Bytes({'a', 'b', 'c', 0x0D, 0x0A}));
    // The CR sits in the record's last place and its LF lies beyond it, yet the pair still decodes
    // to a single LF in that place.
    ASSERT_EQ(file.LoadData("split.bin", record, 4), 0);
    EXPECT_EQ(std::string(record, 4), Bytes({'a', 'b', 'c', 0x0A}));
}

TEST(RecordFile, MissingFileAndFailedWrite) {
    VUZ::iFile file;
    char record[4] = {9, 9, 9, 9};
    // A missing file returns 1 and leaves the buffer untouched, and a save into a folder that does
    // not exist also returns 1.
    EXPECT_EQ(file.LoadData("missing.bin", record, 4), 1);
    EXPECT_EQ(std::string(record, 4), Bytes({9, 9, 9, 9}));
    testing::internal::CaptureStdout();
    EXPECT_EQ(file.SaveData("no/folder/set.bin", record, 4), 1);
    testing::internal::GetCapturedStdout();
}

// ---- Files and folders ----

TEST(FileHelpers, PrependAndAppend) {
    VUZ::iFile file;
    WriteFile("a.txt", "A");
    EXPECT_EQ(file.WriteInFileFirst("a.txt", "B"), 0);
    // Prepending joins the new text to the old content with a newline, while a missing or empty
    // file gets only the text; appending at the back works the same way.
    EXPECT_EQ(ReadFile("a.txt"), "B\nA");
    EXPECT_EQ(file.WriteInFileFirst("new.txt", "B"), 0);
    EXPECT_EQ(ReadFile("new.txt"), "B");
    WriteFile("empty.txt", "");
    EXPECT_EQ(file.WriteInFileFirst("empty.txt", "B"), 0);
    EXPECT_EQ(ReadFile("empty.txt"), "B");

    EXPECT_EQ(file.WriteInFileBack("a.txt", "C"), 0);
    EXPECT_EQ(ReadFile("a.txt"), "B\nA\nC");
    EXPECT_EQ(file.WriteInFileBack("back.txt", "C"), 0);
    EXPECT_EQ(ReadFile("back.txt"), "C");
}

TEST(FileHelpers, LastPlayerFileIsRewrittenExactly) {
    // Emptying then prepending leaves exactly the name.
    VUZ::iFile file;
    WriteFile("LC.pzl", "Old player name");
    EXPECT_EQ(file.CreateNewEmptyFile("LC.pzl"), 0);
    EXPECT_EQ(ReadFile("LC.pzl"), "");
    EXPECT_EQ(file.WriteInFileFirst("LC.pzl", "Anna"), 0);
    EXPECT_EQ(ReadFile("LC.pzl"), "Anna");
    // A file that does not exist gives 1 and is not created, so CreateNewEmptyFile only empties
    // files that are already there.
    EXPECT_EQ(file.CreateNewEmptyFile("none.pzl"), 1);
    EXPECT_FALSE(fs::exists("none.pzl"));
}

TEST(FileHelpers, FileReadIsTerminatedAndDoesNotCreate) {
    VUZ::iFile file;
    WriteFile("LC.pzl", std::string("Na\0me", 5));
    size_t size = 0;
    // FileRead returns a new[] buffer with a zero after the last byte, and size reports all 5
    // bytes even across the embedded zero; the caller frees the buffer with delete[], and a
    // missing file gives nullptr without creating it.
    char* text = file.FileRead("LC.pzl", &size);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(size, 5u);
    EXPECT_STREQ(text, "Na");
    EXPECT_EQ(text[5], 0);
    delete[] text;
    EXPECT_EQ(file.FileRead("missing.pzl"), nullptr);
    EXPECT_FALSE(fs::exists("missing.pzl"));
}

TEST(FileHelpers, DeleteFileAndFolderTree) {
    VUZ::iFile file;
    WriteFile("save1.pzl", "x");
    EXPECT_EQ(file.FileDel("save1.pzl"), 0);
    // A second delete of the same name returns 1.
    EXPECT_EQ(file.FileDel("save1.pzl"), 1);
    fs::create_directories("dir");
    EXPECT_EQ(file.FileDel("dir"), 1);  // folders are not files
    EXPECT_TRUE(fs::exists("dir"));

    WriteFile("Anna/set.bin", "x");
    WriteFile("Anna/deep/more/file", "x");
    WriteFile("outside/keep", "x");
    fs::create_symlink(fs::absolute("outside/keep"), "Anna/link");
    // The tree goes, including a link inside it, without following the link, so the file the link
    // points to stays; once the folder is gone, and for nullptr, the answer is false.
    EXPECT_TRUE(file.DirDel("Anna"));
    EXPECT_FALSE(fs::exists("Anna"));
    EXPECT_EQ(ReadFile("outside/keep"), "x");
    EXPECT_FALSE(file.DirDel("Anna"));
    EXPECT_FALSE(file.DirDel(nullptr));

    // A plain file is no folder: it stays, and the answer is false.
    WriteFile("Boris", "not a folder");
    EXPECT_FALSE(file.DirDel("Boris"));
    EXPECT_EQ(ReadFile("Boris"), "not a folder");
    // A link to a folder goes as a link; what it points at stays.
    WriteFile("elsewhere/set.bin", "x");
    fs::create_directory_symlink(fs::absolute("elsewhere"), "Clara");
    EXPECT_TRUE(file.DirDel("Clara"));
    EXPECT_FALSE(fs::exists(fs::symlink_status("Clara")));
    EXPECT_EQ(ReadFile("elsewhere/set.bin"), "x");
}

// CreateDir returns 0 when it makes the folder, 1 when the name already exists as a folder or a
// file, and 2 when a parent is missing; CheckFileExist is true for both files and folders.
TEST(FileHelpers, CreateDirResults) {
    VUZ::iFile file;
    WriteFile("afile", "x");
    EXPECT_EQ(file.CreateDir("afile"), 1);
    EXPECT_FALSE(fs::is_directory("afile"));
    EXPECT_EQ(file.CreateDir("Company"), 0);
    EXPECT_EQ(file.CreateDir("Company"), 1);
    EXPECT_EQ(file.CreateDir("a/b/c"), 2);
    EXPECT_TRUE(file.CheckFileExist("Company"));
    EXPECT_TRUE(file.CheckFileExist("afile"));
    EXPECT_FALSE(file.CheckFileExist("a"));
}

// Entries come in reverse name order, with indexes counted from the last entry, so p2 has index 1.
// Mode 1 lists only folders, and mode 0 lists folders and any file matching the pattern. Mode 2
// gives nullptr, as does a missing folder, and a trailing slash on the folder changes nothing. The
// caller deletes the list head.
TEST(FileHelpers, FindDirListsInReverseSortedOrder) {
    VUZ::iFile file;
    fs::create_directories("D/p2");
    fs::create_directories("D/p1");
    WriteFile("D/LC.pzl", "p1");
    std::vector<int> indexes;
    VUZ::JINVECPTR<char*>* folders = file.FindDir("D", "*.*", 1);
    EXPECT_EQ(Names(folders, &indexes), (std::vector<std::string>{"p2", "p1"}));
    EXPECT_EQ(indexes, (std::vector<int>{1, 0}));
    delete folders;

    VUZ::JINVECPTR<char*>* all = file.FindDir("D/", "*", 0);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"p2", "p1", "LC.pzl"}));
    delete all;
    VUZ::JINVECPTR<char*>* saves = file.FindDir("D", "*.pzl", 0);
    EXPECT_EQ(Names(saves), (std::vector<std::string>{"LC.pzl"}));
    delete saves;

    EXPECT_EQ(file.FindDirNames("D", "*.*", 1), (std::vector<std::string>{"p2", "p1"}));
    EXPECT_EQ(file.FindDir("D", "*.*", 2), nullptr);
    EXPECT_EQ(file.FindDir("missing", "*.*", 0), nullptr);
}

TEST(FileHelpers, DocumentsFolderFollowsXdg) {
    VUZ::iFile file;
    // GetFolderPath returns a new[] string that the caller frees; here it is expected to be the
    // xdg folder under the test's folder.
    char* folder = file.GetFolderPath();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(std::string(folder), (testsupport::CurrentTestFolder() / "xdg").string());
    delete[] folder;
}

TEST(FileHelpers, WorkingDirectory) {
    VUZ::iFile file;
    fs::create_directory("sub");
    const std::string here = file.GetCurrentDir();
    EXPECT_EQ(fs::path(here), fs::current_path());
    EXPECT_EQ(file.SetCurrentDir("sub"), 0);
    EXPECT_EQ(fs::path(file.GetCurrentDir()), fs::path(here) / "sub");
    // The starting folder is restored because later relative paths depend on the working
    // directory.
    file.SetCurrentDir(here.c_str());
}

TEST(FileHelpers, LogIsSilentUntilOpened) {
    VUZ::iFile file;
    // Before LogInit, Log returns 1 and the stream operators write nothing, so the folder still
    // holds only xdg.
    EXPECT_EQ(file.Log("text"), 1);
    file >> "more" << 3;
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);  // xdg only

    const std::string here = fs::current_path().string();
    WriteFile("game.log", "stale");
    // LogInit replaces the stale game.log and writes "Init". Log with false puts its line at the
    // start, and the name and number form writes a tab between them. Lines are joined with
    // newlines and have none at the end.
    EXPECT_EQ(file.LogInit("game", here.c_str()), 0);
    EXPECT_EQ(file.Log("tail"), 0);
    EXPECT_EQ(file.Log("head", false), 0);
    EXPECT_EQ(file.Log("n", 5), 0);
    EXPECT_EQ(ReadFile("game.log"), "head\nInit\ntail\nn\t5");
}
