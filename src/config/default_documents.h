#pragma once
// The exact bytes of the three default configuration files, as the game
// writes them when a file is missing. The data tools build the shipped files
// from these texts.
#include <string>

namespace config {

// "resource.xml": UTF-8 with a byte-order mark, one element per line, no
// indentation.
const std::string& DefaultResourceDocument();
// "config.xml": UTF-8 without byte-order mark, tab-indented.
const std::string& DefaultConfigDocument();
// "strings.xml": UTF-8 without byte-order mark, tab-indented.
const std::string& DefaultStringsDocument();

}  // namespace config
