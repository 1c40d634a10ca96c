/*
 * Checks iFile's zip-pack reader, used in a fixed order: open the pack, find an entry by its exact
 * name, read it with an optional password into a NUL-terminated buffer, then clear the buffer and
 * close. A failing step returns -1 and leaves no data, and the traces never show a password. A
 * selection layer (current pack and password) wraps the same steps, giving -1 for no usable pack,
 * -2 for an unknown entry and -3 for a failed read, and can also read only the head of an entry.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/file_system.h"
#include "support/temp_folder.h"
#include "support/zip_pack_maker.h"

using testpacks::Entry;
using testpacks::MakePack;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

const char kPass[] = "trab7";

class ZipPack : public testing::Test {
protected:
    void SetUp() override {
        const std::string big(70000, 'x');
        // Each entry is a name, its content, a password (nullptr for none) and whether it is
        // deflated.
        ASSERT_TRUE(MakePack("pack", {
                                         {"menu/bg.png", "stored secret", kPass, false},
                                         {"deflated.xml", big, kPass, true},
                                         {"empty", "", kPass, false},
                                         {"plain.txt", "no password", nullptr, true},
                                     }));
    }
    // Runs even when Read gave up partway and left the pack open; the data is cleared before the
    // pack is closed.
    void TearDown() override {
        file.ZipClearData();
        file.ZipCloze();
    }
    // Opens, finds and reads one entry; the content, or "<fail:N>".
    std::string Read(const char* name, const char* pass) {
        // A failing step returns at once and leaves the pack open; TearDown, or an explicit
        // ZipCloze, closes it.
        if (file.ZipOpen("pack") != 1) return "<fail:open>";
        if (file.ZipFindFile(name) != 1) return "<fail:find>";
        if (file.ZipReadFile(pass) != 1) return "<fail:read>";
        std::string bytes(file.ZipData(), file.ZipDataSize());
        // The buffer holds a NUL one past its size, which lets callers use it as a C string and
        // keeps this read in bounds.
        EXPECT_EQ(file.ZipData()[file.ZipDataSize()], 0);  // terminated
        file.ZipClearData();
        file.ZipCloze();
        return bytes;
    }
    VUZ::iFile file;
};

}  // namespace

TEST_F(ZipPack, ReadsStoredDeflatedEmptyAndUnencryptedEntries) {
    EXPECT_EQ(Read("menu/bg.png", kPass), "stored secret");
    EXPECT_EQ(Read("deflated.xml", kPass), std::string(70000, 'x'));
    EXPECT_EQ(Read("empty", kPass), "");
    // An unencrypted entry reads whatever the password.
    EXPECT_EQ(Read("plain.txt", "anything"), "no password");
    EXPECT_EQ(Read("plain.txt", nullptr), "no password");
}

TEST_F(ZipPack, WrongOrMissingPasswordIsAReadFailure) {
    testing::internal::CaptureStdout();
    // Wrong, empty and absent passwords all get past open and find and fail only at the read.
    EXPECT_EQ(Read("menu/bg.png", "trab8"), "<fail:read>");
    EXPECT_EQ(Read("deflated.xml", ""), "<fail:read>");
    EXPECT_EQ(Read("menu/bg.png", nullptr), "<fail:read>");
    const std::string trace = testing::internal::GetCapturedStdout();
    // Both the right and the wrong password share this prefix, so one search shows that neither
    // reached the trace.
    EXPECT_EQ(trace.find("trab"), std::string::npos);
    EXPECT_EQ(file.ZipData(), nullptr);
}

TEST_F(ZipPack, EntryNamesMatchExactly) {
    testing::internal::CaptureStdout();
    // A change of case, a missing folder and a 5000-character name all fail at find, and the trace
    // names the entry it looked for.
    EXPECT_EQ(Read("menu/BG.png", kPass), "<fail:find>");
    EXPECT_EQ(Read("bg.png", kPass), "<fail:find>");
    EXPECT_EQ(Read(std::string(5000, 'm').c_str(), kPass), "<fail:find>");
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_NE(trace.find("Zip not find menu/BG.png\n"), std::string::npos);
}

TEST_F(ZipPack, MissingOrBrokenPackDoesNotOpen) {
    EXPECT_EQ(file.ZipOpen("missing"), -1);
    EXPECT_EQ(file.ZipOpen(nullptr), -1);
    WriteFile("junk", "this is not a zip archive");
    EXPECT_EQ(file.ZipOpen("junk"), -1);
    // With no pack open, find and read fail with -1 instead of acting on stale state.
    EXPECT_EQ(file.ZipFindFile("menu/bg.png"), -1);  // nothing open
    EXPECT_EQ(file.ZipReadFile(kPass), -1);
}

TEST_F(ZipPack, BadCrcIsAReadFailure) {
    // Flip one byte of a stored, unencrypted entry's content.
    ASSERT_TRUE(MakePack("crc", {{"a.txt", "the original content", nullptr, false}}));
    std::string bytes = ReadFile("crc");
    const size_t at = bytes.find("original");
    ASSERT_NE(at, std::string::npos);
    // Only content changes, so the headers stay valid and open and find succeed; the stored
    // checksum no longer matches when the read finishes.
    bytes[at] = 'O';
    WriteFile("crc", bytes);
    testing::internal::CaptureStdout();
    ASSERT_EQ(file.ZipOpen("crc"), 1);
    ASSERT_EQ(file.ZipFindFile("a.txt"), 1);
    EXPECT_EQ(file.ZipReadFile(nullptr), -1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("ReadError\n"), std::string::npos);
}

// The traditional scheme checks a password against one byte only, so about
// one wrong password in 256 opens the entry; its content must still be refused.
TEST_F(ZipPack, WrongPasswordThatPassesTheHeaderCheckIsAReadFailure) {
    struct Case {
        const char* name;
        bool deflate;
    };
    for (const Case& c : {Case{"stored.bin", false}, Case{"deflated.bin", true}}) {
        SCOPED_TRACE(c.name);
        std::string content;
        for (int i = 0; i < 3000; ++i) content += char('a' + i % 23);
        ASSERT_TRUE(MakePack("pack", {{c.name, content, kPass, c.deflate}}));
        int error = 0;
        zip_t* za = zip_open("pack", ZIP_RDONLY, &error);
        ASSERT_NE(za, nullptr);
        std::string lucky;
        // libzip is asked directly, one guess at a time, until a wrong password passes its
        // one-byte header check; at about one in 256, 20000 tries leave ample room.
        for (int i = 0; i < 20000 && lucky.empty(); ++i) {
            const std::string guess = "guess" + std::to_string(i);
            if (zip_file_t* zf = zip_fopen_index_encrypted(za, 0, 0, guess.c_str())) {
                zip_fclose(zf);
                lucky = guess;
            }
        }
        zip_discard(za);
        ASSERT_FALSE(lucky.empty());
        testing::internal::CaptureStdout();
        // The lucky password gets through libzip's open, so iFile has to refuse the content it
        // decrypts into.
        EXPECT_EQ(Read(c.name, lucky.c_str()), "<fail:read>");
        testing::internal::GetCapturedStdout();
        // Read returned at the failed read with the pack still open, so it is closed before
        // reading again with the right password.
        file.ZipCloze();
        EXPECT_TRUE(Read(c.name, kPass) == content);
    }
}

TEST_F(ZipPack, EncryptedDamageIsAReadFailure) {
    ASSERT_TRUE(MakePack("enc", {{"a.txt", std::string(200, 'q'), kPass, false}}));
    std::string bytes = ReadFile("enc");
    // Local header (30 bytes + name), 12-byte encryption header, then data.
    const size_t data = 30 + 5 + 12 + 100;
    ASSERT_LT(data, bytes.size());
    bytes[data] = static_cast<char>(bytes[data] ^ 0x55);
    WriteFile("enc", bytes);
    testing::internal::CaptureStdout();
    ASSERT_EQ(file.ZipOpen("enc"), 1);
    ASSERT_EQ(file.ZipFindFile("a.txt"), 1);
    EXPECT_EQ(file.ZipReadFile(kPass), -1);
    testing::internal::GetCapturedStdout();
}

TEST_F(ZipPack, OversizedEntryIsRefused) {
    ASSERT_TRUE(MakePack("big", {{"a.txt", "small", nullptr, false}}));
    std::string bytes = ReadFile("big");
    // Declare 256 MiB + 1 in the central directory's uncompressed size.
    const size_t central = bytes.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(central, std::string::npos);
    const uint32_t size = 256u * 1024 * 1024 + 1;
    // The uncompressed size sits 24 bytes into the central directory record; declaring one byte
    // past 256 MiB makes the read fail with no buffer left.
    std::memcpy(&bytes[central + 24], &size, 4);
    WriteFile("big", bytes);
    testing::internal::CaptureStdout();
    ASSERT_EQ(file.ZipOpen("big"), 1);
    ASSERT_EQ(file.ZipFindFile("a.txt"), 1);
    EXPECT_EQ(file.ZipReadFile(nullptr), -1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(file.ZipData(), nullptr);
}

TEST_F(ZipPack, SelectionHelpers) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(file.ZipJustGetMeFile("menu/bg.png"), -1);  // nothing selected
    file.ZipSetCurrentPack("pack");
    file.ZipSetCurrentPass(kPass);
    // The read succeeds and its buffer is released again, so the call only reports whether the
    // entry can be read.
    EXPECT_EQ(file.ZipJustGetMeFile("menu/bg.png"), 1);
    EXPECT_EQ(file.ZipData(), nullptr);  // released again

    EXPECT_EQ(file.ZipLoadSelected("menu/bg.png"), 1);
    EXPECT_EQ(std::string(file.ZipData(), file.ZipDataSize()), "stored secret");
    EXPECT_EQ(file.ZipClearData(), 1);
    // Clearing is repeatable and returns 1 with nothing to clear.
    EXPECT_EQ(file.ZipClearData(), 1);  // a second call does nothing
    EXPECT_EQ(file.ZipLoadSelected("nothing"), -2);

    file.ZipSetCurrentPass("wrong");
    EXPECT_EQ(file.ZipLoadSelected("menu/bg.png"), -3);
    // The same wrong password that gives -3 from ZipLoadSelected gives only -1 here.
    EXPECT_EQ(file.ZipJustGetMeFile("menu/bg.png"), -1);
    file.ZipSetCurrentPack("missing");
    EXPECT_EQ(file.ZipLoadSelected("menu/bg.png"), -1);
    file.ZipClearSelection();
    // A cleared selection fails like a missing pack.
    EXPECT_EQ(file.ZipLoadSelected("menu/bg.png"), -1);
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_NE(trace.find("Error loading zip file named | pack| file | menu/bg.png"), std::string::npos);
    EXPECT_EQ(trace.find("wrong"), std::string::npos);  // no password in any trace
}

// A header read: the first bytes of an entry, or all of it when it is no
// longer; the selection's failures as for a whole read.
TEST_F(ZipPack, HeadOfASelectedEntry) {
    file.ZipSetCurrentPack("pack");
    file.ZipSetCurrentPass(kPass);
    // Asking for 100 bytes of a 70000-byte entry returns just those bytes, still NUL-terminated,
    // and marks the data as not whole.
    EXPECT_EQ(file.ZipLoadSelectedHead("deflated.xml", 100), 1);
    EXPECT_EQ(std::string(file.ZipData(), file.ZipDataSize()), std::string(100, 'x'));
    EXPECT_EQ(file.ZipData()[file.ZipDataSize()], 0);  // terminated
    EXPECT_FALSE(file.ZipDataIsWhole());
    // 13 is the full length of the entry, so the head is the whole entry and it is marked whole.
    EXPECT_EQ(file.ZipLoadSelectedHead("menu/bg.png", 13), 1);
    EXPECT_EQ(std::string(file.ZipData(), file.ZipDataSize()), "stored secret");
    EXPECT_TRUE(file.ZipDataIsWhole());
    EXPECT_EQ(file.ZipLoadSelectedHead("menu/bg.png", 5), 1);
    EXPECT_EQ(std::string(file.ZipData(), file.ZipDataSize()), "store");
    EXPECT_FALSE(file.ZipDataIsWhole());
    EXPECT_EQ(file.ZipLoadSelected("deflated.xml"), 1);
    EXPECT_EQ(file.ZipDataSize(), 70000u);
    EXPECT_TRUE(file.ZipDataIsWhole());
    file.ZipClearData();
    // Clearing the data also clears the whole flag.
    EXPECT_FALSE(file.ZipDataIsWhole());

    EXPECT_EQ(file.ZipLoadSelectedHead("nothing", 100), -2);
    file.ZipSetCurrentPass("wrong");
    EXPECT_EQ(file.ZipLoadSelectedHead("deflated.xml", 100), -3);
    // A failed head read leaves no data behind.
    EXPECT_EQ(file.ZipData(), nullptr);
    file.ZipSetCurrentPack("missing");
    EXPECT_EQ(file.ZipLoadSelectedHead("deflated.xml", 100), -1);
    file.ZipClearSelection();
}
