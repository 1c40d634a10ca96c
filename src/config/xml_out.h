#pragma once
// A small XML tree that serialises exactly like the configuration files the
// game writes: an XML declaration line without encoding, one element per line,
// empty elements as "<name a="v" />", a given indent per level, and attribute
// values with & < > " escaped as entities, control characters (line feed,
// carriage return, ...) as decimal character references and tabs kept raw.
#include <string>
#include <utility>
#include <vector>

namespace config {

struct XmlOutNode {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlOutNode> children;

    XmlOutNode& Attr(std::string attrName, std::string value) {
        attributes.emplace_back(std::move(attrName), std::move(value));
        return *this;
    }
    XmlOutNode& Child(std::string childName) {
        children.push_back(XmlOutNode{std::move(childName), {}, {}});
        return children.back();
    }
};

struct XmlOutOptions {
    bool byteOrderMark = false;
    std::string indent;  // per level; "" puts every line in the first column
};

std::string SerializeXml(const XmlOutNode& root, const XmlOutOptions& options);

// Escapes a text for use inside a double-quoted attribute value.
std::string EscapeAttribute(const std::string& value);

}  // namespace config
