/*
 * Formats printf-style text from typed FormatArg values into a std::string of at most maxBytes,
 * without splitting a UTF-8 character. FormatText walks the format, parses flags, width and
 * precision into a Conversion and skips length modifiers. It then handles each argument by its own
 * kind through EmitInteger, EmitFloat or EmitText, which all pad the same way. Arguments are taken
 * left to right, star fields before the value; a missing argument or one of a kind the conversion
 * cannot use prints nothing. The result ends at its first NUL and is cut by CutUtf8.
 */
#include "widgets/text_format.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace VUZ {
namespace {

// Widths and precisions above this cannot change a text cut at 595 bytes, so
// they are clamped: a hostile "%99999d" costs nothing.
constexpr int kFieldMax = 1024;

// One % specification. Width and precision never exceed kFieldMax, and the conversion letter
// selects the emitter.
struct Conversion {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    int width = 0;
    int precision = -1;  // -1: none given
    char conv = 0;
};

// A zero or negative count adds nothing, so a body wider than its field is never padded.
void Pad(std::string& out, int count, char c) {
    if (count > 0) out.append(static_cast<std::size_t>(count), c);
}

// Writes body with the sign/prefix and padding of a numeric conversion.
// zeroPad puts the padding between the prefix and the digits.
void EmitNumber(std::string& out, const Conversion& sp, std::string_view prefix, std::string_view body,
                bool zeroPad) {
    // fill is negative when the number is wider than the field, and Pad then adds nothing.
    int len = static_cast<int>(prefix.size() + body.size());
    int fill = sp.width - len;
    if (sp.left) {
        out.append(prefix);
        out.append(body);
        Pad(out, fill, ' ');
    } else if (zeroPad) {
        out.append(prefix);
        Pad(out, fill, '0');
        out.append(body);
    } else {
        Pad(out, fill, ' ');
        out.append(prefix);
        out.append(body);
    }
}

// Used by %c and %s, where the '0' flag has no effect.
void EmitText(std::string& out, const Conversion& sp, std::string_view text) {
    int fill = sp.width - static_cast<int>(text.size());
    if (!sp.left) Pad(out, fill, ' ');
    out.append(text);
    if (sp.left) Pad(out, fill, ' ');
}

// 72 bytes hold the 64 binary digits of any uint64_t. Only bases 10 and 16 are used here, and 'X'
// makes the hex digits upper case.
std::string Digits(uint64_t v, int base, bool upper) {
    char buf[72];
    auto res = std::to_chars(buf, buf + sizeof buf, v, base);
    std::string s(buf, res.ptr);
    if (upper)
        for (char& c : s)
            if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// An integer conversion (d i u x X) of a magnitude with a sign.
void EmitInteger(std::string& out, const Conversion& sp, bool negative, uint64_t magnitude) {
    int base = (sp.conv == 'x' || sp.conv == 'X') ? 16 : 10;
    std::string digits = Digits(magnitude, base, sp.conv == 'X');
    if (sp.precision == 0 && magnitude == 0) digits.clear();
    // A precision pads the digits with zeros, so "%.5d" of 42 gives "00042".
    if (sp.precision > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<std::size_t>(sp.precision) - digits.size(), '0');
    std::string prefix;
    if (sp.conv == 'd' || sp.conv == 'i') {
        if (negative) prefix = "-";
        else if (sp.plus) prefix = "+";
        else if (sp.space) prefix = " ";
    } else if (base == 16 && sp.alt && magnitude != 0) {
        // As in printf, '#' adds 0x or 0X only to a nonzero value.
        prefix = sp.conv == 'X' ? "0X" : "0x";
    }
    // The '0' flag counts only without '-' and without a precision. For "%05d" of -42 the prefix
    // is "-" and the fill is 5 - 3 = 2, giving "-0042".
    EmitNumber(out, sp, prefix, digits, sp.zero && !sp.left && sp.precision < 0);
}

// The unsigned view of an integer argument, as printf would see it after the
// usual promotion to at least int.
uint64_t UnsignedView(const FormatArg& a) {
    if (a.kind() == FormatArg::Kind::Unsigned) return a.asUnsigned();
    uint64_t v = static_cast<uint64_t>(a.asSigned());
    // An argument of 32 bits or fewer is masked to 32 bits, so an int of -1 under %x gives
    // ffffffff rather than sixteen f's.
    if (a.bits() <= 32) v &= 0xFFFFFFFFull;
    return v;
}

bool FloatToInteger(double d, int64_t& out) {
    if (!std::isfinite(d)) return false;
    double t = std::trunc(d);
    // The bounds are -2^63 and 2^63. The lower one fits in int64_t and the upper one does not,
    // hence >= on that side.
    if (t < -9.2233720368547758e18 || t >= 9.2233720368547758e18) return false;
    out = static_cast<int64_t>(t);
    return true;
}

std::string FixedChars(double v, int precision) {
    char buf[2048];
    // 2048 bytes hold the fixed form of the largest double (309 integer digits) plus a precision
    // of up to kFieldMax. A failed conversion gives an empty body.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
    if (res.ec != std::errc()) return std::string();
    return std::string(buf, res.ptr);
}

std::string ScientificChars(double v, int precision) {
    char buf[2048];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision);
    if (res.ec != std::errc()) return std::string();
    return std::string(buf, res.ptr);
}

// %g: P significant digits; fixed when the exponent X satisfies P > X >= -4,
// else scientific; trailing zeros removed unless '#'.
std::string GeneralChars(double v, int precision, bool alt) {
    // %g counts significant digits, so a precision of 0 means 1 and no precision means 6.
    int p = precision < 0 ? 6 : (precision == 0 ? 1 : precision);
    std::string sci = ScientificChars(v, p - 1);
    std::size_t e = sci.find('e');
    int x = 0;
    // from_chars does not accept a leading '+', so the exponent is read after it.
    if (e != std::string::npos) std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), x);
    std::string body;
    std::string exponent;
    // For 1234.5 with p = 6, sci is "1.23450e+03" and x = 3. Since 6 > 3 >= -4, the fixed form
    // with 2 decimals is "1234.50", which strips to "1234.5".
    if (p > x && x >= -4) {
        body = FixedChars(v, p - 1 - x);
    } else {
        body = sci.substr(0, e);
        exponent = sci.substr(e);
    }
    // Zeros are stripped only after a decimal point, so the integer digits of a fixed body stay.
    if (!alt) {
        if (body.find('.') != std::string::npos) {
            while (!body.empty() && body.back() == '0') body.pop_back();
            if (!body.empty() && body.back() == '.') body.pop_back();
        }
    } else if (body.find('.') == std::string::npos) {
        body += '.';
    }
    return body + exponent;
}

