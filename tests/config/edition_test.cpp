/*
 * Tests LoadEdition, which fills the global gEdition from an "editions.xml" document. The document
 * comes from the "DATA/editions" zip pack when that pack opens, and from the plain file in the
 * working directory only when the pack does not open. Each test writes its inputs with WriteFile
 * and MakePack, then runs LoadEdition through the fixture with stdout captured. It then compares
 * the exact trace and the four fields. gEdition and the pack selection on VUZ::ifile are shared
 * global state, so the fixture resets gEdition around every test. The last test calls GetXML
 * directly, both with a pack selected and after the selection is cleared.
 */
#include "config/edition.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/file_system.h"
#include "support/temp_folder.h"

namespace {

using testsupport::WriteFile;

// Holds all four elements, each with a param, so a successful load must yield exactly these four
// values in the matching fields.
const char* kFull =
    "<edition>\n"
    "\t<url_file param=\"site.url\" />\n"
    "\t<exe_file param=\"tool\" />\n"
    "\t<splash1 param=\"a.png\" />\n"
    "\t<splash2 param=\"b.png\" />\n"
    "</edition>\n";

// Writes a zip pack. Its entries are stored without encryption (they read
// whatever password is selected) unless a password is given.
void MakePack(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
              const char* password = nullptr) {
    // Creating the parent folders lets callers pass paths such as "DATA/editions" that name a
    // folder not yet present.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    int error = 0;
    // ZIP_TRUNCATE discards any archive already at this path, so each call writes exactly the
    // given entries.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        // The final 0 tells libzip not to free the buffer; the bytes are read only when zip_close
        // writes the archive, and `entries` outlives that call.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        ASSERT_NE(source, nullptr);
        // With ZIP_FL_OVERWRITE a repeated name replaces the earlier entry instead of failing the
        // add.
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
        ASSERT_GE(index, 0);
        // Every entry gets the same traditional PKWARE password; without one, entries are stored
        // unencrypted.
        if (password) {
            ASSERT_EQ(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE,
                                              password),
                      0);
        }
    }
    // Nothing reaches the disk until zip_close, so a failure to write the archive shows up only
    // here.
    ASSERT_EQ(zip_close(archive), 0);
}

class Edition : public testing::Test {
protected:
    // Resetting the global before and after each test keeps values loaded by one test out of
    // another test's checks.
    void SetUp() override { gEdition = EDITION_CONF{}; }
    void TearDown() override { gEdition = EDITION_CONF{}; }

    // Runs LoadEdition and returns its trace.
    std::string Load() {
        // LoadEdition reports progress on stdout, so capturing it lets tests compare the whole
        // trace as one string.
        testing::internal::CaptureStdout();
        LoadEdition();
        return testing::internal::GetCapturedStdout();
    }
    // Used where a load must yield nothing: every field still holds the empty default set in
    // SetUp.
    void ExpectEmpty() {
        EXPECT_EQ(gEdition.url_file, "");
        EXPECT_EQ(gEdition.exe_file, "");
        EXPECT_EQ(gEdition.splash1, "");
        EXPECT_EQ(gEdition.splash2, "");
    }
};

TEST_F(Edition, ReadsThePlainFileWithoutAPack) {
    WriteFile("editions.xml", kFull);
    // A successful load traces exactly two lines, the start line and the same text followed by
    // "OK".
    EXPECT_EQ(Load(), "LoadEdition...\nLoadEdition... OK\n");
    EXPECT_EQ(gEdition.url_file, "site.url");
    EXPECT_EQ(gEdition.exe_file, "tool");
    EXPECT_EQ(gEdition.splash1, "a.png");
    EXPECT_EQ(gEdition.splash2, "b.png");
    // The pack selection is cleared afterwards.
    EXPECT_EQ(VUZ::ifile.curPack, nullptr);
    EXPECT_EQ(VUZ::ifile.curPass, nullptr);
}

TEST_F(Edition, ThePackWinsOverThePlainFile) {
    WriteFile("editions.xml", "<e><url_file param=\"plain\" /><exe_file /><splash1 /><splash2 /></e>");
    // The plain file gives url_file a different value, so seeing kFull's values proves the pack
    // entry was read; the extra entry checks that the lookup goes by name.
    MakePack("DATA/editions", {{"other.txt", "x"}, {"editions.xml", kFull}});
    Load();
    EXPECT_EQ(gEdition.url_file, "site.url");
    EXPECT_EQ(gEdition.splash2, "b.png");
}

TEST_F(Edition, APackWithoutTheEntryYieldsNothingAndIgnoresThePlainFile) {
    WriteFile("editions.xml", kFull);
    MakePack("DATA/editions", {{"Editions.xml", kFull}});  // names compare case-sensitively
    // Nothing is traced beyond the first line: no missing-node line, and no
    // line of the pack lookup either.
    EXPECT_EQ(Load(), "LoadEdition...\n");
    // The pack opened, so the plain file is not consulted even though it holds a complete
    // document.
    ExpectEmpty();
}

