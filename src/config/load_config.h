#pragma once
// Reading the three configuration files into the values of
// config/resource_values.h, and writing their defaults.
#include <string>

// Fills every configured value from "resource.xml", "config.xml" and
// "strings.xml" in the working directory, in that order. A missing file is
// first written with its defaults (atomically); when that write fails, its
// values come from the built-in default text instead, read exactly as the
// written file would be. A file that exists but cannot be read or parsed is
// read the same way, from the built-in text, and is not replaced; it is named
// on standard error. Called once at start-up before the game object is
// initialised.
void LoadConfig();

// Each writes its default document to its file in the working directory,
// replacing any file of that name. True when the file was written.
bool SaveDefaultResource();
bool SaveDefaultConfig();
bool SaveDefaultStrings();

namespace config {

// Fills every configured value from the three built-in default documents,
// touching no file (for tools and tests that need the default values).
void LoadDefaultValues();

// The file names, relative to the working directory.
inline constexpr const char* kResourceFile = "resource.xml";
inline constexpr const char* kConfigFile = "config.xml";
inline constexpr const char* kStringsFile = "strings.xml";

}  // namespace config
