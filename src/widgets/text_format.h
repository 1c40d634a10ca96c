#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace VUZ {

// One typed argument of a printf-style format. Texts on screen are format
// strings with their arguments; the arguments keep their type so that a
// conversion can never read something that was not passed.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Floating, Text, WideText };

    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    FormatArg(T v) : kind_(Kind::Signed), bits_(sizeof(T) * 8), i_(v) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T> &&
                                            !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T v) : kind_(Kind::Unsigned), bits_(sizeof(T) * 8), u_(v) {}
    FormatArg(bool v) : kind_(Kind::Signed), bits_(32), i_(v ? 1 : 0) {}
    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    FormatArg(T v) : kind_(Kind::Floating), d_(static_cast<double>(v)) {}
    FormatArg(const char* s) : kind_(Kind::Text), s_(s ? std::string_view(s) : std::string_view()) {}
    FormatArg(const std::string& s) : kind_(Kind::Text), s_(s) {}
    // An argument only views its text: a temporary string would be gone
    // before the text is formatted.
    FormatArg(const std::string&&) = delete;
    FormatArg(std::string_view s) : kind_(Kind::Text), s_(s) {}
    FormatArg(const wchar_t* s) : kind_(Kind::WideText), w_(s ? std::wstring_view(s) : std::wstring_view()) {}
    FormatArg(const std::wstring& s) : kind_(Kind::WideText), w_(s) {}
    FormatArg(const std::wstring&&) = delete;
    FormatArg(std::wstring_view s) : kind_(Kind::WideText), w_(s) {}

    Kind kind() const { return kind_; }
    int bits() const { return bits_; }           // width of an integer argument
    int64_t asSigned() const { return i_; }
    uint64_t asUnsigned() const { return u_; }
    double asDouble() const { return d_; }
    std::string_view asText() const { return s_; }
    std::wstring_view asWideText() const { return w_; }

private:
    Kind kind_;
    int bits_ = 64;
    int64_t i_ = 0;
    uint64_t u_ = 0;
    double d_ = 0;
    std::string_view s_;
    std::wstring_view w_;
};

// The longest formatted text the font keeps, in bytes.
constexpr std::size_t kFormattedTextMax = 595;

// Formats a UTF-8 format string with typed arguments, printf style.
// Supported: %d %i %u %x %X %c %s %f %g %% with the flags - + space # 0, a
// width and a precision (either may be *, taken from an integer argument).
// Length modifiers (h l ll z j t L q) are accepted and ignored: the argument's
// own type decides. A conversion with no argument left, %n, an unknown
// conversion, or an argument of the wrong family (a text for a number or a
// number for %s) prints nothing. The result stops at maxBytes bytes without
// splitting a UTF-8 character.
std::string FormatText(std::string_view format, const FormatArg* args, std::size_t count,
                       std::size_t maxBytes = kFormattedTextMax);

// Cuts a UTF-8 text to at most maxBytes bytes without splitting a character.
void CutUtf8(std::string& text, std::size_t maxBytes);

// Appends the UTF-8 form of a code point (invalid ones are skipped).
void AppendUtf8(std::string& out, uint32_t codePoint);

}  // namespace VUZ
