#pragma once
#include <string>
#include <vector>

// File and folder services. Paths use '/'.
namespace platform {

// True for any entry at the path (file, folder, ...); a dangling link counts.
bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);

// A folder in which this process may create and replace files.
bool IsWritableFolder(const std::string& path);

// Creates one folder level; true if the folder exists afterwards.
bool MakeDirectory(const std::string& path);

// Names (not paths) of the entries in a folder that match the pattern, sorted
// byte-wise, "." and ".." never included. The pattern is a shell-style glob
// ('*', '?'); "*.*" and "*" mean every entry. Empty when the folder cannot be
// listed.
std::vector<std::string> ListFolder(const std::string& folder, const std::string& pattern);
// The same, folders only.
std::vector<std::string> ListSubfolders(const std::string& folder, const std::string& pattern);

// Reads a whole regular file. False (bytes emptied) when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Writes to a temporary file in the same folder (name never ends in ".pzl"),
// flushes, renames over the target. On failure traces one line, leaves the old
// file, returns false.
bool WriteFileAtomic(const std::string& path, const std::string& bytes);

// Removes a file (or an empty folder, or a link itself). False when nothing
// was removed.
bool RemoveFile(const std::string& path);

// Removes a folder with everything in it; links are removed, never followed.
// True when all of it went (also when nothing was there).
bool RemoveTree(const std::string& path);

// The working directory, and changing it (true on success).
std::string CurrentDirectory();
bool ChangeDirectory(const std::string& path);

// $XDG_DATA_HOME, or ~/.local/share when unset/empty/relative; "" when there
// is no home either. Never ends with '/'.
std::string DocumentsFolder();

}  // namespace platform
