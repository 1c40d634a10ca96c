// The pack maker: entries at the root under their exact names, encrypted
// with the password, readable whole; sub-folders and other passwords not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pack_reader.h"
#include "pack_writer.h"
#include "support/temp_folder.h"

namespace datacheck {
namespace {

namespace fs = std::filesystem;
using testsupport::CurrentTestFolder;
using testsupport::WriteFile;

// Each test stages files under staged and writes the pack to DATA/pack; SetUp creates only DATA,
// leaving staged to the files a test writes.
class PackWriter : public ::testing::Test {
protected:
    fs::path Folder() const { return CurrentTestFolder() / "staged"; }
    fs::path Archive() const { return CurrentTestFolder() / "DATA" / "pack"; }
    void SetUp() override { fs::create_directories(CurrentTestFolder() / "DATA"); }
};

// Two names differing only in case must survive as separate entries, and the expected list is in
// byte order, where uppercase B sorts before lowercase b.
TEST_F(PackWriter, StoresEveryFileAtTheRootUnderItsExactNameEncrypted) {
    const std::string png(300, '\x89');
    WriteFile(Folder() / "Button.png", png);
    WriteFile(Folder() / "button.png", "lower");
    WriteFile(Folder() / "notes.xml", std::string(2000, 'a'));
    // An empty file must still become an entry that reads back as an empty string.
    WriteFile(Folder() / "empty.ogg", "");
    // A file in a sub-folder must be left out, under both its bare and its folder-qualified name.
    WriteFile(Folder() / "sub" / "hidden.png", "not packed");
    std::string error;
    ASSERT_TRUE(packtool::WritePack(Folder(), Archive(), "trab7", error)) << error;

    PackReader pack(Archive());
    ASSERT_TRUE(pack.IsOpen());
    EXPECT_EQ(pack.Names(), (std::vector<std::string>{"Button.png", "button.png", "empty.ogg", "notes.xml"}));
    EXPECT_EQ(pack.Read("Button.png", "trab7"), png);
    EXPECT_EQ(pack.Read("button.png", "trab7"), "lower");
    EXPECT_EQ(pack.Read("empty.ogg", "trab7"), "");
    EXPECT_EQ(pack.Read("notes.xml", "trab7"), std::string(2000, 'a'));
    // Lookup is exact, so a differently cased name is absent.
    EXPECT_FALSE(pack.Has("BUTTON.png"));
    EXPECT_FALSE(pack.Has("hidden.png"));
    EXPECT_FALSE(pack.Has("sub/hidden.png"));
    for (const std::string& name : pack.Names()) EXPECT_EQ(pack.Encryption(name), 1) << name;
    EXPECT_EQ(pack.Compression("Button.png"), 0);  // already compressed: stored
    EXPECT_EQ(pack.Compression("notes.xml"), 8);   // deflated
    // Another pack's password and an empty one must both fail on an entry encrypted with this
    // pack's password.
    EXPECT_FALSE(pack.Read("button.png", "song.flac"));
    EXPECT_FALSE(pack.Read("button.png", ""));
}

// Dropping b.png before the second write shows the new pack replaces the old one instead of adding
// to it, with no .partial file left behind.
TEST_F(PackWriter, RewritingReplacesTheOldPackWhole) {
    WriteFile(Folder() / "a.png", "first");
    WriteFile(Folder() / "b.png", "second");
    std::string error;
    ASSERT_TRUE(packtool::WritePack(Folder(), Archive(), "song.flac", error)) << error;
    fs::remove(Folder() / "b.png");
    ASSERT_TRUE(packtool::WritePack(Folder(), Archive(), "song.flac", error)) << error;
    PackReader pack(Archive());
    EXPECT_EQ(pack.Names(), std::vector<std::string>{"a.png"});
    EXPECT_EQ(pack.Read("a.png", "song.flac"), "first");
    EXPECT_FALSE(fs::exists(Archive().string() + ".partial"));
}

// The first call sees no staged folder and must create no pack; the later refusal sees an emptied
// folder and must leave the earlier pack readable.
TEST_F(PackWriter, RefusesAMissingOrEmptyFolderAndKeepsTheOldPack) {
    std::string error;
    EXPECT_FALSE(packtool::WritePack(Folder(), Archive(), "trab7", error));
    EXPECT_FALSE(fs::exists(Archive()));

    WriteFile(Folder() / "a.png", "kept");
    ASSERT_TRUE(packtool::WritePack(Folder(), Archive(), "trab7", error)) << error;
    fs::remove(Folder() / "a.png");
    EXPECT_FALSE(packtool::WritePack(Folder(), Archive(), "trab7", error));
    EXPECT_EQ(PackReader(Archive()).Read("a.png", "trab7"), "kept");
}

// PackIsCurrent is false while no pack exists; once written, the pack counts as current only after
// its sources are dated earlier, and stale again when a file becomes newer.
TEST_F(PackWriter, APackIsCurrentUntilItsFolderChanges) {
    WriteFile(Folder() / "a.png", "x");
    EXPECT_FALSE(packtool::PackIsCurrent(Folder(), Archive()));
    std::string error;
    ASSERT_TRUE(packtool::WritePack(Folder(), Archive(), "trab7", error)) << error;
    const auto packTime = fs::last_write_time(Archive());
    // Both the folder and its file are backdated 10 seconds, so neither is newer than the pack.
    fs::last_write_time(Folder(), packTime - std::chrono::seconds(10));
    fs::last_write_time(Folder() / "a.png", packTime - std::chrono::seconds(10));
    EXPECT_TRUE(packtool::PackIsCurrent(Folder(), Archive()));
    // Moving a.png 1 second past the pack must make it stale again.
    fs::last_write_time(Folder() / "a.png", packTime + std::chrono::seconds(1));
    EXPECT_FALSE(packtool::PackIsCurrent(Folder(), Archive()));
}

}  // namespace
}  // namespace datacheck
