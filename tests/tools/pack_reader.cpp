/*
 * Wraps a read-only libzip archive: the constructor opens it, the destructor discards it, and
 * IsOpen reports whether opening worked. Find searches stored names one by one, and Encryption,
 * Compression and Read all go through it before asking libzip for the entry's stat record. Read
 * decrypts with the given password and returns the entry only when exactly its declared size came
 * out.
 */
#include "pack_reader.h"

#include <zip.h>

namespace datacheck {

PackReader::PackReader(const std::filesystem::path& pack) {
    int error = 0;
    // The libzip error code is not kept; a failed open leaves zip_ null, which each method checks
    // directly or through Find.
    zip_ = zip_open(pack.string().c_str(), ZIP_RDONLY, &error);
}

PackReader::~PackReader() {
    // Discards instead of committing, so nothing is written back to the pack.
    if (zip_) zip_discard(zip_);
}

std::vector<std::string> PackReader::Names() const {
    std::vector<std::string> names;
    if (!zip_) return names;
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // Raw stored bytes with no encoding conversion, so names compare exactly as stored; a null
        // name becomes an empty string.
        const char* name = zip_get_name(zip_, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        names.emplace_back(name ? name : "");
    }
    return names;
}

// Exact, case-sensitive comparison of stored names, as the game does.
std::int64_t PackReader::Find(const std::string& name) const {
    if (!zip_) return -1;
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* stored = zip_get_name(zip_, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (stored && name == stored) return i;
    }
    return -1;
}

bool PackReader::Has(const std::string& name) const { return Find(name) >= 0; }

int PackReader::Encryption(const std::string& name) const {
    const auto i = Find(name);
    zip_stat_t st;
    // The stat record supplies the method; an absent entry or a failed stat gives -1.
    if (i < 0 || zip_stat_index(zip_, zip_uint64_t(i), 0, &st) != 0) return -1;
    return st.encryption_method;
}

int PackReader::Compression(const std::string& name) const {
    const auto i = Find(name);
    zip_stat_t st;
    if (i < 0 || zip_stat_index(zip_, zip_uint64_t(i), 0, &st) != 0) return -1;
    return st.comp_method;
}

std::optional<std::string> PackReader::Read(const std::string& name,
                                            const std::string& password) const {
    const auto i = Find(name);
    zip_stat_t st;
    if (i < 0 || zip_stat_index(zip_, zip_uint64_t(i), 0, &st) != 0) return std::nullopt;
    zip_file_t* file = zip_fopen_index_encrypted(zip_, zip_uint64_t(i), 0, password.c_str());
    if (!file) return std::nullopt;
    // Read past the declared size: libzip checks the CRC only when a read
    // reaches the end, and a wrong password passes the one-byte header check
    // once in 256 tries, leaving nothing else to catch it.
    std::string bytes(st.size + 1, '\0');
    zip_uint64_t got = 0;
    // Reads until the buffer, one byte larger than the entry, fills or libzip reports the end.
    while (got < bytes.size()) {
        const zip_int64_t n = zip_fread(file, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            zip_fclose(file);
            return std::nullopt;
        }
        // Zero means the entry is exhausted.
        if (n == 0) break;
        got += zip_uint64_t(n);
    }
    zip_fclose(file);
    // For a 300-byte entry the buffer holds 301; exactly 300 bytes then end passes, while fewer
    // bytes or a 301st byte give nothing.
    if (got != st.size) return std::nullopt;
    // Drops the extra byte kept only for the length check.
    bytes.resize(st.size);
    return bytes;
}

}  // namespace datacheck
