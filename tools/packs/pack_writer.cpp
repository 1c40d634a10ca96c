/*
 * Builds password-protected zip packs with libzip and tells whether an existing pack is still up
 * to date. WritePack takes FilesIn's sorted list of regular files and builds the archive at
 * "<archive>.partial". It adds each entry stored or deflated as IsCompressedFormat decides,
 * encrypted with traditional PKWARE encryption, and renames the result over the target only after
 * zip_close succeeds. PackIsCurrent compares modification times over the same file list.
 */
#include "pack_writer.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <vector>

namespace packtool {
namespace {

namespace fs = std::filesystem;

// The extension is compared in lower case, so "photo.PNG" is stored rather than deflated.
bool IsCompressedFormat(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".ogg";
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // An error opening the folder yields an empty list. The list is sorted by file name so entry
    // order does not depend on directory order.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return files;
}

}  // namespace

bool WritePack(const fs::path& folder, const fs::path& archive, const std::string& password,
               std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "no folder " + folder.string();
        return false;
    }
    const std::vector<fs::path> files = FilesIn(folder);
    if (files.empty()) {
        error = "no files in " + folder.string();
        return false;
    }
    const fs::path partial = archive.string() + ".partial";
    fs::remove(partial, ec);
    int code = 0;
    zip_t* zip = zip_open(partial.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        error = "cannot create " + partial.string();
        return false;
    }
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        zip_source_t* source = zip_source_file(zip, file.string().c_str(), 0, -1);
        if (!source) {
            error = "cannot read " + file.string();
            // Drops the unfinished archive without writing anything.
            zip_discard(zip);
            return false;
        }
        const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // When the add fails, the source still belongs to the caller and must be freed here.
            zip_source_free(source);
            error = "cannot add " + name + ": " + zip_strerror(zip);
            zip_discard(zip);
            return false;
        }
        const auto i = static_cast<zip_uint64_t>(index);
        // Deflate uses level 9; already-compressed formats are stored.
        if (zip_set_file_compression(zip, i, IsCompressedFormat(file) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_encryption(zip, i, ZIP_EM_TRAD_PKWARE, password.c_str()) != 0) {
            error = "cannot set up " + name + ": " + zip_strerror(zip);
            zip_discard(zip);
            return false;
        }
    }
    // The archive is written only here. On failure the handle stays open, so it is discarded and
    // the partial file removed.
    if (zip_close(zip) != 0) {
        error = std::string("cannot write ") + partial.string() + ": " + zip_strerror(zip);
        zip_discard(zip);
        fs::remove(partial, ec);
        return false;
    }
    fs::rename(partial, archive, ec);
    if (ec) {
        error = "cannot rename to " + archive.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// Any time that cannot be read, or a time equal to the pack's, counts as out of date.
bool PackIsCurrent(const fs::path& folder, const fs::path& archive) {
    std::error_code ec;
    const auto packTime = fs::last_write_time(archive, ec);
    if (ec) return false;
    const auto folderTime = fs::last_write_time(folder, ec);
    if (ec || folderTime >= packTime) return false;
    for (const fs::path& file : FilesIn(folder)) {
        const auto t = fs::last_write_time(file, ec);
        if (ec || t >= packTime) return false;
    }
    return true;
}

}  // namespace packtool
