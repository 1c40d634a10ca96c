/*
 * Loads resource.xml, config.xml and strings.xml, in that order, into process-wide values. Each
 * file goes through OpenConfigFile, which writes missing files with their defaults and falls back
 * to the built-in text when a file cannot be used. LoadDefaultValues reads only the built-in texts
 * and touches no file. Both start with ResetBeforeLoading, so values that only some elements set
 * do not keep an earlier load's content. What is read and where it goes comes from the
 * config_tables rows.
 */
#include "config/load_config.h"

#include <string>

#include <pugixml.hpp>

#include "config/config_tables.h"
#include "config/default_documents.h"
#include "config/folder_names.h"
#include "config/resource_values.h"
#include "config/text_store.h"
#include "config/value_parse.h"
#include "engine/data_file_report.h"
#include "platform/fs.h"

namespace config {
namespace {

// Used when config.xml has no `var` attribute on the password elements.
const char* kDefaultPackPassword = "trab7";
const char* kDefaultMusicPackPassword = "song.flac";

void Parse(pugi::xml_document& doc, const std::string& bytes) {
    // Default options and automatic encoding detection, as for the files.
    doc.load_buffer(bytes.data(), bytes.size());
}

// Reads a configuration file into `doc`. When it does not exist it is first
// written with its defaults; when that fails the default text itself is read.
// A file that is there but cannot be read or parsed is read as if it were
// missing and could not be written: the default text, the file left as it
// is, and the player told.
void OpenConfigFile(const char* file, bool (*saveDefault)(), const std::string& defaultText,
                    pugi::xml_document& doc) {
    // A missing file is written first and then read back, so what is read is the file actually
    // written.
    if (!platform::FileExists(file)) {
        if (!saveDefault()) {
            Trace(std::string("Can't write ") + file + ", using the built-in defaults");
            Parse(doc, defaultText);
            return;
        }
    }
    VUZ::DataFileProblem why;
    // On success the parsed file is used as it is, even when elements are missing; those then read
    // as empty text.
    if (VUZ::ReadXmlDataFile(file, doc, &why)) return;
    Trace(std::string("Can't read ") + file + ", using the built-in defaults");
    VUZ::ReportDataFile(file, why.problem, why.detail,
                        "the built-in defaults are used, and the file is left as it is");
    Parse(doc, defaultText);
}

const char* VarText(pugi::xml_node node) { return node.attribute("var").value(); }

void ResetBeforeLoading() {
    chTEXT_COPYRIGHT1 = nullptr;
    chTEXT_COPYRIGHT2 = nullptr;
    chTEXT_ERROR_MESSAGE_RESOLUTION = "";
    COPYRIGHT_POS_X = COPYRIGHT_POS_Y = 0;
    COPYRIGHT_TITLE_POS_X = COPYRIGHT_TITLE_POS_Y = 0;
    chCATEGORIES_NAMES.clear();
}

void ReadResourceEntry(const ResourceEntry& e, pugi::xml_node node) {
    // The document is freed when the caller's scope ends, so the text goes through StoreText
    // rather than keeping the attribute's pointer into the document.
    if (e.target) *e.target = StoreText(VarText(node));
    if (e.spaceTarget) *e.spaceTarget = ParseInt(node.attribute("space").value());
    // Traces the left-corner text together with its length in bytes.
    if (e.target == &chMAIN_MENU_LEFT_CORNER)
        Trace(std::string(chMAIN_MENU_LEFT_CORNER) + "  " +
              std::to_string(std::string(chMAIN_MENU_LEFT_CORNER).size()));
}

void ReadResource(const pugi::xml_document& doc) {
    pugi::xml_node root = doc.document_element();
    for (const ResourceItem& item : ResourceItems()) {
        switch (item.kind) {
            case ResourceItemKind::FirstChild:
                // FirstChild ignores the item's name and takes whatever node comes first.
                ReadResourceEntry(item.entries[0], root.first_child());
                break;
            case ResourceItemKind::Single:
                ReadResourceEntry(item.entries[0], root.child(item.name));
                break;
            case ResourceItemKind::Group: {
                // Entries by position: any child node takes one.
                pugi::xml_node node = root.child(item.name).first_child();
                for (const ResourceEntry& e : item.entries) {
                    ReadResourceEntry(e, node);
                    node = node.next_sibling();
                }
                break;
            }
        }
    }
}

void ReadConfigEntries(pugi::xml_node parent, std::span<const ConfigEntry> entries) {
    for (const ConfigEntry& e : entries) {
        const char* text = VarText(parent.child(e.name));
        if (e.boolTarget) *e.boolTarget = ParseBool(text);
        if (e.intTarget) *e.intTarget = ParseInt(text);
        // A value that is not finite takes the default file's value.
        if (e.floatTarget) *e.floatTarget = ParseFiniteFloat(text, e.defaultText);
    }
}

const char* PasswordFrom(pugi::xml_node root, const char* element, const char* fallback) {
    pugi::xml_attribute var = root.child(element).attribute("var");
    // An attribute that is present, even if empty, is stored. Only a missing `var` gives the
    // fallback, so `<pack_password/>` uses the fallback and `var=""` gives an empty password.
    return var ? StoreText(var.value()) : fallback;
}

void ReadConfig(const pugi::xml_document& doc) {
    pugi::xml_node root = doc.document_element();
    chTEXT_PRODUCT_NAME = StoreText(VarText(root.child("product")));
    chTEXT_COMPANY_NAME = StoreText(VarText(root.child("company")));
    pugi::xml_node splash = root.child("color_splash");
    // A missing color_splash element takes the fixed default. One that is present goes through
    // ParseHex.
    C_COLOR_SPLASH = splash ? ParseHex(VarText(splash)) : 0xFF000000u;

    const char* pass = PasswordFrom(root, "pack_password", kDefaultPackPassword);
    // One password serves all ten of these packs; music has its own.
    C_PAS_LOADING = C_PAS_MENY = C_PAS_BOOK = C_PAS_LEVEL = C_PAS_POCKET = pass;
    C_PAS_GUI = C_PAS_TROFEI = C_PAS_EFFECTS = C_PAS_FONTS = C_PAS_IMAGE = pass;
    C_PAS_MUSIC = PasswordFrom(root, "music_pack_password", kDefaultMusicPackPassword);

    ReadConfigEntries(root, ConfigGeneralEntries());
    ReadConfigEntries(root.child("book"), ConfigBookEntries());
    ReadConfigEntries(root.child("trofy"), ConfigTrophyEntries());
}

void ReadTexts(pugi::xml_node root, std::span<const TextEntry> entries) {
    for (const TextEntry& e : entries)
        if (e.target) *e.target = StoreText(VarText(root.child(e.name)));
}

void ReadStrings(const pugi::xml_document& doc) {
    pugi::xml_node root = doc.document_element();
    ReadTexts(root, StringsFirstTexts());
    // Read outside the tables, directly after the first text list.
    chTEXT_SETTINGS_GAME_FAST_COLLECTOR = StoreText(VarText(root.child("game_fast_collector")));
    // Every child of book_category becomes a category, in file order, whatever its element name.
    for (pugi::xml_node label : root.child("book_category").children())
        chCATEGORIES_NAMES.emplace_back(VarText(label));
    ReadTexts(root, StringsSecondTexts());

    // Only a present element replaces the empty value set by the reset.
    if (pugi::xml_node n = root.child("error_resolution")) chTEXT_ERROR_MESSAGE_RESOLUTION = StoreText(VarText(n));
    if (pugi::xml_node n = root.child("copyright1")) {
        chTEXT_COPYRIGHT1 = StoreText(VarText(n));
        COPYRIGHT_POS_X = ParseInt(n.attribute("x").value());
        COPYRIGHT_POS_Y = ParseInt(n.attribute("y").value());
    }
    if (pugi::xml_node n = root.child("copyright_title")) {
        chTEXT_COPYRIGHT2 = StoreText(VarText(n));
        COPYRIGHT_TITLE_POS_X = ParseInt(n.attribute("x").value());
        COPYRIGHT_TITLE_POS_Y = ParseInt(n.attribute("y").value());
    }
}

// The atomic write means a failed write does not leave a half-written configuration file.
bool WriteDefault(const char* file, const std::string& text) {
    return platform::WriteFileAtomic(file, text);
}

}  // namespace

// Parses the built-in texts in the same order and with the same readers as LoadConfig.
void LoadDefaultValues() {
    ResetBeforeLoading();
    {
        pugi::xml_document doc;
        Parse(doc, DefaultResourceDocument());
        ReadResource(doc);
    }
    {
        pugi::xml_document doc;
        Parse(doc, DefaultConfigDocument());
        ReadConfig(doc);
    }
    {
        pugi::xml_document doc;
        Parse(doc, DefaultStringsDocument());
        ReadStrings(doc);
    }
}

}  // namespace config

