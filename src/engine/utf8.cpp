/*
 * Decodes UTF-8 through one shared rule for bad input: DecodeAt checks a single sequence, and
 * Utf8Next drops one byte whenever that check fails. The three converters are built on Utf8Next.
 * Utf8Append encodes in the other direction, and Utf8FitPrefix shortens text by bytes without
 * cutting a sequence.
 */
#include "engine/utf8.h"

namespace VUZ {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Tries to decode one sequence starting at pos; 0 when invalid there.
size_t DecodeAt(std::string_view text, size_t pos, uint32_t& cp) {
    const size_t left = text.size() - pos;
    const auto b0 = static_cast<unsigned char>(text[pos]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len;
    uint32_t min;
    // Lead bytes C0 and C1 could only begin overlong forms, and F5..FF only values above U+10FFFF,
    // so both fail here. The lead's low bits start cp and each continuation adds six: C3 A9 gives
    // (0x03 << 6) | 0x29 = 0xE9.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (left < len) return 0;
    for (size_t i = 1; i < len; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(c)) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // min catches overlong forms the lead byte alone cannot: E0 80 80 decodes to 0, which is below
    // 0x800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

bool Utf8Next(std::string_view text, size_t& pos, uint32_t& codePoint) {
    while (pos < text.size()) {
        const size_t len = DecodeAt(text, pos, codePoint);
        if (len) {
            pos += len;
            return true;
        }
        // For C3 followed by 'A', the sequence fails, C3 alone is dropped, and 'A' decodes on the
        // next pass.
        ++pos;  // skip one invalid byte
    }
    return false;
}

std::u32string Utf8Decode(std::string_view text) {
    std::u32string out;
    size_t pos = 0;
    uint32_t cp;
    while (Utf8Next(text, pos, cp)) out.push_back(static_cast<char32_t>(cp));
    return out;
}

std::wstring Utf8ToWide(std::string_view text) {
    std::wstring out;
    size_t pos = 0;
    uint32_t cp;
    while (Utf8Next(text, pos, cp)) out.push_back(static_cast<wchar_t>(cp));
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    size_t pos = 0;
    uint32_t cp;
    while (Utf8Next(text, pos, cp)) {
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // For U+1F600, 0xF600 remains after the subtraction, giving a high unit of 0xD800 +
            // 0x3D = 0xD83D and a low unit of 0xDC00 + 0x200 = 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return out;
}

size_t Utf8Append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
        return 1;
    }
    if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        return 2;
    }
    // Tested after the one- and two-byte cases, which lie below the surrogate range; U+20AC then
    // encodes as E2 82 AC.
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        return 3;
    }
    if (cp > 0x10FFFF) return 0;
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    return 4;
}

size_t Utf8FitPrefix(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    size_t cut = maxBytes;
    // Back up over continuation bytes to the start of the split sequence.
    size_t back = 0;
    // text[cut] exists because text is longer than maxBytes. For 61 C3 A9 with maxBytes 2, text[2]
    // is a continuation, so cut becomes 1 and only 'a' fits. At most three steps back are taken,
    // since a sequence has at most three continuation bytes.
    while (cut > 0 && back < 3 && IsContinuation(static_cast<unsigned char>(text[cut]))) {
        --cut;
        ++back;
    }
    return cut;
}

}  // namespace VUZ
