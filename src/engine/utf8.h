#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace VUZ {

// Safe UTF-8 decoding: never reads past the end; invalid bytes (stray
// continuation bytes, overlong forms, surrogates, code points above U+10FFFF,
// truncated sequences) are skipped one byte at a time.

// Decodes the next code point at text[pos] and advances pos past it. Invalid
// bytes before it are skipped. False (pos == text.size()) at the end.
bool Utf8Next(std::string_view text, size_t& pos, uint32_t& codePoint);

// Every valid code point of the text.
std::u32string Utf8Decode(std::string_view text);

// The same as wide characters (one per code point).
std::wstring Utf8ToWide(std::string_view text);

// UTF-16 code units (characters above U+FFFF as surrogate pairs).
std::u16string Utf8ToUtf16(std::string_view text);

// Appends the UTF-8 form of a code point; surrogates and values above
// U+10FFFF append nothing. Returns the number of bytes appended.
size_t Utf8Append(std::string& out, uint32_t codePoint);

// The length of the longest prefix of at most maxBytes bytes that does not
// split a UTF-8 sequence.
size_t Utf8FitPrefix(std::string_view text, size_t maxBytes);

}  // namespace VUZ