void LoadConfig() {
    using namespace config;
    ResetBeforeLoading();
    Trace("RESOURCE LOADING...");
    {
        pugi::xml_document doc;
        OpenConfigFile(kResourceFile, SaveDefaultResource, DefaultResourceDocument(), doc);
        ReadResource(doc);
    }
    Trace("load config...");
    {
        pugi::xml_document doc;
        OpenConfigFile(kConfigFile, SaveDefaultConfig, DefaultConfigDocument(), doc);
        ReadConfig(doc);
        // The built-in text names neither company nor product, so a missing
        // or damaged file leaves them empty: the window title and the
        // per-user folders then take the names the folders fall back on, so
        // they agree.
        if (!chTEXT_COMPANY_NAME || !*chTEXT_COMPANY_NAME) chTEXT_COMPANY_NAME = kFallbackCompanyFolder;
        if (!chTEXT_PRODUCT_NAME || !*chTEXT_PRODUCT_NAME) chTEXT_PRODUCT_NAME = kFallbackProductFolder;
    }
    Trace("load strings...");
    {
        pugi::xml_document doc;
        OpenConfigFile(kStringsFile, SaveDefaultStrings, DefaultStringsDocument(), doc);
        ReadStrings(doc);
    }
    Trace("RESOURCE LOADING   OK");
}

// The current directory is traced because kResourceFile is written relative to it.
bool SaveDefaultResource() {
    using namespace config;
    Trace("SAVE_DEFAULT_RESOURCE ...");
    Trace(platform::CurrentDirectory());
    bool ok = WriteDefault(kResourceFile, DefaultResourceDocument());
    Trace(ok ? "SAVE_DEFAULT_RESOURCE   OK" : "SAVE_DEFAULT_RESOURCE   FAILED");
    return ok;
}

bool SaveDefaultConfig() { return config::WriteDefault(config::kConfigFile, config::DefaultConfigDocument()); }

bool SaveDefaultStrings() { return config::WriteDefault(config::kStringsFile, config::DefaultStringsDocument()); }