TEST_F(Edition, AnEntryThatCannotBeReadYieldsNothingAndIgnoresThePlainFile) {
    WriteFile("editions.xml", kFull);
    // The entry is encrypted with a password other than the one LoadEdition selects, so reading it
    // fails. As with a missing entry, there is no fallback to the plain file.
    MakePack("DATA/editions", {{"editions.xml", kFull}}, "another password");
    EXPECT_EQ(Load(), "LoadEdition...\n");
    ExpectEmpty();
}

TEST_F(Edition, AnEntryEncryptedWithTheEditionPasswordReads) {
    // No plain file is written, so these values can only come from the encrypted pack entry.
    MakePack("DATA/editions", {{"editions.xml", kFull}}, "trab7");
    EXPECT_EQ(Load(), "LoadEdition...\nLoadEdition... OK\n");
    EXPECT_EQ(gEdition.splash1, "a.png");
}

TEST_F(Edition, APackThatDoesNotOpenFallsBackToThePlainFile) {
    // A file at the pack path that is not a zip archive counts as a pack that does not open, which
    // is the one case where the plain file is used.
    WriteFile("DATA/editions", "not a zip archive");
    WriteFile("editions.xml", kFull);
    Load();
    EXPECT_EQ(gEdition.exe_file, "tool");
}

TEST_F(Edition, AllFourElementsOrNothing) {
    struct Case { const char* xml; const char* trace; };
    // Each case lacks one element, and the trace names it. Element names are checked in the order
    // url_file, exe_file, nodeSplash1, nodeSplash2. The empty document lacks all four but traces
    // only url_file, so checking stops at the first element that is missing.
    const Case cases[] = {
        {"<e><url_file param=\"u\" /><exe_file param=\"x\" /><splash1 param=\"s\" /></e>",
         " node \"nodeSplash2\" not found\n"},
        {"<e><exe_file param=\"x\" /><splash1 /><splash2 /></e>", " node \"url_file\" not found\n"},
        {"<e><url_file param=\"u\" /><splash1 /><splash2 /></e>", " node \"exe_file\" not found\n"},
        {"<e><url_file param=\"u\" /><exe_file /><splash2 /></e>", " node \"nodeSplash1\" not found\n"},
        {"", " node \"url_file\" not found\n"},
        // Whatever the parser delivered before the error is examined.
        {"<e><url_file param=\"u\"", " node \"exe_file\" not found\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        // Seeding every field with "keep" shows that a failed load leaves gEdition untouched
        // rather than partly overwritten.
        gEdition = EDITION_CONF{"keep", "keep", "keep", "keep"};
        WriteFile("editions.xml", c.xml);
        EXPECT_EQ(Load(), std::string("LoadEdition...\n") + c.trace);
        EXPECT_EQ(gEdition.url_file, "keep");
        EXPECT_EQ(gEdition.splash2, "keep");
    }
    // No file at all.
    std::filesystem::remove("editions.xml");
    // A missing file traces the same line as an empty document.
    EXPECT_EQ(Load(), "LoadEdition...\n node \"url_file\" not found\n");
}

TEST_F(Edition, OrderIsFreeAndAMissingParamIsEmpty) {
    // The elements appear in reverse order with an unknown one in between, and exe_file has no
    // param attribute.
    WriteFile("editions.xml",
              "<x><splash2 param=\"2.png\" /><junk /><splash1 param=\"1.png\" /><exe_file />"
              "<url_file param=\"u.url\" /></x>");
    Load();
    EXPECT_EQ(gEdition.url_file, "u.url");
    EXPECT_EQ(gEdition.exe_file, "");
    EXPECT_EQ(gEdition.splash1, "1.png");
    EXPECT_EQ(gEdition.splash2, "2.png");
}

// The selection on VUZ::ifile is set by hand here. While it is set, GetXML reads from the pack and
// returns nullptr for an absent entry. After clearing, it reads plain files, and an absent plain
// file gives a non-null document with no root element.
TEST_F(Edition, GetXmlReadsPackEntriesAndPlainFiles) {
    MakePack("p.zip", {{"doc.xml", "<r a=\"1\" />"}});
    WriteFile("doc.xml", "<r a=\"plain\" />");
    VUZ::ifile.ZipSetCurrentPack("p.zip");
    VUZ::ifile.ZipSetCurrentPass("trab7");
    auto fromPack = GetXML("doc.xml");
    // Capturing keeps anything the failed lookup writes to stdout out of the test output.
    testing::internal::CaptureStdout();
    auto missing = GetXML("none.xml");
    testing::internal::GetCapturedStdout();
    VUZ::ifile.ZipClearSelection();
    auto plain = GetXML("doc.xml");
    auto absent = GetXML("none.xml");

    ASSERT_NE(fromPack, nullptr);
    EXPECT_STREQ(fromPack->document_element().attribute("a").value(), "1");
    EXPECT_EQ(missing, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_STREQ(plain->document_element().attribute("a").value(), "plain");
    ASSERT_NE(absent, nullptr);
    EXPECT_FALSE(absent->document_element());
}

}  // namespace