void EmitFloat(std::string& out, const Conversion& sp, double v) {
    // signbit reads the sign of -0.0 too, so -0.0 prints as "-0.000000".
    bool negative = std::signbit(v);
    double mag = std::fabs(v);
    std::string prefix;
    if (negative) prefix = "-";
    else if (sp.plus) prefix = "+";
    else if (sp.space) prefix = " ";
    // inf and nan keep their sign but are padded with spaces, never zeros.
    if (!std::isfinite(mag)) {
        EmitNumber(out, sp, prefix, std::isnan(mag) ? "nan" : "inf", false);
        return;
    }
    std::string body;
    if (sp.conv == 'f') {
        body = FixedChars(mag, sp.precision < 0 ? 6 : sp.precision);
        if (sp.alt && body.find('.') == std::string::npos) body += '.';
    } else {
        body = GeneralChars(mag, sp.precision, sp.alt);
    }
    EmitNumber(out, sp, prefix, body, sp.zero && !sp.left);
}

// Length of the UTF-8 character that starts with byte b (1 for a stray byte).
std::size_t Utf8Length(unsigned char b) {
    // Lead bytes 0xC0, 0xC1 and 0xF5..0xFF, and any continuation byte, count as one-byte
    // characters.
    if (b >= 0xF0 && b <= 0xF4) return 4;
    if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
    if (b >= 0xC2) return 2;
    return 1;
}

