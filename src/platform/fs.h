#pragma once
#include <cstddef>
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

// Creates one folder level, the player's own: a new one is readable by its
// owner alone (mode 0700). True if the folder exists afterwards.
bool MakePrivateDirectory(const std::string& path);

// Names (not paths) of the entries in a folder that match the pattern, sorted
// byte-wise, "." and ".." never included. The pattern is a shell-style glob
// ('*', '?'); "*.*" and "*" mean every entry. Empty when the folder cannot be
// listed.
std::vector<std::string> ListFolder(const std::string& folder, const std::string& pattern);
// The same, folders only; a link leading to a folder is listed.
std::vector<std::string> ListSubfolders(const std::string& folder, const std::string& pattern);

// The most each kind of file is read with: a larger file cannot be one the
// game wrote and counts as damaged. Any file, images included, stays within
// the largest pack entry the game reads.
inline constexpr size_t kMaxWholeFileBytes = 256u * 1024 * 1024;
// XML documents: configuration, catalogue, fonts, saved games, the
// finished-puzzle file and "game.xml".
inline constexpr size_t kMaxXmlFileBytes = 16u * 1024 * 1024;
// A file holding one name ("LC.pzl").
inline constexpr size_t kMaxNameFileBytes = 4096;

// Reads a whole regular file of at most maxBytes. False (bytes emptied) when
// it cannot be read, is anything but a regular file (checked without
// blocking: a FIFO or device is never waited on) or is larger than maxBytes.
bool ReadWholeFile(const std::string& path, std::string& bytes,
                   size_t maxBytes = kMaxWholeFileBytes);
// Reads at most maxBytes from the start of a regular file; the rest of a
// longer file is not read. False (bytes emptied) as for ReadWholeFile.
bool ReadFileStart(const std::string& path, std::string& bytes, size_t maxBytes);
// Why ReadWholeFile with maxBytes failed for the path, in a few words for a
// message ("no such file", "it is a folder", "larger than 16 MiB", the
// system's reason, "it cannot be read"). Only stats and opens the file.
std::string WhyNotReadable(const std::string& path, size_t maxBytes = kMaxWholeFileBytes);

// Writes to a temporary file in the same folder (name never ends in ".pzl"),
// syncs it, renames it over the target and syncs the folder. On failure traces
// one line, leaves the old file, returns false; when a system call failed,
// errno then tells why. True once the new file is in place: a folder sync that
// fails after the rename (a power cut may still bring the old file back,
// whole) is traced and told on standard error as a warning, once per file and
// reason in a run, and the write stands.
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

// $XDG_DATA_HOME, or $HOME/.local/share when that is unset, empty or
// relative; "" when HOME is unset, empty or relative too. Never ends with '/'.
std::string DocumentsFolder();
// Why DocumentsFolder cannot be used ("neither XDG_DATA_HOME nor HOME is
// set", a home folder that does not exist); "" when it can. The home folder
// is the user's: the game never makes it.
std::string DocumentsFolderProblem();
// Makes the missing levels of DocumentsFolder, each private: below the home
// folder when it lies there, else from the root. True when it is a folder
// afterwards.
bool MakeDocumentsFolder();

// Puts a folder out of use for the rest of the run (a player's place where
// something else stands and no folder can be made): every path inside it,
// given as the game builds it from the same folder text, reads as absent and
// cannot be read, written, made, listed or removed by the functions above.
// Set while one thread runs.
void FenceFolder(const std::string& folder);
bool IsFenced(const std::string& path);
void ClearFencesForTests();

}  // namespace platform
