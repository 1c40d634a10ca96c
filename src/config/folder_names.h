#pragma once
// File and folder names made from configured texts.
//
// Company and product folders: made from the configured names. The
// configured names stay as they are for the window title; a folder name must
// be one plain path component, so a name that is empty, holds '/', '\\' or a
// control character, or is "." or "..", is replaced by a fixed fallback.
#include <string>

namespace config {

inline constexpr const char* kFallbackCompanyFolder = "Piecework";
inline constexpr const char* kFallbackProductFolder = "Jigsaw Album";

// True when `name` can stand as one folder level under the documents folder.
bool IsPlainPathComponent(const std::string& name);

// chTEXT_COMPANY_NAME, or "Piecework" when it is not a plain component.
std::string CompanyFolderName();
// chTEXT_PRODUCT_NAME, or "Jigsaw Album" when it is not a plain component.
std::string ProductFolderName();

// The finished-puzzle file name (C_NAME_PROGRESS_FILE) when it is a plain file
// name that is not "set.bin" and does not end in ".pzl"; else "Progress.xml".
std::string ProgressFileName();

// The configured default player name (chTEXT_DEFAULT_NAME), which becomes a
// player folder: when it is empty, holds '/' or '\\', or is "." or "..", the
// built-in default text is used instead.
std::string DefaultPlayerName();

}  // namespace config
