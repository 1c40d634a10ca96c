#pragma once
// Helpers shared by the configuration tests.
#include <string>

namespace configtest {

// Replaces the first occurrence of `from` (which must occur) in `text`.
std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to);

// Every configured value equals its built-in default (tabs in texts read
// back as spaces), with the given product and company names (none unless
// said), the default splash colour, no optional texts and the five default
// pack labels.
void ExpectDefaultValues(const char* company = "", const char* product = "");

}  // namespace configtest
