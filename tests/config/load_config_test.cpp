/*
 * Tests LoadConfig, which reads "resource.xml", "config.xml" and "strings.xml" from the working
 * directory. When one of them is missing, it writes the built-in default document for it, and it
 * then fills many global values from the three files. Most tests start from a default document,
 * edit it with ReplaceOnce, load it, and check globals and the exact trace. Together they check
 * positional reading of resources, value conversions, optional strings, and damaged or unwritable
 * files. The globals persist between loads, so several checks show that each load resets values
 * instead of keeping or appending to earlier ones.
 */
#include "config/load_config.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <filesystem>
#include <string>
#include <vector>

#include "config/default_documents.h"
#include "config/resource_values.h"
#include "config_test_helpers.h"
#include "engine/data_file_report.h"
#include "platform/fs.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using config::DefaultConfigDocument;
using config::DefaultResourceDocument;
using config::DefaultStringsDocument;
using configtest::ReplaceOnce;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Runs LoadConfig and returns what it traced.
std::string LoadTraced() {
    // LoadConfig traces progress on stdout; the trace is returned for line-by-line comparison.
    testing::internal::CaptureStdout();
    LoadConfig();
    return testing::internal::GetCapturedStdout();
}

// Text after the last line feed is dropped, so a trace that ends with a newline yields one entry
// per traced line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return lines;
}

TEST(LoadConfig, FirstRunWritesTheThreeDefaultFilesAndReadsThemBack) {
    // No configuration file exists yet, so all three are written from the built-in documents and
    // then read back.
    std::string trace = LoadTraced();

    EXPECT_TRUE(ReadFile("resource.xml") == DefaultResourceDocument());
    EXPECT_TRUE(ReadFile("config.xml") == DefaultConfigDocument());
    EXPECT_TRUE(ReadFile("strings.xml") == DefaultStringsDocument());
    // The default file names no company or product: the window title and the
    // per-user folders take the folders' fallback names.
    configtest::ExpectDefaultValues("Piecework", "Jigsaw Album");

    // Only one save block is traced, even though three files are written. The current directory
    // printed inside it shows where the files went.
    const std::vector<std::string> expected = {
        "RESOURCE LOADING...",
        "SAVE_DEFAULT_RESOURCE ...",
        platform::CurrentDirectory(),
        "SAVE_DEFAULT_RESOURCE   OK",
        "left_corner.png  15",
        "load config...",
        "load strings...",
        "RESOURCE LOADING   OK",
    };
    EXPECT_EQ(Lines(trace), expected);
    // No temporary file is left behind.
    size_t entries = 0;
    // Entries named "xdg" are not counted; a count of three means only the three written files
    // remain and no temporary file.
    for (const auto& e : fs::directory_iterator(".")) entries += e.path().filename() != "xdg";
    EXPECT_EQ(entries, 3u);
}

TEST(LoadConfig, ExistingFilesAreReadAndNeverRewritten) {
    // The product and company elements are inserted right after the root's opening tag, so both
    // names are configured.
    const std::string config = ReplaceOnce(DefaultConfigDocument(), "<config>\n",
                                           "<config>\n\t<product var=\"Jigsaw Album\" />\n\t<company var=\"Piecework\" />\n");
    WriteFile("config.xml", config);
    WriteFile("resource.xml", DefaultResourceDocument());
    LoadTraced();
    EXPECT_STREQ(chTEXT_PRODUCT_NAME, "Jigsaw Album");
    EXPECT_STREQ(chTEXT_COMPANY_NAME, "Piecework");
    // An existing file stays byte for byte as written.
    EXPECT_EQ(ReadFile("config.xml"), config);

    // Reading twice gives the same values, and pack labels are not doubled.
    std::string trace = LoadTraced();
    EXPECT_EQ(trace.find("SAVE_DEFAULT_RESOURCE"), std::string::npos);
    // Five labels after a second load shows that the label list is rebuilt rather than appended
    // to.
    EXPECT_EQ(chCATEGORIES_NAMES.size(), 5u);
    EXPECT_STREQ(chTEXT_PRODUCT_NAME, "Jigsaw Album");
}

TEST(LoadConfig, ValuesFromTheBuiltInDocumentsTouchNoFile) {
    testing::internal::CaptureStdout();
    // Fills the values from the built-in documents without touching the disk.
    config::LoadDefaultValues();
    testing::internal::GetCapturedStdout();
    configtest::ExpectDefaultValues();
    EXPECT_FALSE(platform::FileExists("resource.xml"));
    EXPECT_FALSE(platform::FileExists("config.xml"));
    EXPECT_FALSE(platform::FileExists("strings.xml"));
}

