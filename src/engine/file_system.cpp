/*
 * Implements the file object's pack reading through libzip, plain-file and folder helpers over the
 * platform layer, and an optional text log. A pack read runs open, find, read, then clear and
 * close. ZipOpen keeps the archive handle, FindEntry walks the entries and records the match's
 * index and declared size, and ReadEntry reads that entry into a new[] buffer that ZipData exposes
 * until ZipClearData or the next good read. The selection in curPack and curPass drives
 * ZipJustGetMeFile and LoadSelected. Each file write rewrites the whole file through an atomic
 * write.
 */
#include "engine/file_system.h"

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/record_file.h"
#include "platform/fs.h"
#include "platform/process.h"

namespace VUZ {

// The single process-wide instance; its destructor releases any buffer and pack still held.
iFile ifile;

namespace {

zip_t* Archive(void* handle) { return static_cast<zip_t*>(handle); }

// Null becomes the empty string, so callers may pass null texts.
std::string Text(const char* s) { return s ? std::string(s) : std::string(); }

// libzip 1.7 loses the sources it made for an entry when it finds no way to
// undo the entry's encryption (a damaged or foreign pack): such an entry is
// refused before it is opened, in libzip's own words. Without a password
// (null; an empty one counts as one) libzip refuses it for that first, and
// loses nothing.
bool EncryptionCannotBeUndone(zip_t* za, zip_int64_t index, const char* pass) {
    if (!pass) return false;
    zip_stat_t st;
    zip_stat_init(&st);
    // ZIP_FL_UNCHANGED reads the entry as stored in the archive; if the stat fails, the open call
    // is left to decide.
    if (zip_stat_index(za, static_cast<zip_uint64_t>(index), ZIP_FL_UNCHANGED, &st) != 0) return false;
    // Refuses only an entry that declares an encryption method libzip cannot undo; unencrypted or
    // supported entries pass.
    return (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE &&
           !zip_encryption_method_supported(st.encryption_method, 0);
}

// Turns a libzip error code into libzip's message, copying the text before the error record is
// freed.
std::string ErrorText(int code) {
    zip_error_t why;
    zip_error_init_with_code(&why, code);
    std::string text = zip_error_strerror(&why);
    zip_error_fini(&why);
    return text;
}

}  // namespace

iFile::iFile() = default;

iFile::~iFile() {
    ZipClearData();
    ZipCloze();
}

// ---- Packs ----

int iFile::ZipOpen(const char* path) {
    // Any open pack is discarded first, so a failed open leaves no pack open.
    ZipCloze();
    if (!path || !*path) {
        zipError = "no pack name";
        return -1;
    }
    // Checked before libzip, so a missing path, a folder or an unreadable file gets the platform's
    // reason in zipError.
    if (!platform::IsRegularFile(path)) {
        zipError = platform::WhyNotReadable(path);
        return -1;
    }
    int error = 0;
    // Read-only; ZipCloze later discards the archive without writing anything back.
    zip_t* za = zip_open(path, ZIP_RDONLY, &error);
    if (!za) {
        zip_error_t why;
        zip_error_init_with_code(&why, error);
        zipError = zip_error_strerror(&why);
        zip_error_fini(&why);
        return -1;
    }
    // A new pack starts with no entry selected.
    archive = za;
    entryIndex = -1;
    entrySize = 0;
    return 1;
}

int iFile::FindEntry(const char* name) {
    // The previous selection is dropped first, so any failure leaves no entry for ReadEntry.
    entryIndex = -1;
    entrySize = 0;
    if (!archive || !name) {
        zipError = "no pack open";
        return -1;
    }
    const zip_int64_t count = zip_get_num_entries(Archive(archive), 0);
    if (count <= 0) {
        zipError = "the pack holds nothing";
        return -1;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // ZIP_FL_ENC_RAW compares the stored name bytes unconverted. An entry without a name or
        // size is skipped, but a failure on the first entry means the pack cannot be walked.
        if (zip_stat_index(Archive(archive), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
            if (i == 0) {
                zipError = zip_strerror(Archive(archive));
                return -1;
            }
            continue;
        }
        // entryName holds the last name walked, even when nothing matched.
        entryName = st.name;
        if (entryName == name) {
            entryIndex = i;
            entrySize = st.size;
            return 1;
        }
    }
    // -2 only when the walk finished without a match, so callers can tell a missing entry from an
    // unreadable pack.
    zipError = std::string("no entry ") + name;
    return -2;
}

int iFile::ZipFindFile(const char* name) {
    const int found = FindEntry(name);
    // Only a missing entry is traced; both -1 and -2 are returned as -1.
    if (found == -2) std::printf("Zip not find %s\n", name);
    return found == 1 ? 1 : -1;
}

int iFile::ReadEntry(const char* pass, bool trace, uint64_t limit) {
    // Needs a successful FindEntry since the last open.
    if (!archive || entryIndex < 0) {
        zipError = "no entry found";
        return -1;
    }
    // Checked before any allocation, so an entry declared larger is refused even when only a head
    // is asked for.
    if (entrySize > kMaxEntrySize) {
        zipError = entryName + " is larger than 256 MiB";
        if (trace) std::printf("ReadError\n");
        return -1;
    }
    if (EncryptionCannotBeUndone(Archive(archive), entryIndex, pass)) {
        zipError = entryName + ": " + ErrorText(ZIP_ER_ENCRNOTSUPP);
        return -1;
    }
    zip_file_t* zf = zip_fopen_index_encrypted(Archive(archive), static_cast<zip_uint64_t>(entryIndex),
                                               0, pass);
    if (!zf) {
        zipError = entryName + ": " + zip_strerror(Archive(archive));
        return -1;
    }
    // Example: a 1000-byte entry with limit 64 reads 64 bytes and is not whole; with limit 4096 it
    // is read whole and its CRC is checked.
    const bool whole = entrySize <= limit;
    const size_t size = static_cast<size_t>(whole ? entrySize : limit);
    // One byte beyond the content holds the terminator written after a good read.
    char* buffer = new char[size + 1];
    // Ask for one byte more than declared: the read must end exactly at the
    // declared size, and reaching the end is what makes libzip check the CRC.
    // A part is read up to its end only.
    const size_t want = whole ? size + 1 : size;
    size_t got = 0;
    bool failed = false;
    while (got < want) {
        const zip_int64_t n = zip_fread(zf, buffer + got, want - got);
        if (n < 0) {
            zipError = entryName + ": " + zip_file_strerror(zf);
            failed = true;
            break;
        }
        // Zero means the data ended; a short entry leaves got below size.
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    zip_fclose(zf);
    // A whole read must stop at exactly the declared size. Example: declared 100, so 101 bytes are
    // wanted; getting 99 or 101 both fail.
    if (failed || got != size) {
        if (!failed) zipError = entryName + ": not of its declared size";
        delete[] buffer;
        if (trace) std::printf("ReadError\n");
        return -1;
    }
    buffer[size] = 0;
    // The old buffer is freed only after the new read succeeded, so a failed read keeps the
    // previous data.
    ZipClearData();
    data = buffer;
    dataSize = size;
    dataWhole = whole;
    return 1;
}

// A whole read, traced on failure.
int iFile::ZipReadFile(const char* pass) { return ReadEntry(pass, true); }

// With no buffer held this only resets the fields, since delete[] of null does nothing.
int iFile::ZipClearData() {
    delete[] data;
    data = nullptr;
    dataSize = 0;
    dataWhole = false;
    return 1;
}

int iFile::ZipCloze() {
    // zip_discard closes the pack without writing anything back.
    if (archive) zip_discard(Archive(archive));
    archive = nullptr;
    entryIndex = -1;
    entrySize = 0;
    return 1;
}

int iFile::ZipJustGetMeFile(const char* name) {
    // Both a pack and a password must be selected; LoadSelected needs only the pack.
    if (!curPack || !curPass) return -1;
    // Each step runs only if the one before it succeeded. The data is dropped at once, so success
    // says only that the entry reads with the password.
    if (ZipOpen(curPack) == 1 && ZipFindFile(name) == 1 && ZipReadFile(curPass) == 1) {
        ZipClearData();
        ZipCloze();
        return 1;
    }
    // On failure the pack is closed, but a buffer from an earlier read stays.
    ZipCloze();
    // The password is never traced.
    std::printf("\n\n\nError loading zip file named | %s| file | %s |\n\n\n\n", curPack,
                name ? name : "");
    return -1;
}

// UINT64_MAX as the limit reads every entry whole.
int iFile::ZipLoadSelected(const char* name) { return LoadSelected(name, UINT64_MAX); }

int iFile::ZipLoadSelectedHead(const char* name, size_t limit) { return LoadSelected(name, limit); }

int iFile::LoadSelected(const char* name, uint64_t limit) {
    if (!curPack) return -1;
    if (ZipOpen(curPack) != 1) return -1;
    // The pack is closed on every path while the buffer stays for the caller; -2 and -3 tell a
    // missing entry from one that would not read.
    if (FindEntry(name) != 1) {
        ZipCloze();
        return -2;
    }
    const int read = ReadEntry(curPass, false, limit);
    ZipCloze();
    return read == 1 ? 1 : -3;
}

// ---- Files and folders ----

bool iFile::CheckFileExist(const char* path) { return path && platform::FileExists(path); }

int iFile::CreateNewEmptyFile(const char* path) {
    // Only an existing regular file is truncated; a missing path or a folder returns 1 and nothing
    // is created.
    if (!path || !platform::IsRegularFile(path)) return 1;
    return platform::WriteFileAtomic(path, std::string()) ? 0 : 1;
}

char* iFile::FileRead(const char* path) { return FileRead(path, nullptr); }

char* iFile::FileRead(const char* path, size_t* size) {
    // Zeroed first, so a failed read reports 0.
    if (size) *size = 0;
    std::string bytes;
    if (!path || !platform::ReadWholeFile(path, bytes)) return nullptr;
    char* buffer = new char[bytes.size() + 1];
    // For an empty file the copy is skipped and the buffer is just the terminator.
    if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = 0;
    if (size) *size = bytes.size();
    return buffer;
}

int iFile::FileDel(const char* path) {
    // Folders are never removed here; DirDel handles those.
    if (!path || !platform::FileExists(path) || platform::IsDirectory(path)) return 1;
    return platform::RemoveFile(path) ? 0 : 1;
}

bool iFile::DirDel(const char* path) {
    if (!path || !*path) return false;
    // Only a folder is deleted (a link to one goes as a link, never followed);
    // anything else, a plain file included, is no folder and stays.
    if (!platform::IsDirectory(path)) return false;
    return platform::RemoveTree(path);
}

int iFile::WriteInFileBack(const char* path, const char* text) {
    if (!path) return 1;
    std::string old;
    // An existing file that cannot be read is left as it is, not overwritten; a missing file
    // counts as empty and is created.
    if (platform::FileExists(path) && !platform::ReadWholeFile(path, old)) return 1;
    // Example: old "a" and text "b" give "a\nb"; an empty or missing file gives just "b".
    if (!old.empty()) old += "\n";
    old += Text(text);
    return platform::WriteFileAtomic(path, old) ? 0 : 1;
}

int iFile::WriteInFileFirst(const char* path, const char* text) {
    if (!path) return 1;
    std::string old;
    if (platform::FileExists(path) && !platform::ReadWholeFile(path, old)) return 1;
    std::string bytes = Text(text);
    // Example: old "a" and text "b" give "b\na".
    if (!old.empty()) bytes += "\n" + old;
    return platform::WriteFileAtomic(path, bytes) ? 0 : 1;
}

const char* iFile::GetCurrentDir() {
    // Kept in a member so the returned pointer stays valid until the next call.
    currentDir = platform::CurrentDirectory();
    return currentDir.c_str();
}

int iFile::SetCurrentDir(const char* path) {
    // A failed change is not reported; the result is always 0.
    if (path) platform::ChangeDirectory(path);
    return 0;
}

int iFile::SaveData(const char* path, const void* record, int n) {
    // A negative n, or a null record with bytes to save, fails without touching the file; n of 0
    // saves an empty record.
    if (!path || (!record && n > 0) || n < 0) return 1;
    return platform::WriteFileAtomic(path, EncodeRecordText(record, static_cast<size_t>(n))) ? 0 : 1;
}

int iFile::LoadData(const char* path, void* record, int n) {
    std::string disk;
    // n bytes take at most 2n on disk (each may be a 0A with its 0D); what
    // follows them is never part of the record and is not read.
    if (!path || (!record && n > 0) || n < 0 ||
        !platform::ReadFileStart(path, disk, 2 * static_cast<size_t>(n)))
        return 1;
    // filled counts the record bytes the disk text yielded; the rest of the record is untouched.
    const size_t filled = DecodeRecordText(disk, record, static_cast<size_t>(n));
    if (filled < static_cast<size_t>(n))
        std::printf("LoadData: %s holds %zu of %d bytes\n", path, filled, n);
    // A short file still counts as success.
    return 0;
}

int iFile::CreateDir(const char* path) {
    // 2 for no path; 1 for any existing path, a plain file of that name included.
    if (!path || !*path) return 2;
    if (platform::FileExists(path)) return 1;
    // The game makes folders only in the per-user folder: the player's own.
    return platform::MakePrivateDirectory(path) ? 0 : 2;
}

char* iFile::GetFolderPath() {
    const std::string folder = platform::DocumentsFolder();
    if (folder.empty()) return nullptr;
    // Example: a 30-byte path gets a 260-byte buffer, and a 300-byte path gets 301.
    char* text = new char[std::max<size_t>(260, folder.size() + 1)];
    std::memcpy(text, folder.c_str(), folder.size() + 1);
    return text;
}

std::vector<std::string> iFile::FindDirNames(const char* dir, const char* pattern, int mode) {
    // Any mode other than 0 or 1 gives an empty list.
    if (!dir || (mode != 0 && mode != 1)) return {};
    // An empty folder name means the working directory.
    const std::string folder = *dir ? Text(dir) : std::string(".");
    std::vector<std::string> names = mode == 1 ? platform::ListSubfolders(folder, Text(pattern))
                                               : platform::ListFolder(folder, Text(pattern));
    std::reverse(names.begin(), names.end());
    return names;
}

JINVECPTR<char*>* iFile::FindDir(const char* dir, const char* pattern, int mode) {
    const std::vector<std::string> names = FindDirNames(dir, pattern, mode);
    // Built from the last name to the first, so that the head is the last
    // name taken (the greatest index) as the list has always run.
    JINVECPTR<char*>* head = nullptr;
    int index = 0;
    // Example: with the vector c, b, a, a gets index 0, b index 1, and c index 2 as the head, so
    // the list reads c, b, a like the vector.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        head = new JINVECPTR<char*>(index++, it->c_str(), head);
    return head;
}

void iFile::ShowMessage(const char* text, const char* caption) {
    // A null caption or text prints as empty.
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
}

bool iFile::fOpenURL(const char* path) {
    if (!path || !*path) return false;
    // Handed to the desktop's opener as one argument, never through a shell;
    // not waited for, so a slow handler cannot hold the game up.
    std::string target = path;
    if (target[0] == '-') target = "./" + target;  // never read as an option
    // Example: "-help.html" goes as "./-help.html". True means only that xdg-open was started.
    return platform::SpawnDetached("xdg-open", {target});
}

void iFile::SetGameDir() {
    std::vector<char> buffer(4096);
    // One byte is left free; readlink adds no terminator, so n alone bounds the text.
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    // A failed or empty read leaves the working directory unchanged.
    if (n <= 0) return;
    std::string exe(buffer.data(), static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    // Example: "/opt/game/bin/run" gives "/opt/game/bin", and a program at "/run" gives "/".
    if (slash != std::string::npos) platform::ChangeDirectory(slash == 0 ? "/" : exe.substr(0, slash));
}

// ---- Log ----

int iFile::LogInit(const char* name, const char* dir) {
    // A null name gives ".log".
    logName = Text(name) + ".log";
    if (dir) {
        logDir = dir;
        // A given folder also becomes the working directory.
        platform::ChangeDirectory(logDir);
    } else {
        logDir = platform::CurrentDirectory();
    }
    // Only the first LogInit empties the log and writes "Init"; later calls only change the name
    // and folder that Log uses.
    if (!logOpen) {
        logOpen = true;
        const std::string path = logDir + "/" + logName;
        if (platform::FileExists(path)) CreateNewEmptyFile(path.c_str());
        WriteInFileBack(path.c_str(), "Init");
    }
    return 0;
}

int iFile::Log(const char* text, bool back) {
    // Before LogInit, each Log call writes nothing and returns 1.
    if (!logOpen) return 1;
    const std::string path = logDir + "/" + logName;
    // back true appends at the end; false puts the text at the top.
    if (back) WriteInFileBack(path.c_str(), text);
    else WriteInFileFirst(path.c_str(), text);
    return 0;
}

int iFile::Log(int value, bool back) { return Log(std::to_string(value).c_str(), back); }

int iFile::Log(float value, bool back) {
    char text[64];
    // %f gives six decimals, so 1.5f logs as 1.500000.
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return Log(text, back);
}

int iFile::Log(const char* text, const char* value, bool back) {
    // Example: Log("x", "y") writes "x\ty".
    return Log((Text(text) + "\t" + Text(value)).c_str(), back);
}

int iFile::Log(const char* text, int value, bool back) {
    return Log(text, std::to_string(value).c_str(), back);
}

int iFile::Log(const char* text, float value, bool back) {
    char number[64];
    std::snprintf(number, sizeof number, "%f", static_cast<double>(value));
    return Log(text, number, back);
}

// << puts text at the top of the log and >> at the end.
iFile& iFile::operator<<(const char* text) { Log(text, false); return *this; }
iFile& iFile::operator<<(int value) { Log(value, false); return *this; }
iFile& iFile::operator<<(float value) { Log(value, false); return *this; }
iFile& iFile::operator>>(const char* text) { Log(text, true); return *this; }
iFile& iFile::operator>>(int value) { Log(value, true); return *this; }
iFile& iFile::operator>>(float value) { Log(value, true); return *this; }

}  // namespace VUZ
