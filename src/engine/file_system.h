#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/name_list.h"

namespace VUZ {

// The program's file, folder and pack services. One process-wide instance,
// VUZ::ifile, carries the current pack selection (pack path and password)
// that loaders set before a batch of loads and clear after it; image, sound
// and font loads read through the selected pack, or from plain files when no
// pack is selected.
//
// Pack operations return 1 on success; anything else is failure.
class iFile {
public:
    iFile();
    ~iFile();
    iFile(const iFile&) = delete;
    iFile& operator=(const iFile&) = delete;

    // ---- Pack selection (texts owned elsewhere; never freed here) ----
    void ZipSetCurrentPack(const char* pack) { curPack = pack; }
    void ZipSetCurrentPass(const char* pass) { curPass = pass; }
    const char* ZipGetCurrentPack() const { return curPack; }
    const char* ZipGetCurrentPass() const { return curPass; }
    // Clears both.
    void ZipClearSelection() { curPack = nullptr; curPass = nullptr; }

    // ---- Packs (zip archives, traditional PKWARE encryption) ----
    // Opens the pack (closing any open one); 1, or -1.
    int ZipOpen(const char* path);
    // Positions on the entry whose stored name equals `name` byte for byte.
    // 1, or -1 (traced as "Zip not find <name>" when the walk found nothing).
    int ZipFindFile(const char* name);
    // Reads the current entry whole with the password; 1, or -1 ("ReadError").
    // Refuses entries declared above kMaxEntrySize; a bad CRC or a wrong
    // password is a failure. The byte after the content is 0.
    int ZipReadFile(const char* pass);
    // Releases the entry buffer; 1.
    int ZipClearData();
    // Closes the pack; 1.
    int ZipCloze();
    // With a selection: open, find, read, release, close; 1, or -1.
    int ZipJustGetMeFile(const char* name);
    // With a selection: open, find, read, close, keeping the entry buffer
    // (release it with ZipClearData). 1; -1 no selection or the pack does
    // not open; -2 no such entry; -3 the entry cannot be read. Silent: the
    // result says what failed, no "Zip not find" or "ReadError" is traced.
    int ZipLoadSelected(const char* name);
    // ZipLoadSelected reading only the first `limit` bytes of the entry (all
    // of it when it is no longer), for a file's header: the same results,
    // but a part read is not checked against the entry's CRC, which covers
    // the whole. ZipDataIsWhole tells whether the buffer holds all of it.
    int ZipLoadSelectedHead(const char* name, size_t limit);
    bool ZipDataIsWhole() const { return dataWhole; }

    // The entry last read (null / 0 when none). NUL-terminated after its size.
    char* ZipData() const { return data; }
    size_t ZipDataSize() const { return dataSize; }
    const char* ZipEntryName() const { return entryName.c_str(); }
    // Why the last pack call that failed did so, in a few words ("Not a zip
    // archive", "no such file", "Wrong password provided", ...).
    const std::string& ZipError() const { return zipError; }

    static constexpr uint64_t kMaxEntrySize = 256ull * 1024 * 1024;

    // ---- Files and folders (paths use '/') ----
    bool CheckFileExist(const char* path);
    // Truncates an existing file to 0 bytes; 0, or 1 when it does not exist
    // or cannot be written.
    int CreateNewEmptyFile(const char* path);
    // The whole file plus a terminating 0, in a new[] buffer the caller
    // delete[]s; null when it cannot be read. Does not create the file.
    char* FileRead(const char* path);
    // The same, with the byte count (the 0 terminator not counted).
    char* FileRead(const char* path, size_t* size);
    // Deletes a file: 0, or 1 when it does not exist or cannot be deleted.
    int FileDel(const char* path);
    // Deletes a folder with everything in it; links are removed, never
    // followed. True when all of it went.
    bool DirDel(const char* path);
    // Appends: "\n" when the file was not empty, then the text; 0, or 1.
    int WriteInFileBack(const char* path, const char* text);
    // Prepends: the text, then "\n" when the old content was not empty, then
    // the old content; 0, or 1.
    int WriteInFileFirst(const char* path, const char* text);
    const char* GetCurrentDir();
    int SetCurrentDir(const char* path);
    // Record files: the n bytes in the text-file form (every 0x0A preceded
    // by 0x0D), written atomically; 0, or 1 on failure.
    int SaveData(const char* path, const void* record, int n);
    // Reads up to n bytes of record content, undoing the text-file form;
    // bytes beyond the end of the file are left as they were (traced).
    // 0, or 1 when the file cannot be read.
    int LoadData(const char* path, void* record, int n);
    // 1 when the path exists, 0 when the folder was created, 2 on failure.
    int CreateDir(const char* path);
    // The user's documents folder without a trailing '/', in a new[] buffer
    // (at least 260 bytes) the caller delete[]s; null when there is none.
    char* GetFolderPath();
    // Lists a folder: mode 0 every match, mode 1 folders only, other modes
    // nothing. "." and ".." never. Names are taken in sorted order and each
    // becomes the new head, so the list runs in reverse sorted order with
    // indexes counting down to 0. Null when nothing matched. The caller
    // deletes the head (which frees the list).
    JINVECPTR<char*>* FindDir(const char* dir, const char* pattern, int mode);
    // The names FindDir would give, in the same order.
    std::vector<std::string> FindDirNames(const char* dir, const char* pattern, int mode);
    // Writes the caption and text to standard error.
    void ShowMessage(const char* text, const char* caption);
    // Opens the file or link with the desktop's handler (xdg-open, started
    // directly with the path as its one argument, never through a shell, and
    // not waited for). True when the handler was started.
    bool fOpenURL(const char* path);
    // Makes the program file's folder the working directory.
    void SetGameDir();

    // ---- Log (never opened by the game) ----
    int LogInit(const char* name, const char* dir);
    int Log(const char* text, bool back = true);
    int Log(int value, bool back = true);
    int Log(float value, bool back = true);
    int Log(const char* text, const char* value, bool back = true);
    int Log(const char* text, int value, bool back = true);
    int Log(const char* text, float value, bool back = true);
    iFile& operator<<(const char* text);
    iFile& operator<<(int value);
    iFile& operator<<(float value);
    iFile& operator>>(const char* text);
    iFile& operator>>(int value);
    iFile& operator>>(float value);

    // Current pack selection; loaders may also set and clear these directly.
    const char* curPack = nullptr;
    const char* curPass = nullptr;

private:
    // ZipFindFile without the trace: 1 found, -1 the pack cannot be walked,
    // -2 the walk ended without a match.
    int FindEntry(const char* name);
    // ZipReadFile, tracing "ReadError" only when asked; an entry longer
    // than `limit` is read up to it.
    int ReadEntry(const char* pass, bool trace, uint64_t limit = UINT64_MAX);
    // ZipLoadSelected with a limit on the bytes read.
    int LoadSelected(const char* name, uint64_t limit);

    std::string currentDir;
    bool logOpen = false;
    std::string logName;
    std::string logDir;
    std::string entryName;
    std::string zipError;
    char* data = nullptr;
    size_t dataSize = 0;
    bool dataWhole = false;        // data holds the whole entry
    void* archive = nullptr;       // the open pack (libzip's zip_t)
    int64_t entryIndex = -1;       // entry found by ZipFindFile
    uint64_t entrySize = 0;        // its declared uncompressed size
};

// The process-wide file object.
extern iFile ifile;

}  // namespace VUZ
