#pragma once
// Conversions between configuration attribute texts and numbers. They never
// depend on the process locale: a decimal point is always '.'.
#include <cstdint>
#include <string>
#include <string_view>

namespace config {

// Optional leading white space, an optional sign and decimal digits up to the
// first other character. No digit gives 0; a number beyond the signed 32-bit
// range gives the nearest limit. "0x1F" reads as 0.
int ParseInt(std::string_view text);

// Optional leading white space, then a decimal number with optional fraction
// and exponent, read in double precision and narrowed to float. Text that
// does not begin with a number gives 0. The result may be infinite or NaN
// ("inf", "nan", 1e999); callers decide what a non-finite value means.
float ParseFloat(std::string_view text);

// The same, taking `fallback` (parsed the same way) when the value read is
// not finite.
float ParseFiniteFloat(std::string_view text, std::string_view fallback);

// True when the first character is 1, t, T, y or Y.
bool ParseBool(std::string_view text);

// Optional white space, an optional 0x (or 0X) prefix and hexadecimal digits
// up to the first other character; beyond 32 bits gives 0xFFFFFFFF.
uint32_t ParseHex(std::string_view text);

// The shortest form printf's %g gives (0.45 -> "0.45", 15.0 -> "15").
std::string FormatFloat(double value);

}  // namespace config
