#pragma once
// The element tables of the three configuration files: the element (or entry)
// names and default texts the default writers use, in file order, and the
// process-wide value each one fills when read.
#include <span>

namespace config {

// ---- resource.xml ----
// One entry: its default name, default `var` text and the value it fills
// (null when nothing reads it); font entries also carry `space`.
struct ResourceEntry {
    const char* name;
    const char* defaultText;
    const char** target;
    const char* defaultSpace;  // null: no `space` attribute
    int* spaceTarget;
};

enum class ResourceItemKind {
    FirstChild,  // the root's first child node, whatever its name
    Single,      // found by name; one entry named like the item
    Group,       // found by name; entries taken by position
};

struct ResourceItem {
    ResourceItemKind kind;
    const char* name;
    std::span<const ResourceEntry> entries;
};

std::span<const ResourceItem> ResourceItems();

// ---- config.xml ----
// One value: exactly one target is set (or none when nothing reads it).
struct ConfigEntry {
    const char* name;
    const char* defaultText;  // as written to the default file
    bool* boolTarget;
    int* intTarget;
    float* floatTarget;
};

std::span<const ConfigEntry> ConfigGeneralEntries();
std::span<const ConfigEntry> ConfigBookEntries();
std::span<const ConfigEntry> ConfigTrophyEntries();

// ---- strings.xml ----
struct TextEntry {
    const char* name;
    const char* defaultText;
    const char** target;  // null when nothing reads it
};

// The text elements before the group `book_category`.
std::span<const TextEntry> StringsFirstTexts();
// The default children of `book_category` (names and labels).
std::span<const TextEntry> StringsBookCategories();
// The text elements after the group.
std::span<const TextEntry> StringsSecondTexts();
// The two unread elements that close the default file.
std::span<const TextEntry> StringsTrailingElements();

// Built-in default text of one strings.xml element; null when it has none.
const char* DefaultStringText(const char* elementName);

}  // namespace config
