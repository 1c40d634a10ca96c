/*
 * Tests the helpers that turn configured names into folder names, file names and a default player
 * name, and the fixed set of characters refused in names. Each loop assigns a configured global,
 * checks the helper's result, and then restores the saved globals. This way later tests see the
 * original values.
 */
#include "config/folder_names.h"

#include <gtest/gtest.h>

#include "config/resource_values.h"

namespace {

TEST(FolderNames, UnsafeNamesFallBackWhileTheConfiguredNamesStay) {
    struct Case { const char* configured; bool plain; };
    // Plain names are non-empty, are neither "." nor "..", and contain no slash, backslash or
    // control character. DEL and the UTF-8 encoding of U+0085 count as control characters, while
    // "..." and Cyrillic text are plain.
    const Case cases[] = {
        {"Piecework", true}, {"Jigsaw Album", true}, {"Пазлы", true}, {"a.b", true}, {"...", true},
        {"", false}, {".", false}, {"..", false}, {"a/b", false}, {"/", false}, {"a\\b", false},
        {"tab\there", false}, {"line\n", false}, {"del\x7F", false}, {"c1\xC2\x85", false},
    };
    const char* savedCompany = chTEXT_COMPANY_NAME;
    const char* savedProduct = chTEXT_PRODUCT_NAME;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured);
        chTEXT_COMPANY_NAME = c.configured;
        chTEXT_PRODUCT_NAME = c.configured;
        EXPECT_EQ(config::IsPlainPathComponent(c.configured), c.plain);
        EXPECT_EQ(config::CompanyFolderName(), c.plain ? c.configured : "Piecework");
        EXPECT_EQ(config::ProductFolderName(), c.plain ? c.configured : "Jigsaw Album");
        EXPECT_STREQ(chTEXT_PRODUCT_NAME, c.configured);
    }
    // A null configured name also gives the fallback.
    chTEXT_COMPANY_NAME = nullptr;
    EXPECT_EQ(config::CompanyFolderName(), "Piecework");
    chTEXT_COMPANY_NAME = savedCompany;
    chTEXT_PRODUCT_NAME = savedProduct;
}

TEST(FileNames, FinishedPuzzleFileAndDefaultPlayerName) {
    struct Case { const char* configured; const char* used; };
    // "Done.txt" and "x.pzl.xml" are kept while "set.bin" and "x.pzl" fall back, so the judgement
    // rests on the final suffix. Names with a separator or a dot-only name also fall back.
    const Case progress[] = {
        {"Progress.xml", "Progress.xml"}, {"Done.txt", "Done.txt"}, {"", "Progress.xml"},
        {"set.bin", "Progress.xml"}, {"x.pzl", "Progress.xml"}, {"../Progress.xml", "Progress.xml"},
        {"sub/p.xml", "Progress.xml"}, {"..", "Progress.xml"}, {"x.pzl.xml", "x.pzl.xml"},
    };
    const char* savedProgress = C_NAME_PROGRESS_FILE;
    for (const Case& c : progress) {
        C_NAME_PROGRESS_FILE = c.configured;
        EXPECT_EQ(config::ProgressFileName(), c.used) << c.configured;
    }
    C_NAME_PROGRESS_FILE = savedProgress;

    // Unlike folder names, "name\n" is kept here: only empty names, dot-only names and names
    // holding a separator fall back to the default.
    const Case players[] = {
        {"Игрок", "Игрок"}, {"Anna", "Anna"}, {"", "Игрок"}, {".", "Игрок"}, {"..", "Игрок"},
        {"a/b", "Игрок"}, {"a\\b", "Игрок"}, {"name\n", "name\n"},
    };
    const char* savedName = chTEXT_DEFAULT_NAME;
    for (const Case& c : players) {
        chTEXT_DEFAULT_NAME = c.configured;
        EXPECT_EQ(config::DefaultPlayerName(), c.used) << c.configured;
    }
    chTEXT_DEFAULT_NAME = savedName;
}

TEST(ForbiddenSymbols, ThirtyOneCharactersRefusedInNames) {
    // The set holds space, dot, minus and underscore among its 31 characters; apostrophe, double
    // quote, letters, digits and Cyrillic letters are allowed.
    EXPECT_EQ(C_FORBIDDEN_SYMBOLS, std::wstring(L" \\*/.-+=_?&^!@#$%(){}[]|><,`~;:"));
    EXPECT_EQ(C_FORBIDDEN_SYMBOLS.size(), 31u);
    for (wchar_t allowed : {L'a', L'Z', L'7', L'\'', L'"', L'Ж'})
        EXPECT_EQ(C_FORBIDDEN_SYMBOLS.find(allowed), std::wstring::npos);
}

}  // namespace
