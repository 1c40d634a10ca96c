/*
 * Turns configuration attribute texts into numbers and back without consulting the process locale.
 * Each parser reads the longest valid prefix and ignores the rest. Malformed input therefore never
 * fails; it yields 0 or a clamped value.
 */
#include "config/value_parse.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <stdlib.h>

namespace config {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view SkipSpace(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    return text.substr(i);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of `s` that is a decimal floating number
// (digits, optional point and fraction, optional exponent); 0 when none.
size_t DecimalNumberLength(std::string_view s) {
    size_t i = 0;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) { ++i; ++digits; }
    }
    // A lone point or an empty text is no number, while ".5" and "5." are. The exponent is looked
    // at only after this check.
    if (digits == 0) return 0;
    // An exponent counts only when at least one digit follows its optional sign. In "1e" and
    // "2e+x" the number ends before the e, giving length 1.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) ++j;
            i = j;
        }
    }
    return i;
}

}  // namespace

int ParseInt(std::string_view text) {
    std::string_view s = SkipSpace(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // Accumulate in 64 bits and stop growing once past the 32-bit range.
    int64_t value = 0;
    bool any = false;
    for (char c : s) {
        if (!IsDigit(c)) break;
        any = true;
        // The bound is INT_MAX + 1 so that "-2147483648" can reach INT_MIN. Past it the value
        // stops changing, and since it is at most 2147483648 when multiplied, the 64-bit result
        // cannot overflow.
        if (value <= int64_t(INT_MAX) + 1) value = value * 10 + (c - '0');
    }
    // A sign with no digit after it, as in "-" or "+x", also gives 0.
    if (!any) return 0;
    if (negative) {
        value = -value;
        return value < INT_MIN ? INT_MIN : static_cast<int>(value);
    }
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

float ParseFloat(std::string_view text) {
    std::string_view s = SkipSpace(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    double value = 0.0;
    size_t len = DecimalNumberLength(s);
    if (len > 0) {
        // The sign was removed beforehand because from_chars rejects a leading '+'. Only the
        // measured prefix is passed, so trailing text such as "1.5px" is ignored.
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + len, value, std::chars_format::general);
        if (ec == std::errc::result_out_of_range) {
            // Too large or too small for a double: let strtod in the "C"
            // locale give infinity or the underflowed value.
            static locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
            std::string copy(s.substr(0, len));
            value = cLocale ? strtod_l(copy.c_str(), nullptr, cLocale) : 0.0;
        } else if (ec != std::errc()) {
            value = 0.0;
        }
        (void)ptr;
    } else {
        // "inf", "infinity" and "nan" are numbers to strtod; keep them as such
        // so that the caller's non-finite rule applies.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        auto startsWith = [&](std::string_view word) {
            if (s.size() < word.size()) return false;
            for (size_t i = 0; i < word.size(); ++i)
                if (lower(s[i]) != word[i]) return false;
            return true;
        };
        if (startsWith("inf")) value = std::numeric_limits<double>::infinity();
        else if (startsWith("nan")) value = std::numeric_limits<double>::quiet_NaN();
    }
    // The sign is applied last, so "-inf" gives negative infinity.
    if (negative) value = -value;
    return static_cast<float>(value);
}

float ParseFiniteFloat(std::string_view text, std::string_view fallback) {
    float value = ParseFloat(text);
    if (std::isfinite(value)) return value;
    float other = ParseFloat(fallback);
    return std::isfinite(other) ? other : 0.0f;
}

// No white space is skipped, so " 1" and "" are false. Only the first character counts, so "yes"
// and "true" are true.
bool ParseBool(std::string_view text) {
    if (text.empty()) return false;
    char c = text[0];
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

uint32_t ParseHex(std::string_view text) {
    std::string_view s = SkipSpace(text);
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    uint64_t value = 0;
    for (char c : s) {
        int d = HexDigit(c);
        if (d < 0) break;
        value = value * 16 + uint64_t(d);
        // Returns at the first digit that takes the value past 32 bits, so any length of digit
        // string fits the 64-bit accumulator.
        if (value > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    }
    return static_cast<uint32_t>(value);
}

std::string FormatFloat(double value) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    if (ec != std::errc()) return "0";
    return std::string(buf, ptr);
}

}  // namespace config