// The first maxBytes bytes of text, without splitting a character.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
    std::size_t n = 0;
    while (n < text.size()) {
        std::size_t len = Utf8Length(static_cast<unsigned char>(text[n]));
        // For "%.1s" of "éa", the 2-byte é does not fit, so the prefix is empty.
        if (n + len > maxBytes) break;
        n += len;
    }
    return text.substr(0, std::min(n, text.size()));
}

}  // namespace

void AppendUtf8(std::string& out, uint32_t cp) {
    // Surrogates are skipped, and a value above 0x10FFFF falls through every branch, so neither
    // appends anything.
    if (cp >= 0xD800 && cp <= 0xDFFF) return;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void CutUtf8(std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return;
    std::size_t n = maxBytes;
    // Back up over continuation bytes to the start of the split character
    // (at most three: a longer run is not one character).
    for (int i = 0; i < 3 && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80; ++i) --n;
    // If the backing up still stops on a continuation byte, the text is cut at maxBytes as it is.
    if ((static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) n = maxBytes;  // stray bytes: plain cut
    text.resize(n);
}

std::string FormatText(std::string_view fmt, const FormatArg* args, std::size_t count,
                       std::size_t maxBytes) {
    std::string out;
    std::size_t next = 0;  // next unused argument
    // Every conversion that uses arguments, star fields included, consumes them in order. Past the
    // last argument this yields null.
    auto takeArg = [&]() -> const FormatArg* { return next < count ? &args[next++] : nullptr; };
    auto takeInt = [&](int& v) -> bool {
        const FormatArg* a = takeArg();
        if (!a) return false;
        int64_t x = 0;
        switch (a->kind()) {
            case FormatArg::Kind::Signed: x = a->asSigned(); break;
            case FormatArg::Kind::Unsigned:
                // A huge unsigned value is clamped before it is converted, so it cannot wrap to a
                // negative width.
                x = a->asUnsigned() > static_cast<uint64_t>(kFieldMax) ? kFieldMax
                                                                       : static_cast<int64_t>(a->asUnsigned());
                break;
            default: return false;
        }
        if (x > kFieldMax) x = kFieldMax;
        if (x < -kFieldMax) x = -kFieldMax;
        v = static_cast<int>(x);
        return true;
    };

    std::size_t i = 0;
    // Formatting stops once the output passes maxBytes + 4, because anything added after that
    // would be cut anyway.
    while (i < fmt.size() && out.size() <= maxBytes + 4) {
        char c = fmt[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        ++i;
        Conversion sp;
        // Flags.
        for (; i < fmt.size(); ++i) {
            char f = fmt[i];
            if (f == '-') sp.left = true;
            else if (f == '+') sp.plus = true;
            else if (f == ' ') sp.space = true;
            else if (f == '#') sp.alt = true;
            else if (f == '0') sp.zero = true;
            else break;
        }
        bool fieldsOk = true;
        // Width.
        if (i < fmt.size() && fmt[i] == '*') {
            ++i;
            int w = 0;
            if (takeInt(w)) {
                // As in printf, a negative star width means left alignment at its absolute size.
                if (w < 0) {
                    sp.left = true;
                    w = -w;
                }
                sp.width = w;
            } else {
                fieldsOk = false;
            }
        } else {
            while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
                // Clamping each digit as it is read keeps a long digit run from overflowing int.
                sp.width = std::min(kFieldMax, sp.width * 10 + (fmt[i] - '0'));
                ++i;
            }
        }
        // Precision.
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            if (i < fmt.size() && fmt[i] == '*') {
                ++i;
                int p = 0;
                // A negative star precision counts as no precision.
                if (takeInt(p)) sp.precision = p < 0 ? -1 : p;
                else fieldsOk = false;
            } else {
                // A '.' with no digits after it means precision 0.
                sp.precision = 0;
                while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
                    sp.precision = std::min(kFieldMax, sp.precision * 10 + (fmt[i] - '0'));
                    ++i;
                }
            }
        }
        // Length modifiers: the argument's own type decides.
        while (i < fmt.size() && (fmt[i] == 'h' || fmt[i] == 'l' || fmt[i] == 'L' || fmt[i] == 'q' ||
                                  fmt[i] == 'j' || fmt[i] == 'z' || fmt[i] == 't'))
            ++i;
        if (i >= fmt.size()) break;  // a lone '%' at the end prints nothing
        sp.conv = fmt[i++];

        switch (sp.conv) {
            case '%':
                out += '%';
                break;
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X': {
                // If a star field lacked its argument, the conversion takes none and prints
                // nothing.
                const FormatArg* a = fieldsOk ? takeArg() : nullptr;
                if (!a) break;
                bool signedConv = sp.conv == 'd' || sp.conv == 'i';
                if (a->kind() == FormatArg::Kind::Signed) {
                    if (signedConv) {
                        int64_t v = a->asSigned();
                        // Negating in unsigned arithmetic gives the magnitude of INT64_MIN without
                        // overflow.
                        uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
                        EmitInteger(out, sp, v < 0, mag);
                    } else {
                        // A signed argument under %u, %x or %X is shown as printf shows it after
                        // promotion.
                        EmitInteger(out, sp, false, UnsignedView(*a));
                    }
                } else if (a->kind() == FormatArg::Kind::Unsigned) {
                    EmitInteger(out, sp, false, a->asUnsigned());
                } else if (a->kind() == FormatArg::Kind::Floating) {
                    int64_t v = 0;
                    // A float that is not finite, or lies outside int64_t, prints nothing under an
                    // integer conversion.
                    if (!FloatToInteger(a->asDouble(), v)) break;
                    if (signedConv) {
                        uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
                        EmitInteger(out, sp, v < 0, mag);
                    } else {
                        EmitInteger(out, sp, false, static_cast<uint64_t>(v));
                    }
                }
                break;
            }
            case 'c': {
                const FormatArg* a = fieldsOk ? takeArg() : nullptr;
                if (!a) break;
                unsigned char byte = 0;
                // Only the low byte is used, so 0x141 prints as 'A'.
                if (a->kind() == FormatArg::Kind::Signed) byte = static_cast<unsigned char>(a->asSigned());
                else if (a->kind() == FormatArg::Kind::Unsigned) byte = static_cast<unsigned char>(a->asUnsigned());
                else break;
                if (byte == 0) break;  // a NUL would end the text
                EmitText(out, sp, std::string_view(reinterpret_cast<const char*>(&byte), 1));
                break;
            }
            case 's': {
                const FormatArg* a = fieldsOk ? takeArg() : nullptr;
                if (!a) break;
                std::string wide;
                std::string_view text;
                if (a->kind() == FormatArg::Kind::Text) {
                    text = a->asText();
                } else if (a->kind() == FormatArg::Kind::WideText) {
                    for (wchar_t w : a->asWideText()) AppendUtf8(wide, static_cast<uint32_t>(w));
                    text = wide;
                } else {
                    break;
                }
                // A text ends at its first NUL, as a C string would.
                text = text.substr(0, text.find('\0'));
                // The precision counts bytes but never splits a character.
                if (sp.precision >= 0) text = Utf8Prefix(text, static_cast<std::size_t>(sp.precision));
                // A very long text is shortened before padding, since only the first maxBytes
                // bytes can survive.
                if (text.size() > maxBytes + 4) text = text.substr(0, maxBytes + 4);
                EmitText(out, sp, text);
                break;
            }
            case 'f':
            case 'g': {
                const FormatArg* a = fieldsOk ? takeArg() : nullptr;
                if (!a) break;
                double v;
                // Integer arguments are widened to double, so "%f" of 3 gives "3.000000".
                if (a->kind() == FormatArg::Kind::Floating) v = a->asDouble();
                else if (a->kind() == FormatArg::Kind::Signed) v = static_cast<double>(a->asSigned());
                else if (a->kind() == FormatArg::Kind::Unsigned) v = static_cast<double>(a->asUnsigned());
                else break;
                EmitFloat(out, sp, v);
                break;
            }
            default:
                // %n and every conversion not listed print nothing and take
                // no argument.
                break;
        }
    }
    // A NUL from the format itself ends the text, as it would in a C buffer.
    std::size_t nul = out.find('\0');
    if (nul != std::string::npos) out.resize(nul);
    // The final cut backs up to a character boundary, so the result is at most maxBytes bytes.
    CutUtf8(out, maxBytes);
    return out;
}

}  // namespace VUZ
