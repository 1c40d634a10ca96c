/*
 * Builds a WAV file in memory: a 44-byte RIFF header, then each sample written as a little-endian
 * 16-bit value.
 */
#include "support/wav_maker.h"

#include <cstdint>

namespace testsupport {

std::string MakeWav(int samples, int step) {
    auto u32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [](std::string& s, uint16_t v) {
        s.push_back(static_cast<char>(v & 0xFF));
        s.push_back(static_cast<char>(v >> 8));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples) * 2;
    std::string w = "RIFF";
    // The RIFF size counts the 36 header bytes after this field plus the data. For example, 4
    // samples give 8 data bytes, 44 here, and 52 bytes in all.
    u32(w, 36 + dataBytes);
    w += "WAVEfmt ";
    u32(w, 16);
    u16(w, 1);      // PCM
    u16(w, 1);      // mono
    u32(w, 22050);  // rate
    u32(w, 44100);  // byte rate
    u16(w, 2);      // block align
    u16(w, 16);     // bits
    w += "data";
    u32(w, dataBytes);
    for (int i = 0; i < samples; ++i) u16(w, static_cast<uint16_t>((i % 64) * step));
    return w;
}

}  // namespace testsupport
