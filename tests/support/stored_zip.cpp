/*
 * Builds zip archives by hand. Each entry becomes a local record (header, name, raw bytes)
 * appended to the output, while a matching central-directory record is collected separately. After
 * the last entry come the central directory and an end record that points at it, and the whole
 * archive is written through WriteFile.
 */
#include "support/stored_zip.h"

#include <cstdint>

#include "support/temp_folder.h"

namespace testsupport {
namespace {

// Bitwise reflected CRC-32 as zip stores it. The mask 0u - (crc & 1u) is all ones only when the
// low bit is set, so the polynomial is folded in just then. Empty data gives 0.
uint32_t Crc32(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Little-endian: Put16(s, 0x1234) appends 0x34 then 0x12, and Put32 writes its low half first.
void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

}  // namespace

void WriteStoredZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out;
    std::string central;
    for (const auto& [name, data] : entries) {
        const uint32_t offset = static_cast<uint32_t>(out.size());
        const uint32_t crc = Crc32(data);
        const uint32_t size = static_cast<uint32_t>(data.size());
        Put32(out, 0x04034b50);
        Put16(out, 20);
        Put16(out, 0);     // flags
        Put16(out, 0);     // stored
        Put16(out, 0);     // time
        Put16(out, 0x21);  // date 1980-01-01
        Put32(out, crc);
        Put32(out, size);
        Put32(out, size);
        Put16(out, static_cast<uint32_t>(name.size()));
        Put16(out, 0);
        out += name;
        out += data;

        Put32(central, 0x02014b50);
        Put16(central, 20);
        Put16(central, 20);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0x21);
        Put32(central, crc);
        Put32(central, size);
        Put32(central, size);
        Put16(central, static_cast<uint32_t>(name.size()));
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put32(central, 0);
        Put32(central, offset);
        central += name;
    }
    // Worked size: one entry "a" holding "xy" makes a 33-byte local record (30 header bytes, 1 for
    // the name, 2 for the data). The central directory then starts at 33 and is 47 bytes (46 plus
    // the name), and the 22-byte end record brings the total to 102. With no entries, only the end
    // record is written.
    const uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put32(out, static_cast<uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    WriteFile(path, out);
}

void WriteStoredZip(const std::string& path, const std::map<std::string, std::string>& entries) {
    WriteStoredZip(path, std::vector<std::pair<std::string, std::string>>(entries.begin(), entries.end()));
}

}  // namespace testsupport
