// The shipped configuration files: the game's defaults with only the named
// changes, written byte for byte the way the game writes its files, and read
// by the game with the intended values.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <string>

#include "config/default_documents.h"
#include "config/load_config.h"
#include "config/resource_values.h"
#include "shipped_files.h"
#include "support/temp_folder.h"

namespace datacheck {
namespace {

struct DefaultCase {
    const char* name;
    const std::string& (*document)();
    bool byteOrderMark;
    const char* indent;
};

TEST(ShippedConfig, ParsingAndRewritingADefaultDocumentGivesItsExactBytes) {
    const DefaultCase cases[] = {
        {"resource.xml", config::DefaultResourceDocument, true, ""},
        {"config.xml", config::DefaultConfigDocument, false, "\t"},
        {"strings.xml", config::DefaultStringsDocument, false, "\t"},
    };
    for (const DefaultCase& c : cases) {
        const auto again = shipped::RoundTrip(c.document(), c.byteOrderMark, c.indent);
        ASSERT_TRUE(again) << c.name;
        EXPECT_EQ(*again, c.document()) << c.name;
    }
}

// Root children by name -> `var`, as the game reads config.xml and strings.xml.
std::map<std::string, std::string> RootVars(const std::string& document) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(document.c_str()));
    std::map<std::string, std::string> vars;
    for (const pugi::xml_node& n : doc.document_element().children())
        if (n.attribute("var")) vars[n.name()] = n.attribute("var").value();
    return vars;
}

// Names whose values differ between the two maps, or that only one has.
std::vector<std::string> Changed(const std::map<std::string, std::string>& a,
                                 const std::map<std::string, std::string>& b) {
    std::vector<std::string> names;
    for (const auto& [name, value] : b) {
        const auto it = a.find(name);
        if (it == a.end() || it->second != value) names.push_back(name);
    }
    for (const auto& [name, value] : a)
        if (!b.count(name)) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ShippedConfig, OnlyTheNamedValuesDifferFromTheDefaults) {
    const auto resource = shipped::ShippedResource();
    ASSERT_TRUE(resource);
    EXPECT_EQ(*resource, config::DefaultResourceDocument());

    const auto configFile = shipped::ShippedConfig();
    ASSERT_TRUE(configFile);
    EXPECT_EQ(Changed(RootVars(config::DefaultConfigDocument()), RootVars(*configFile)),
              (std::vector<std::string>{"button_hint_color_back", "company", "product"}));
    // Everything else, groups included, is the default text line for line.
    std::string withoutNames = *configFile;
    for (const char* line : {"\t<company var=\"Piecework\" />\n", "\t<product var=\"Jigsaw Album\" />\n"}) {
        const auto at = withoutNames.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        withoutNames.erase(at, std::string(line).size());
    }
    const std::string shippedTip = "<button_hint_color_back var=\"-218103809\" />";
    const auto tip = withoutNames.find(shippedTip);
    ASSERT_NE(tip, std::string::npos);
    withoutNames.replace(tip, shippedTip.size(), "<button_hint_color_back var=\"-1996488705\" />");
    EXPECT_EQ(withoutNames, config::DefaultConfigDocument());

    const auto strings = shipped::ShippedStrings();
    ASSERT_TRUE(strings);
    // The credits too are the defaults the game writes when the file is missing.
    EXPECT_EQ(Changed(RootVars(config::DefaultStringsDocument()), RootVars(*strings)),
              (std::vector<std::string>{"dialog_select_resolution_system", "error_resolution",
                                        "game_fast_collector"}));
}

TEST(ShippedConfig, TheGameReadsTheShippedFiles) {
    using testsupport::WriteFile;
    const auto folder = testsupport::CurrentTestFolder();
    WriteFile(folder / "resource.xml", *shipped::ShippedResource());
    WriteFile(folder / "config.xml", *shipped::ShippedConfig());
    WriteFile(folder / "strings.xml", *shipped::ShippedStrings());
    LoadConfig();

    EXPECT_STREQ(chTEXT_COMPANY_NAME, "Piecework");
    EXPECT_STREQ(chTEXT_PRODUCT_NAME, "Jigsaw Album");
    EXPECT_STRNE(chTEXT_SETTINGS_GAME_FAST_COLLECTOR, "");
    EXPECT_STRNE(chTEXT_ERROR_MESSAGE_RESOLUTION, "");
    // Labels start with their text, not with a blank line.
    EXPECT_NE(chTEXT_DIALOG_SELECT_RESOLUTION_SYSTEM[0], '\n');
    EXPECT_NE(chTEXT_DIALOG_SELECT_RESOLUTION_SYSTEM[0], '\0');
    EXPECT_EQ(chCATEGORIES_NAMES.size(), 5u);
    // Tooltip texts are dark: their fill must stay light over anything.
    EXPECT_GE(static_cast<uint32_t>(PLAY_PANEL_BUTTON_HINT_COLOR_BACK) >> 24, 0xE0u);
    EXPECT_EQ(static_cast<uint32_t>(PLAY_PANEL_BUTTON_HINT_COLOR_BACK) & 0xFFFFFFu, 0xFFFFFFu);
    // The credits' programmer block must fit above the manager label.
    const std::string programmers = chTEXT_AUTHORS_PROGRAMMER_NAME;
    EXPECT_LE(std::count(programmers.begin(), programmers.end(), '\n') + 1, 4);
    // The packs are made with the passwords the game reads.
    EXPECT_STREQ(C_PAS_MENY, "trab7");
    EXPECT_STREQ(C_PAS_IMAGE, "trab7");
    EXPECT_STREQ(C_PAS_MUSIC, "song.flac");
    // Nothing was rewritten: the shipped files were taken as they are.
    EXPECT_EQ(testsupport::ReadFile(folder / "config.xml"), *shipped::ShippedConfig());
}

}  // namespace
}  // namespace datacheck
