/*
 * Wraps libzip to write test packs. Each entry is added from its own bytes, set to stored or
 * deflate, and optionally given a traditional PKWARE password. Nothing reaches the disk until
 * zip_close writes the archive.
 */
#pragma once
// Builds small zip packs for tests with libzip's writer.
#include <zip.h>

#include <string>
#include <vector>

namespace testpacks {

struct Entry {
    std::string name;
    std::string bytes;
    const char* password = nullptr;  // null: not encrypted
    bool deflate = false;
};

// Writes the pack; false when libzip fails.
inline bool MakePack(const std::string& path, const std::vector<Entry>& entries) {
    int error = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za) return false;
    for (const Entry& e : entries) {
        // The final 0 leaves the buffer owned by the caller; libzip reads it at zip_close, which
        // runs while entries is still alive.
        zip_source_t* src = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
        if (!src) return zip_discard(za), false;
        const zip_int64_t index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_RAW);
        // A source that zip_file_add refused still belongs to the caller, so it is freed here;
        // once added, libzip owns it. zip_discard drops the archive without writing it.
        if (index < 0) return zip_source_free(src), zip_discard(za), false;
        const auto i = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(za, i, e.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0)
            return zip_discard(za), false;
        if (e.password && zip_file_set_encryption(za, i, ZIP_EM_TRAD_PKWARE, e.password) != 0)
            return zip_discard(za), false;
    }
    return zip_close(za) == 0;
}

}  // namespace testpacks
