/*
 * Checks FormatText, a printf-style formatter over a typed argument array, against tables of
 * format strings and expected outputs. The tests cover standard conversions, arguments that are
 * absent or of the wrong kind, widths and precisions too large to honour, and the byte cap on
 * output, which must not cut a multi-byte UTF-8 sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "widgets/text_format.h"

namespace {

using VUZ::FormatArg;

// Passes the vector's buffer and its count; the default empty vector gives a count of zero, so any
// conversion that needs an argument finds none.
std::string Fmt(const char* format, std::vector<FormatArg> args = {}) {
    return VUZ::FormatText(format, args.data(), args.size());
}

struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

// An argument views its text, so it takes no temporary string.
static_assert(std::is_constructible_v<FormatArg, const std::string&>);
// Rvalue strings of either width are rejected at compile time, so an argument cannot outlive the
// string its view points into.
static_assert(!std::is_constructible_v<FormatArg, std::string>);
static_assert(!std::is_constructible_v<FormatArg, const std::string&&>);
static_assert(std::is_constructible_v<FormatArg, const std::wstring&>);
static_assert(!std::is_constructible_v<FormatArg, std::wstring>);

TEST(TextFormat, ConversionsMatchPrintf) {
    const std::string dogs = "dogs";
    const std::vector<Case> cases = {
        {"plain text", {}, "plain text"},
        {"%d points", {42}, "42 points"},
        {"%i|%5d|%-5d|%05d", {-7, 12, 12, -12}, "-7|   12|12   |-0012"},
        {"%+d % d %.3d %.0d", {5, 5, 5, 0}, "+5  5 005 "},
        {"%u", {-1}, "4294967295"},
        {"%x %X %#x %08X", {255, 255, 255, 0xBEEF}, "ff FF 0xff 0000BEEF"},
        {"%lld %lu %hd", {int64_t(-1234567890123), 7u, 3}, "-1234567890123 7 3"},
        {"%c%c", {'O', 'k'}, "Ok"},
        {"[%3c][%-3c]", {'a', 'b'}, "[  a][b  ]"},
        {"%s and %s", {"cats", dogs}, "cats and dogs"},
        {"[%8s][%-8s][%.3s]", {"abc", "abc", "abcdef"}, "[     abc][abc     ][abc]"},
        {"%f", {3.14159}, "3.141590"},
        {"%.2f %.0f %#.0f %8.3f %-8.1f|", {2.005, 2.5, 3.0, -1.5, 1.25},
         "2.00 2 3.   -1.500 1.2     |"},
        {"%+.1f %010.2f", {1.0, -3.25}, "+1.0 -000003.25"},
        {"%g %g %g %g", {100000.0, 1000000.0, 0.0001, 0.00001}, "100000 1e+06 0.0001 1e-05"},
        {"%g %.3g %#g %G", {1.5, 3.14159, 1.5, 2.0}, "1.5 3.14 1.50000 "},
        {"%*d|%-*d|%.*f", {4, 7, 4, 7, 2, 1.0}, "   7|7   |1.00"},
        {"%*d", {-4, 7}, "7   "},
        {"100%% sure", {}, "100% sure"},
        {"%.2f", {1}, "1.00"},
        {"%d", {2.9}, "2"},
        {"%s", {L"\u0416\u0443\u043a"}, "\xD0\x96\xD1\x83\xD0\xBA"},
    };
    for (const Case& c : cases) EXPECT_EQ(Fmt(c.format, c.args), c.expected) << c.format;
}

// A conversion whose argument is absent or of an unusable kind prints nothing, while the literal
// text around it is kept: "%d %d" with one argument gives "1 ".
TEST(TextFormat, MissingWrongOrHostileConversionsPrintNothing) {
    const std::vector<Case> cases = {
        {"%n%s%s%99999d", {}, ""},
        {"a%nb", {}, "ab"},
        {"%d %d", {1}, "1 "},
        {"%s", {}, ""},
        {"%s", {5}, ""},
        {"%d", {"text"}, ""},
        {"%c", {"text"}, ""},
        {"%k%y%w|%d", {9}, "|9"},  // unknown conversions take no argument
        {"trailing %", {}, "trailing "},
        {"%s", {static_cast<const char*>(nullptr)}, ""},
        {"%*d", {}, ""},
        {"%d", {std::numeric_limits<double>::infinity()}, ""},
        {"%f %f", {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()},
         "inf -inf"},
        {"%c|", {0}, "|"},
    };
    for (const Case& c : cases) EXPECT_EQ(Fmt(c.format, c.args), c.expected) << c.format;
}

TEST(TextFormat, HugeWidthsAndPrecisionsStopAtTheCap) {
    // Width and precision requests far beyond the cap, including values past the int range, still
    // yield exactly kFormattedTextMax bytes.
    EXPECT_EQ(Fmt("%99999d", {1}).size(), VUZ::kFormattedTextMax);
    EXPECT_EQ(Fmt("%.99999f", {1e308}).size(), VUZ::kFormattedTextMax);
    EXPECT_EQ(Fmt("%2147483647d", {1}).size(), VUZ::kFormattedTextMax);
    EXPECT_EQ(Fmt("%.4294967296d", {1}).size(), VUZ::kFormattedTextMax);
    // A star width taken from the arguments is capped the same way as a literal width.
    std::string s = Fmt("%*s", {1 << 30, "x"});
    EXPECT_EQ(s.size(), VUZ::kFormattedTextMax);
}

TEST(TextFormat, OutputIsCutAt595BytesWithoutSplittingACharacter) {
    std::string ascii(700, 'a');
    // The cap applies both to substituted text and to literal format text: 700 bytes are cut to
    // 595.
    EXPECT_EQ(Fmt("%s", {ascii}), std::string(595, 'a'));
    EXPECT_EQ(Fmt(ascii.c_str()), std::string(595, 'a'));

    // 594 bytes of ASCII and then a two-byte letter: the letter would end at
    // byte 596, so it is dropped whole.
    std::string text(594, 'a');
    text += "\xD0\x96zz";
    std::string out = Fmt("%s", {text});
    EXPECT_EQ(out, std::string(594, 'a'));

    // A three-byte character that ends exactly at byte 595 stays.
    std::string three(592, 'b');
    three += "\xE2\x82\xAC";  // euro sign
    three += "tail";
    // 592 plus 3 bytes is 595, so the expected prefix ends right after the three-byte sequence.
    EXPECT_EQ(Fmt(three.c_str()), three.substr(0, 595));
}

// Precision on %s counts bytes but rounds down to whole UTF-8 sequences: 3 bytes over two 2-byte
// sequences keeps 2.
TEST(TextFormat, PrecisionOnTextKeepsWholeCharacters) {
    // Two Cyrillic letters, two bytes each: a precision of 3 keeps the first.
    EXPECT_EQ(Fmt("%.3s", {"\xD0\x96\xD0\x96"}), "\xD0\x96");
}

}  // namespace
