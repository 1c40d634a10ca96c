#include "engine/record_file.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/fs.h"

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

RecordFileResult ReadRecordFile(const std::string& path, void* record, size_t n) {
    RecordFileResult result;
    if (!platform::IsRegularFile(path)) {
        result.read = RecordFileRead::NotAFile;
        result.detail = platform::WhyNotReadable(path, 2 * n);
        return result;
    }
    // A record takes at most 2n bytes on disk (each byte a 0A with its 0D);
    // one byte more is enough to tell a longer file.
    std::string disk;
    if (!platform::ReadFileStart(path, disk, 2 * n + 1)) {
        result.read = RecordFileRead::Unreadable;
        result.detail = platform::WhyNotReadable(path, 2 * n + 1);
        return result;
    }
    std::vector<uint8_t> read(n);
    const size_t filled = DecodeRecordText(disk, read.data(), n);
    if (EncodeRecordText(read.data(), filled).size() < disk.size()) {
        result.read = RecordFileRead::TooLong;
        result.detail = "longer than a record of " + std::to_string(n) + " bytes";
        return result;
    }
    if (filled > 0) std::memcpy(record, read.data(), filled);
    result.filled = filled;
    if (filled < n) {
        result.read = RecordFileRead::Short;
        result.detail = "it holds " + std::to_string(filled) + " of " + std::to_string(n) + " bytes";
    } else {
        result.read = RecordFileRead::Whole;
    }
    return result;
}

}  // namespace VUZ
