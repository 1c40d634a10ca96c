// A pack entry whose encryption cannot be undone: a read failure with libzip's
// reason, and nothing left behind (the sanitizer build checks every test for
// leaks, and libzip loses memory when it is asked to open such an entry).
#include <gtest/gtest.h>

#include <string>

#include "engine/file_system.h"
#include "support/temp_folder.h"
#include "support/zip_pack_maker.h"

using testpacks::MakePack;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

const char kPass[] = "trab7";

// A pack of two encrypted entries whose first one is marked as strongly
// encrypted in the pack's directory, a kind libzip cannot decrypt.
void MakePackWithStrongEncryption(const std::string& path) {
    ASSERT_TRUE(MakePack(path, {{"a.txt", "first", kPass, false}, {"b.txt", "second", kPass, false}}));
    std::string bytes = ReadFile(path);
    const size_t central = bytes.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(central, std::string::npos);
    const size_t flags = central + 8;  // general purpose flags: bit 0 encrypted, bit 6 strong
    ASSERT_EQ(bytes[flags] & 0x01, 0x01);
    bytes[flags] = static_cast<char>(bytes[flags] | 0x40);
    WriteFile(path, bytes);
}

}  // namespace

TEST(ZipPackEncryption, AnEntryWhoseEncryptionCannotBeUndoneIsAReadFailure) {
    MakePackWithStrongEncryption("pack");
    struct Case {
        const char* pass;
        const char* reason;
    };
    const Case cases[] = {
        {kPass, "a.txt: Encryption method not supported"},
        {"", "a.txt: Encryption method not supported"},
        {nullptr, "a.txt: No password provided"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass ? std::string("\"") + c.pass + "\"" : "no password");
        VUZ::iFile file;
        testing::internal::CaptureStdout();
        ASSERT_EQ(file.ZipOpen("pack"), 1);
        ASSERT_EQ(file.ZipFindFile("a.txt"), 1);
        EXPECT_EQ(file.ZipReadFile(c.pass), -1);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(file.ZipError(), c.reason);
        EXPECT_EQ(file.ZipData(), nullptr);
        // The pack's other entries still read.
        ASSERT_EQ(file.ZipFindFile("b.txt"), 1);
        ASSERT_EQ(file.ZipReadFile(kPass), 1);
        EXPECT_EQ(std::string(file.ZipData(), file.ZipDataSize()), "second");
        file.ZipClearData();
        file.ZipCloze();
    }
}
