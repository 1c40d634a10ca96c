#pragma once
// The three configuration files shipped in the game folder, made from the
// game's own default documents with a few named changes, so the shipped
// files never drift from what the game would write itself.
#include <optional>
#include <string>

namespace shipped {

// Values the shipped files set on top of the defaults.
inline constexpr const char* kCompany = "Piecework";
inline constexpr const char* kProduct = "Jigsaw Album";

// "resource.xml": the default document unchanged.
std::optional<std::string> ShippedResource();
// "config.xml": the default plus `company` and `product`.
std::optional<std::string> ShippedConfig();
// "strings.xml": the default plus the fast-collector label and the text shown
// when the desktop is too small.
std::optional<std::string> ShippedStrings();

// Parses a configuration document and writes it back the way the game
// writes its files (tabs in values kept raw). Empty when it does not parse.
std::optional<std::string> RoundTrip(const std::string& document, bool byteOrderMark,
                                     const std::string& indent);

}  // namespace shipped
