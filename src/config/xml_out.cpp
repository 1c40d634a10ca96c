/*
 * Builds configuration file text by walking an XmlOutNode tree depth first. Each element's indent,
 * name and escaped attributes go into one growing string.
 */
#include "config/xml_out.h"

namespace config {
namespace {

void WriteNode(const XmlOutNode& node, const XmlOutOptions& options, int depth, std::string& out) {
    for (int i = 0; i < depth; ++i) out += options.indent;
    out += '<';
    out += node.name;
    for (const auto& [name, value] : node.attributes) {
        out += ' ';
        out += name;
        out += "=\"";
        out += EscapeAttribute(value);
        out += '"';
    }
    // An element without children is closed on the same line, whatever its attributes.
    if (node.children.empty()) {
        out += " />\n";
        return;
    }
    out += ">\n";
    for (const XmlOutNode& child : node.children) WriteNode(child, options, depth + 1, out);
    for (int i = 0; i < depth; ++i) out += options.indent;
    out += "</";
    out += node.name;
    out += ">\n";
}

}  // namespace

std::string EscapeAttribute(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\t': out += '\t'; break;
            default:
                // Remaining control characters take exactly two decimal digits, which suffice
                // below 32. Line feed becomes "&#10;" and code 1 becomes "&#01;".
                if (u < 32) {
                    out += "&#";
                    out += char('0' + u / 10);
                    out += char('0' + u % 10);
                    out += ';';
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string SerializeXml(const XmlOutNode& root, const XmlOutOptions& options) {
    std::string out;
    // When asked for, the mark comes before the declaration, so it forms the text's first three
    // bytes.
    if (options.byteOrderMark) out += "\xEF\xBB\xBF";
    out += "<?xml version=\"1.0\"?>\n";
    WriteNode(root, options, 0, out);
    return out;
}

}  // namespace config
