#include "engine/record_file.h"

#include <cstdint>

namespace VUZ {

std::string EncodeRecordText(const void* record, size_t n) {
    const auto* bytes = static_cast<const uint8_t*>(record);
    std::string disk;
    disk.reserve(n + n / 8);
    for (size_t i = 0; i < n; ++i) {
        if (bytes[i] == 0x0A) disk.push_back('\x0D');
        disk.push_back(static_cast<char>(bytes[i]));
    }
    return disk;
}

size_t DecodeRecordText(const std::string& disk, void* record, size_t n) {
    auto* out = static_cast<uint8_t*>(record);
    size_t filled = 0;
    for (size_t i = 0; i < disk.size() && filled < n; ++i) {
        if (disk[i] == '\x0D' && i + 1 < disk.size() && disk[i + 1] == '\x0A') ++i;
        out[filled++] = static_cast<uint8_t>(disk[i]);
    }
    return filled;
}

}  // namespace VUZ
