#pragma once
#include <filesystem>
#include <string>

namespace packtool {

// Writes every regular file of `folder` (not its sub-folders) into the zip
// archive `archive`, at the root under its exact file name, in name order,
// each entry encrypted with traditional PKWARE encryption under `password`.
// Already-compressed formats are stored, everything else deflated. (Entry
// times stay the files' own: this libzip writes a wrong password check byte
// for traditionally encrypted entries whose time was changed.) The archive is
// written beside its final name and renamed over it only when complete.
bool WritePack(const std::filesystem::path& folder, const std::filesystem::path& archive,
               const std::string& password, std::string& error);

// True when `archive` exists and is newer than `folder` and every file in it.
bool PackIsCurrent(const std::filesystem::path& folder, const std::filesystem::path& archive);

}  // namespace packtool
