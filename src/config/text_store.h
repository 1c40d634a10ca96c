#pragma once
// Keeps configured texts alive for the whole run: each stored text is a new
// NUL-terminated buffer of exactly its length plus one, never freed, so a
// pointer handed out stays valid even if the configuration is read again.
#include <string_view>

namespace config {

const char* StoreText(std::string_view text);

// Frees every stored text: every pointer StoreText handed out dangles after
// it. For a harness that reads the configuration again and again, between
// two readings; the game itself never calls it.
void ClearStoredTexts();

// Writes one trace line (the text and a line feed) to standard output.
void Trace(std::string_view line);

}  // namespace config
