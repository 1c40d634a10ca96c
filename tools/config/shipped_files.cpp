#include "shipped_files.h"

#include <pugixml.hpp>

#include <algorithm>
#include <utility>
#include <vector>

#include "config/default_documents.h"
#include "config/xml_out.h"

namespace shipped {
namespace {

// Keep tabs and line feeds inside values as they are: the game reads its
// files with the default options, which turn them into spaces only then.
constexpr unsigned kParseOptions = pugi::parse_default & ~pugi::parse_wconv_attribute;

config::XmlOutNode ToOutNode(const pugi::xml_node& node) {
    config::XmlOutNode out{node.name(), {}, {}};
    for (const pugi::xml_attribute& a : node.attributes()) out.Attr(a.name(), a.value());
    for (const pugi::xml_node& child : node.children())
        if (child.type() == pugi::node_element) out.children.push_back(ToOutNode(child));
    return out;
}

std::optional<config::XmlOutNode> Parse(const std::string& document) {
    pugi::xml_document doc;
    if (!doc.load_buffer(document.data(), document.size(), kParseOptions)) return std::nullopt;
    const pugi::xml_node root = doc.document_element();
    if (!root) return std::nullopt;
    return ToOutNode(root);
}

// Sets `var` of the root child `name`, adding the element (before the child
// `before`, or at the end) when the default has none.
void SetVar(config::XmlOutNode& root, const std::string& name, const std::string& value,
            const std::string& before = {}) {
    auto& kids = root.children;
    auto it = std::find_if(kids.begin(), kids.end(), [&](const auto& n) { return n.name == name; });
    if (it == kids.end()) {
        auto at = std::find_if(kids.begin(), kids.end(), [&](const auto& n) { return n.name == before; });
        it = kids.insert(at, config::XmlOutNode{name, {}, {}});
    }
    for (auto& [attr, text] : it->attributes)
        if (attr == "var") {
            text = value;
            return;
        }
    it->Attr("var", value);
}

}  // namespace

std::optional<std::string> RoundTrip(const std::string& document, bool byteOrderMark,
                                     const std::string& indent) {
    const auto root = Parse(document);
    if (!root) return std::nullopt;
    return config::SerializeXml(*root, {byteOrderMark, indent});
}

std::optional<std::string> ShippedResource() {
    return RoundTrip(config::DefaultResourceDocument(), true, "");
}

std::optional<std::string> ShippedConfig() {
    auto root = Parse(config::DefaultConfigDocument());
    if (!root) return std::nullopt;
    SetVar(*root, "company", kCompany);
    SetVar(*root, "product", kProduct);
    // Tooltips: dark text on a nearly opaque white fill (0xF2FFFFFF); at the
    // default half-transparent white it read grey over the desk and panels.
    SetVar(*root, "button_hint_color_back", "-218103809");
    return config::SerializeXml(*root, {false, "\t"});
}

std::optional<std::string> ShippedStrings() {
    auto root = Parse(config::DefaultStringsDocument());
    if (!root) return std::nullopt;
    SetVar(*root, "game_fast_collector", "Быстрая сборка", "fs1");
    SetVar(*root, "error_resolution",
           "Для игры нужен экран не меньше 1024x768.\nУвеличьте разрешение экрана.", "fs1");
    // The video-mode chooser adds "\n(<width>x<height>)" itself; the default's
    // leading line feed left the label's first line blank.
    SetVar(*root, "dialog_select_resolution_system", "Системное");
    // The credits are the game's own defaults: one text whether the file is
    // shipped or written by the game when it is missing.
    return config::SerializeXml(*root, {false, "\t"});
}

}  // namespace shipped