// Resource entries are taken by position inside their group; names are free.
TEST(LoadConfigResource, EntriesArePositional) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> edits;
        std::vector<std::pair<const char**, const char*>> texts;
        std::vector<std::pair<int*, int>> ints;
    };
    // Each case applies its edits in order, loads, and checks the listed globals. Removing the
    // first pack shifts every later value up one slot: the loading pack takes the menu's value,
    // music takes the preview's, and so on. A shortened group leaves its last value empty. A font
    // without space reads spacing 0 while the other font keeps -8.
    const std::vector<Case> cases = {
        {"renamed entries change nothing",
         {{"<pre_pack var=", "<thumbs var="}, {"<low_pack var=", "<x var="}},
         {{&C_NAME_PACK_IMAGE_PREV, "DATA/pre"}, {&C_NAME_PACK_IMAGE_SMAL, "DATA/low"}}, {}},
        {"swapped texts swap the values",
         {{"<pre_pack var=\"DATA/pre\"", "<pre_pack var=\"DATA/low\""},
          {"<low_pack var=\"DATA/low\"", "<low_pack var=\"DATA/pre\""}},
         {{&C_NAME_PACK_IMAGE_PREV, "DATA/low"}, {&C_NAME_PACK_IMAGE_SMAL, "DATA/pre"}}, {}},
        {"removing the first pack moves the others up",
         {{"<loading_pack var=\"DATA/loading\" />\n", ""}},
         {{&C_NAME_PACK_LOADING, "DATA/menu"}, {&C_NAME_PACK_MUSIC, "DATA/pre"},
          {&C_NAME_PACK_IMAGE_SMAL, "DATA/hi"}}, {}},
        {"removing replay moves the rotation icons up",
         {{"<replay var=\"button_replay.png\" />\n", ""}},
         {{&chROT_YES, "complit_no_rotation.png"}, {&chROT_NO, ""}, {&chWINPIC, "complit_tablica.png"}}, {}},
        {"a short sound group leaves the last sound empty",
         {{"<tools_off var=\"tools_off.ogg\" />\n", ""}},
         {{&chSND_TOOL_OFF, ""}, {&chSND_TOOL_ON, "tools_on.ogg"}}, {}},
        {"a font without space gets spacing 0",
         {{"<font var=\"DadiduDavar.fnt\" space=\"-6\" />", "<font var=\"DadiduDavar.fnt\" />"}},
         {{&chFONT_COMIX, "DadiduDavar.fnt"}}, {{&FONT_SPACE_SMALL, 0}, {&FONT_SPACE_BIG, -8}}},
        {"the root's first child names the finished-puzzle file, whatever its name",
         {{"<progress_file var=\"Progress.xml\" />", "<done var=\"Finished.xml\" />"}},
         {{&C_NAME_PROGRESS_FILE, "Finished.xml"}}, {}},
        {"text inside a group takes a position",
         {{"<fly_frame>\n", "<fly_frame>\nstray\n"}},
         {{&chX1, ""}, {&chX2, "x1_button.png"}, {&chX, "x3_button.png"}}, {}},
        {"a missing single element reads as empty",
         {{"<cursor var=\"Cursor.png\" />\n", ""}},
         {{&chCURNAME, ""}, {&chGALLERY_BUTTON, "gallery_button.png"}}, {}},
        {"surplus entries are ignored",
         {{"<close var=\"close_button.png\" />\n", "<close var=\"close_button.png\" />\n<more var=\"z.png\" />\n"}},
         {{&chX, "close_button.png"}, {&chBTNPOCKET, "button_pocket.png"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = DefaultResourceDocument();
        for (const auto& [from, to] : c.edits) text = ReplaceOnce(text, from, to);
        WriteFile("resource.xml", text);
        LoadTraced();
        for (const auto& [value, expected] : c.texts) EXPECT_STREQ(*value, expected);
        for (const auto& [value, expected] : c.ints) EXPECT_EQ(*value, expected);
        // An existing resource file is read, not rewritten, even when its entries are edited.
        EXPECT_EQ(ReadFile("resource.xml"), text);
    }
}

TEST(LoadConfigValues, ConversionsAndMissingElements) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> edits;
        std::function<void()> check;
    };
    const std::string root = "<config>\n";
    const std::vector<Case> cases = {
        {"hexadecimal splash colour", {{root, root + "\t<color_splash var=\"FF2E4577\" />\n"}},
         [] { EXPECT_EQ(C_COLOR_SPLASH, 0xFF2E4577u); }},
        {"empty splash colour", {{root, root + "\t<color_splash var=\"\" />\n"}},
         [] { EXPECT_EQ(C_COLOR_SPLASH, 0u); }},
        {"unsigned decimal colour saturates",
         {{"var=\"-13744777\"", "var=\"4281222519\""}},
         [] { EXPECT_EQ(C_FONT_MAIN_COLOR, INT_MAX); }},
        {"hexadecimal colour reads as 0", {{"var=\"-13744777\"", "var=\"0xFF2E4577\""}},
         [] { EXPECT_EQ(C_FONT_MAIN_COLOR, 0); }},
        {"trophies off by 'no'", {{"<trofei_enable var=\"true\"", "<trofei_enable var=\"no\""}},
         [] { EXPECT_FALSE(TROFEI_ENABLE); }},
        {"trophies on by 'Yes'", {{"<trofei_enable var=\"true\"", "<trofei_enable var=\"Yes\""}},
         [] { EXPECT_TRUE(TROFEI_ENABLE); }},
        {"no trofy group: every threshold 0",
         {{"\t<trofy>\n", "\t<trofx>\n"}, {"\t</trofy>\n", "\t</trofx>\n"}},
         [] { EXPECT_EQ(COLLECTOR_1, 0); EXPECT_EQ(SAGE_6, 0); EXPECT_EQ(MEDITATION_4, 0); }},
        {"one threshold missing", {{"\t\t<inconstancy_4 var=\"20\" />\n", ""}},
         [] { EXPECT_EQ(BICH_4, 0); EXPECT_EQ(BICH_3, 10); }},
        {"book entries are found by name, not position",
         {{"\t\t<max_frame_rotation var=\"0\" />\n", ""},
          {"\t<book>\n", "\t<book>\n\t\t<opt_size_DRY var=\"0.5\" />\n"},
          {"\t\t<opt_size_DRY var=\"0.85\" />\n", ""}},
         [] { EXPECT_EQ(BOOKOPTSIZEDRY, 0.5f); EXPECT_EQ(offsetfrompage, 65); }},
        {"non-finite floats take the default file's value",
         {{"var=\"0.45\"", "var=\"inf\""}, {"var=\"15\"", "var=\"1e999\""}, {"var=\"0.6\"", "var=\"nan\""}},
         [] {
             EXPECT_EQ(BUTTONSOKANDCANCELINDENTY, 0.45f);
             EXPECT_EQ(C_TIME_FOR_RESET_VIDEO_MODE, 15.0f);
             EXPECT_EQ(SIZEOFFRAMESINBOOKPSNT, 0.6f);
         }},
        {"a missing float reads as 0", {{"\t<button_sokand_cancel_identy var=\"0.45\" />\n", ""}},
         [] { EXPECT_EQ(BUTTONSOKANDCANCELINDENTY, 0.0f); }},
        {"pack passwords are configurable",
         {{root, root + "\t<pack_password var=\"p1\" />\n\t<music_pack_password var=\"m2\" />\n"}},
         [] {
             for (const char* p : {C_PAS_LOADING, C_PAS_MENY, C_PAS_BOOK, C_PAS_LEVEL, C_PAS_POCKET,
                                   C_PAS_GUI, C_PAS_TROFEI, C_PAS_EFFECTS, C_PAS_FONTS, C_PAS_IMAGE})
                 EXPECT_STREQ(p, "p1");
             EXPECT_STREQ(C_PAS_MUSIC, "m2");
             EXPECT_STREQ(C_PAS_EDITION, "trab7");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = DefaultConfigDocument();
        for (const auto& [from, to] : c.edits) text = ReplaceOnce(text, from, to);
        WriteFile("config.xml", text);
        LoadTraced();
        c.check();
    }
    // A default file again: passwords and splash colour return to their defaults.
    WriteFile("config.xml", DefaultConfigDocument());
    LoadTraced();
    EXPECT_STREQ(C_PAS_MUSIC, "song.flac");
    EXPECT_STREQ(C_PAS_GUI, "trab7");
    EXPECT_EQ(C_COLOR_SPLASH, 0xFF000000u);
}

TEST(LoadConfigStrings, LabelsOptionalElementsAndWhiteSpace) {
    const std::string root = "<strings>\n";
    std::string text = DefaultStringsDocument();
    // Two labels are removed and the first entry is renamed. The labels are positional within
    // their group, so the renamed entry still becomes the first label.
    text = ReplaceOnce(text, "\t\t<book_category_3 var=\"Пазлы 4\" />\n\t\t<book_category_4 var=\"Пазлы 5\" />\n", "");
    text = ReplaceOnce(text, "<book_category_0 var=\"Пазлы 1\" />", "<zeta var=\"Первый\" />");
    text = ReplaceOnce(text, root,
                       root + "\t<copyright1 var=\"(c) 2026\" x=\"12\" y=\"-30\" />\n"
                              "\t<copyright_title var=\"\" x=\"5\" />\n"
                              "\t<error_resolution var=\"Мало места: 100%% нужно\" />\n"
                              "\t<game_fast_collector var=\"Быстрый сбор\" />\n");
    // A removed string reads as an empty string, not as null.
    text = ReplaceOnce(text, "\t<exit_game var=\"Выйти?\" />\n", "");
    WriteFile("strings.xml", text);
    LoadTraced();

    EXPECT_EQ(chCATEGORIES_NAMES, (std::vector<std::string>{"Первый", "Пазлы 2", "Пазлы 3"}));
    ASSERT_NE(chTEXT_COPYRIGHT1, nullptr);
    EXPECT_STREQ(chTEXT_COPYRIGHT1, "(c) 2026");
    EXPECT_EQ(COPYRIGHT_POS_X, 12);
    EXPECT_EQ(COPYRIGHT_POS_Y, -30);
    ASSERT_NE(chTEXT_COPYRIGHT2, nullptr);  // present but empty is not none
    EXPECT_STREQ(chTEXT_COPYRIGHT2, "");
    EXPECT_EQ(COPYRIGHT_TITLE_POS_X, 5);
    EXPECT_EQ(COPYRIGHT_TITLE_POS_Y, 0);
    EXPECT_STREQ(chTEXT_ERROR_MESSAGE_RESOLUTION, "Мало места: 100%% нужно");
    EXPECT_STREQ(chTEXT_SETTINGS_GAME_FAST_COLLECTOR, "Быстрый сбор");
    EXPECT_STREQ(chTEXT_EXIT_GAME, "");
    // An entry the edits did not touch keeps its default text.
    EXPECT_STREQ(chTEXT_SAVE_PUZZLE, "Сохранить пазл?");
    // Tabs written raw read back as spaces; line feeds survive.
    EXPECT_STREQ(chTEXT_SCORE_BOARD_ITEM_TIME, "Время:  %0*i:%0*i");
    EXPECT_STREQ(chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES,
                 "Этот пазл собирался с другим разрешением\nвозможно текущие размеры экрана не \n"
                 "соответствуют настройкам картинки.\nПродолжить?");

    // Without the group there are no labels, and the optional values reset.
    text = ReplaceOnce(DefaultStringsDocument(), "<book_category>", "<book_categories>");
    text = ReplaceOnce(text, "</book_category>", "</book_categories>");
    WriteFile("strings.xml", text);
    LoadTraced();
    EXPECT_TRUE(chCATEGORIES_NAMES.empty());
    EXPECT_EQ(chTEXT_COPYRIGHT1, nullptr);
    EXPECT_EQ(chTEXT_COPYRIGHT2, nullptr);
    EXPECT_EQ(COPYRIGHT_POS_X, 0);
    EXPECT_STREQ(chTEXT_ERROR_MESSAGE_RESOLUTION, "");
}

// A file that is there but cannot be read or parsed is read as the built-in
// defaults (as a missing one that cannot be written), is left as it is, and
// is named on standard error; the other two files are read as usual.
// A damaged "config.xml" gives the names the per-user folders fall back on.
TEST(LoadConfigFailures, BrokenFilesReadAsTheDefaultsAndAreKept) {
    const std::string& config = DefaultConfigDocument();
    std::string noise;
    // A fixed seed makes the 4096 noise bytes the same on every run.
    std::mt19937 random(26);
    for (int i = 0; i < 4096; ++i) noise += static_cast<char>(random() & 0xFF);
    struct Case {
        const char* file;
        std::string bytes;  // empty with `folder`
        bool folder;
    };
    // The cases are: an empty file, random bytes, a folder in place of the file, text that is not
    // XML, a root without an end tag, a config file cut off mid-document, and a file one byte over
    // kMaxXmlFileBytes.
    const std::vector<Case> cases = {
        {"resource.xml", "", false},
        {"resource.xml", noise, false},
        {"resource.xml", "", true},
        {"strings.xml", "this is not XML", false},
        {"strings.xml", "<strings>\n\t<text_ok var=\"OK\" />\n", false},  // no end tag
        {"config.xml", config.substr(0, config.find("\t\t<meditation_1")), false},
        {"config.xml", std::string(platform::kMaxXmlFileBytes + 1, ' '), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.folder ? " as a folder" : ": " + c.bytes.substr(0, 40)));
        // Removing all three files first means the other two files are written fresh in every
        // case.
        for (const char* f : {"resource.xml", "config.xml", "strings.xml"}) fs::remove_all(f);
        if (c.folder) fs::create_directory(c.file);
        else WriteFile(c.file, c.bytes);
        // Called before each case, since each case expects its own warning line on standard error.
        VUZ::ForgetDataFileReportsForTests();
        testsupport::StderrCapture stderrCapture;
        const std::string trace = LoadTraced();
        const std::string err = stderrCapture.Take();

        // The names a damaged "config.xml" held are lost, and a missing one
        // is written without names: the window title and the per-user
        // folders take the folders' fallback names.
        configtest::ExpectDefaultValues("Piecework", "Jigsaw Album");
        if (c.folder) EXPECT_TRUE(fs::is_directory(c.file));
        else EXPECT_TRUE(ReadFile(c.file) == c.bytes);
        // The single warning line starts with "Warning: " followed by the file name and a space.
        EXPECT_EQ(err.rfind(std::string("Warning: ") + c.file + " ", 0), 0u) << err;
        EXPECT_NE(err.find("the built-in defaults are used"), std::string::npos) << err;
        EXPECT_EQ(Lines(err).size(), 1u) << err;
        // The stdout trace also names the damaged file after "Can't read".
        EXPECT_NE(trace.find(std::string("Can't read ") + c.file), std::string::npos) << trace;
    }
}

// A folder where nothing can be created: a read-only folder, or (when the
// tests run with rights that ignore permissions) a folder that was removed
// while it is the working directory.
class UnwritableFolder : public testing::Test {
protected:
    // Makes the folder read-only and enters it. If a probe write still succeeds because
    // permissions are ignored, the probe is removed. The test then steps out and back in and
    // removes the folder while it is still the working directory, so no file can be created there.
    void SetUp() override {
        folder_ = fs::absolute("locked");
        fs::create_directory(folder_);
        fs::current_path(folder_);
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
        if (platform::WriteFileAtomic("probe", "x")) {
            fs::remove(folder_ / "probe");
            fs::current_path(folder_.parent_path());
            fs::current_path(folder_);
            fs::remove(folder_);
        }
    }
    // The error_code overloads keep teardown from throwing when the folder was removed in SetUp.
    void TearDown() override {
        std::error_code ec;
        fs::current_path(folder_.parent_path(), ec);
        fs::permissions(folder_, fs::perms::owner_all, ec);
    }
    fs::path folder_;
};

TEST_F(UnwritableFolder, MissingFilesThatCannotBeWrittenUseTheBuiltInDefaults) {
    std::string trace = LoadTraced();
    configtest::ExpectDefaultValues("Piecework", "Jigsaw Album");
    // None of the three files could be written, yet every value still comes from the built-in
    // documents.
    EXPECT_FALSE(platform::FileExists("resource.xml"));
    EXPECT_FALSE(platform::FileExists("config.xml"));
    EXPECT_FALSE(platform::FileExists("strings.xml"));
    // The failed save is traced, and each of the three files gets its own "Can't write" line.
    EXPECT_NE(trace.find("SAVE_DEFAULT_RESOURCE   FAILED"), std::string::npos);
    EXPECT_EQ(trace.find("SAVE_DEFAULT_RESOURCE   OK"), std::string::npos);
    for (const char* file : {"resource.xml", "config.xml", "strings.xml"})
        EXPECT_NE(trace.find(std::string("Can't write ") + file), std::string::npos) << file;
}

}  // namespace
