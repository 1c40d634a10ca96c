/*
 * Builds each default configuration text from the tables on its first request and keeps it in a
 * function-local static, so later calls return the same string. The resource file places Group
 * entries under an element named after the item, and every other entry directly under the root.
 */
#include "config/default_documents.h"

#include "config/config_tables.h"
#include "config/xml_out.h"

namespace config {
namespace {

std::string BuildResource() {
    XmlOutNode root{"resource", {}, {}};
    for (const ResourceItem& item : ResourceItems()) {
        XmlOutNode* parent = &root;
        // Only Group items get their own wrapping element. Single and FirstChild entries sit at
        // the root.
        if (item.kind == ResourceItemKind::Group) parent = &root.Child(item.name);
        for (const ResourceEntry& e : item.entries) {
            XmlOutNode& node = parent->Child(e.name);
            node.Attr("var", e.defaultText);
            if (e.defaultSpace) node.Attr("space", e.defaultSpace);
        }
    }
    // The options here match the header's description: a byte-order mark and no indentation for
    // the resource file, against tab indentation for the other two.
    return SerializeXml(root, {true, ""});
}

void AddValues(XmlOutNode& parent, std::span<const ConfigEntry> entries) {
    for (const ConfigEntry& e : entries) parent.Child(e.name).Attr("var", e.defaultText);
}

std::string BuildConfig() {
    XmlOutNode root{"config", {}, {}};
    AddValues(root, ConfigGeneralEntries());
    AddValues(root.Child("book"), ConfigBookEntries());
    AddValues(root.Child("trofy"), ConfigTrophyEntries());
    return SerializeXml(root, {false, "\t"});
}

void AddTexts(XmlOutNode& parent, std::span<const TextEntry> entries) {
    for (const TextEntry& e : entries) parent.Child(e.name).Attr("var", e.defaultText);
}

std::string BuildStrings() {
    XmlOutNode root{"strings", {}, {}};
    AddTexts(root, StringsFirstTexts());
    // The category group sits between the first and second text lists, where the reader's element
    // order expects it.
    AddTexts(root.Child("book_category"), StringsBookCategories());
    AddTexts(root, StringsSecondTexts());
    AddTexts(root, StringsTrailingElements());
    return SerializeXml(root, {false, "\t"});
}

}  // namespace

// The local static is built once, on the first call, even if several threads call at the same
// time.
const std::string& DefaultResourceDocument() {
    static const std::string text = BuildResource();
    return text;
}

const std::string& DefaultConfigDocument() {
    static const std::string text = BuildConfig();
    return text;
}

const std::string& DefaultStringsDocument() {
    static const std::string text = BuildStrings();
    return text;
}

}  // namespace config
