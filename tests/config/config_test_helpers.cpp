/*
 * ReplaceOnce edits a text and records a test failure when the sought part is missing, but still
 * returns the text unchanged. ExpectDefaultValues walks the resource, general, book, trophy and
 * strings tables and compares each entry's target with its default text parsed by the same
 * function used for loading. It then checks a list of values by name. Last come the values that
 * depend on the caller's company and product, and the ones that stay empty, null or fixed by
 * default.
 */
#include "config_test_helpers.h"

#include <gtest/gtest.h>

#include "config/config_tables.h"
#include "config/resource_values.h"
#include "config/value_parse.h"

namespace configtest {

std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    // EXPECT rather than ASSERT, so the caller still gets the text back.
    EXPECT_NE(at, std::string::npos) << "not found: " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

namespace {
// The loaded texts hold spaces where the default texts hold tabs, so both are brought to spaces
// before comparing.
std::string TabsAsSpaces(std::string text) {
    for (char& c : text)
        if (c == '\t') c = ' ';
    return text;
}
}  // namespace

void ExpectDefaultValues(const char* company, const char* product) {
    using namespace config;
    for (const ResourceItem& item : ResourceItems()) {
        for (const ResourceEntry& e : item.entries) {
            if (e.target) {
                // ASSERT stops the function on a null pointer before it is read.
                ASSERT_NE(*e.target, nullptr) << e.name;
                EXPECT_STREQ(*e.target, e.defaultText) << e.name;
            }
            if (e.spaceTarget) {
                EXPECT_EQ(*e.spaceTarget, ParseInt(e.defaultSpace)) << e.name;
            }
        }
    }
    for (auto list : {ConfigGeneralEntries(), ConfigBookEntries(), ConfigTrophyEntries()}) {
        for (const ConfigEntry& e : list) {
            if (e.boolTarget) {
                EXPECT_EQ(*e.boolTarget, ParseBool(e.defaultText)) << e.name;
            }
            if (e.intTarget) {
                EXPECT_EQ(*e.intTarget, ParseInt(e.defaultText)) << e.name;
            }
            if (e.floatTarget) {
                // Exact float equality works because both sides come from ParseFloat of the same
                // text.
                EXPECT_EQ(*e.floatTarget, ParseFloat(e.defaultText)) << e.name;
            }
        }
    }
    for (auto list : {StringsFirstTexts(), StringsSecondTexts()}) {
        for (const TextEntry& e : list) {
            // Entries without a target are skipped.
            if (!e.target) continue;
            ASSERT_NE(*e.target, nullptr) << e.name;
            EXPECT_EQ(std::string(*e.target), TabsAsSpaces(e.defaultText)) << e.name;
        }
    }
    // A few values by name, so that a wrong table cannot hide a wrong value.
    EXPECT_STREQ(C_NAME_PROGRESS_FILE, "Progress.xml");
    EXPECT_EQ(FONT_SPACE_SMALL, -6);
    EXPECT_STREQ(C_NAME_PACK_IMAGE_SMAL, "DATA/low");
    EXPECT_STREQ(chSND_TOOL_OFF, "tools_off.ogg");
    EXPECT_STREQ(chROT_NO, "complit_no_rotation.png");
    EXPECT_TRUE(TROFEI_ENABLE);
    // The colour is given as an unsigned hex value cast to int, because the value is stored as an
    // int.
    EXPECT_EQ(C_FONT_MAIN_COLOR, int(0xFF2E4577u));
    EXPECT_EQ(BUTTONSOKANDCANCELINDENTY, 0.45f);
    EXPECT_EQ(C_TIME_FOR_RESET_VIDEO_MODE, 15.0f);
    EXPECT_EQ(BOOKOPTSIZEDRY, 0.85f);
    EXPECT_EQ(MEDITATION_4, 180000);
    EXPECT_EQ(SAGE_6, 100);
    EXPECT_STREQ(chTEXT_SCORE_BOARD_ITEM_SCORE, "Очки:   %i");
    EXPECT_STREQ(chTEXT_DIALOG_SELECT_RESOLUTION_SYSTEM, "\n(системное)");
    EXPECT_STREQ(chTEXT_FAQ_MOUSE, "Для поворота элемента\nиспользуйте правую\nкнопку мыши.");

    // Both names are empty unless the caller passes others.
    EXPECT_STREQ(chTEXT_PRODUCT_NAME, product);
    EXPECT_STREQ(chTEXT_COMPANY_NAME, company);
    EXPECT_EQ(C_COLOR_SPLASH, 0xFF000000u);
    EXPECT_STREQ(chTEXT_ERROR_MESSAGE_RESOLUTION, "");
    EXPECT_STREQ(chTEXT_SETTINGS_GAME_FAST_COLLECTOR, "");
    EXPECT_EQ(chTEXT_COPYRIGHT1, nullptr);
    EXPECT_EQ(chTEXT_COPYRIGHT2, nullptr);
    EXPECT_EQ(chCATEGORIES_NAMES,
              (std::vector<std::string>{"Пазлы 1", "Пазлы 2", "Пазлы 3", "Пазлы 4", "Пазлы 5"}));
    EXPECT_STREQ(C_PAS_GUI, "trab7");
    EXPECT_STREQ(C_PAS_IMAGE, "trab7");
    EXPECT_STREQ(C_PAS_MUSIC, "song.flac");
}

}  // namespace configtest
