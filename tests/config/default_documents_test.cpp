/*
 * Checks the three default documents (resource, config and strings) as text. Each is parsed and
 * saved again with the XML library and must come back identical. The tests then check where each
 * writer puts its BOM and indentation, and how it writes numbers, tabs and line feeds. Last, they
 * check element counts and order against the config tables.
 */
#include "config/default_documents.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "config/config_tables.h"

namespace {

using config::DefaultConfigDocument;
using config::DefaultResourceDocument;
using config::DefaultStringsDocument;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each '\n', so a text ending in a newline gives no empty last line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a `to` that contains `from` is not replaced
    // again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The writer must match what the XML library itself writes for the same tree,
// except that tabs inside attribute values stay raw (the library writes &#09;).
TEST(DefaultDocuments, MatchTheXmlLibrarysOwnLayout) {
    // The indentation and BOM the library must use to reproduce that document.
    struct Case { const std::string* text; const char* indent; bool bom; };
    const Case cases[] = {
        {&DefaultResourceDocument(), "", true},
        {&DefaultConfigDocument(), "\t", false},
        {&DefaultStringsDocument(), "\t", false},
    };
    for (const Case& c : cases) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(c.text->data(), c.text->size(),
                                    pugi::parse_default & ~pugi::parse_wconv_attribute));
        std::ostringstream out;
        doc.save(out, c.indent, pugi::format_default | (c.bom ? pugi::format_write_bom : 0u),
                 pugi::encoding_utf8);
        // The library writes a tab in an attribute as &#09;; turning that back into a raw tab
        // gives the writer's form for the comparison.
        EXPECT_TRUE(Replace(out.str(), "&#09;", "\t") == *c.text) << "layout differs";
    }
}

TEST(DefaultDocuments, ResourceHasBomAndNoIndentation) {
    const std::string& text = DefaultResourceDocument();
    // rfind from position 0 returns 0 only when the text starts with this BOM and prefix.
    ASSERT_EQ(text.rfind("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<resource>\n<progress_file var=\"Progress.xml\" />\n", 0), 0u);
    for (const std::string& line : Lines(text)) {
        // No blank lines, and no line starts with whitespace, matching the empty indent.
        ASSERT_FALSE(line.empty());
        EXPECT_NE(line[0], '\t');
        EXPECT_NE(line[0], ' ');
    }
    EXPECT_NE(text.find("\n<fonts>\n<big_font var=\"Font_big.fnt\" space=\"-8\" />\n<font var=\"DadiduDavar.fnt\" space=\"-6\" />\n"), std::string::npos);
    EXPECT_NE(text.find("\n<level_win>\n<complit var=\"complit_tablica.png\" />\n<replay var=\"button_replay.png\" />\n"), std::string::npos);
    EXPECT_NE(text.find("\n<tools_off var=\"tools_off.ogg\" />\n</sound>\n</resource>\n"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

TEST(DefaultDocuments, ConfigIsTabIndentedWithGForms) {
    const std::string& text = DefaultConfigDocument();
    ASSERT_EQ(text.rfind("<?xml version=\"1.0\"?>\n<config>\n\t<trofei_enable var=\"true\" />\n", 0), 0u);
    // Numbers have no trailing zeros, 15 has no decimal part, and the colour is written as a
    // signed int.
    for (const char* expected : {
             "\n\t<button_sokand_cancel_identy var=\"0.45\" />\n",
             "\n\t<time_for_reset_video_mode var=\"15\" />\n",
             "\n\t<font_main_color var=\"-13744777\" />\n",
             "\n\t<book>\n\t\t<max_frame_rotation var=\"0\" />\n",
             "\n\t\t<sage_6 var=\"100\" />\n\t</trofy>\n</config>\n",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // The default file names neither product nor company nor passwords.
    for (const char* absent : {"product", "company", "color_splash", "password"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

TEST(DefaultDocuments, StringsKeepTabsRawAndLineFeedsAsReferences) {
    const std::string& text = DefaultStringsDocument();
    ASSERT_EQ(text.rfind("<?xml version=\"1.0\"?>\n<strings>\n\t<main_header var=\"Добро пожаловать, %s !\" />\n", 0), 0u);
    // Tabs stay raw inside values, while line feeds are written as &#10;.
    EXPECT_NE(text.find("\t<score_board_item_score var=\"Очки:\t\t\t%i\" />\n"), std::string::npos);
    EXPECT_NE(text.find("\t<dialog_select_resolution_system var=\"&#10;(системное)\" />\n"), std::string::npos);
    EXPECT_NE(text.find("\t<frame_compleat var=\"&#10;Собрано:\t\t\t%i%%\" />\n"), std::string::npos);
    EXPECT_NE(text.find("\t<book_category>\n\t\t<book_category_0 var=\"Пазлы 1\" />\n"), std::string::npos);
    EXPECT_NE(text.find("\t<fs1 var=\"DATA/logo1r.png\" />\n\t<fs2 var=\"DATA/logo2r.png\" />\n</strings>\n"), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // The first line feed after faq_about_pocket is the one that closes its element (4 is the
    // offset of '\n' in "\" />\n"), so its value holds no raw line feed.
    EXPECT_EQ(text.find('\n', text.find("faq_about_pocket")), text.find("\" />\n", text.find("faq_about_pocket")) + 4);
}

TEST(DefaultDocuments, ElementCountsAndOrder) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(DefaultStringsDocument().c_str()));
    std::vector<std::string> names;
    for (pugi::xml_node n : doc.document_element().children()) names.push_back(n.name());
    // 88 plain texts, then book_category, three more entries, and fs1 and fs2: 94 in all, at
    // indices 0 to 93.
    ASSERT_EQ(names.size(), 88u + 1 + 3 + 2);
    EXPECT_EQ(names[87], "faq_about_pocket");
    EXPECT_EQ(names[88], "book_category");
    EXPECT_EQ(names[89], "book_category_save");
    EXPECT_EQ(names[93], "fs2");

    pugi::xml_document res;
    ASSERT_TRUE(res.load_string(DefaultResourceDocument().c_str()));
    std::vector<std::string> order;
    for (pugi::xml_node n : res.document_element().children()) order.push_back(n.name());
    const std::vector<std::string> expected = {
        "progress_file", "fonts", "packs", "main_screen", "book", "particle", "cursor", "gallery_button",
        "gui", "window_trophy", "window_liders", "window_change_player", "window_settings",
        "window_scores", "window_change_resolution", "change_puzzle_screen", "exit_question",
        "save_question", "choice_color_back", "up_score_punel", "change_player", "rotation_text",
        "play_panel", "fly_frame", "pocket", "level_win", "loading_screen", "author_screen",
        "faq_screen", "sound"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(std::distance(res.document_element().child("sound").children().begin(),
                            res.document_element().child("sound").children().end()), 27);
    EXPECT_EQ(std::distance(res.document_element().child("packs").children().begin(),
                            res.document_element().child("packs").children().end()), 14);

    pugi::xml_document cfg;
    ASSERT_TRUE(cfg.load_string(DefaultConfigDocument().c_str()));
    size_t general = 0;
    // Only elements with no children count; the book and trofy sections hold children of their
    // own.
    for (pugi::xml_node n : cfg.document_element().children()) general += n.first_child() ? 0 : 1;
    EXPECT_EQ(general, 15u);
    // The book and trophy entries are counted in the tables themselves.
    EXPECT_EQ(config::ConfigBookEntries().size(), 10u);
    EXPECT_EQ(config::ConfigTrophyEntries().size(), 26u);
}

}  // namespace
