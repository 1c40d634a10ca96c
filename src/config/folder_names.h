#pragma once
// Folder names made from the configured company and product names. The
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

}  // namespace config
