/*
 * Table-driven checks of the config value readers. Each case feeds a text to ParseInt, ParseFloat,
 * ParseFiniteFloat, ParseBool or ParseHex and compares the result, and a last table checks the
 * text FormatFloat writes. Together the tables pin the lenient rules: leading spaces are skipped,
 * reading stops at the first character that does not fit, empty or unreadable text gives zero, and
 * integers and hex values saturate at their type's limits.
 */
#include "config/value_parse.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

using config::FormatFloat;
using config::ParseBool;
using config::ParseFiniteFloat;
using config::ParseFloat;
using config::ParseHex;
using config::ParseInt;

// Reading stops at the first non-digit, so "1.9" gives 1 and "0xFF2E4577" stops after its leading
// 0. A value past the range saturates rather than wraps: "4281222519" is above 2147483647 and
// reads as INT_MAX.
TEST(ValueParse, IntegersReadLeadingDecimalDigitsAndSaturate) {
    struct Case { const char* text; int expected; };
    const Case cases[] = {
        {"150", 150},
        {"  -20", -20},
        {"+7", 7},
        {"65px", 65},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"0xFF2E4577", 0},                // colours are decimal: hex reads as 0
        {"-13744777", -13744777},
        {"2147483647", INT_MAX},
        {"4281222519", INT_MAX},          // an unsigned colour is beyond the range
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
        {"99999999999999999999999", INT_MAX},
        {"1.9", 1},
    };
    // The quoted text goes into the failure message so that a failing row can be told apart from
    // the others.
    for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ValueParse, FloatsReadDecimalNumbers) {
    struct Case { const char* text; float expected; };
    const Case cases[] = {
        {"0.45", 0.45f}, {"15", 15.0f}, {" -1.5e2", -150.0f}, {".5", 0.5f},
        {"1.3xyz", 1.3f}, {"", 0.0f}, {"abc", 0.0f}, {"1e", 1.0f}, {"0,45", 0.0f},
        {"1e-400", 0.0f}, {"+2", 2.0f}, {"0x10", 0.0f},
    };
    // "1e" gives 1 because an exponent with no digits is left unread, "0,45" stops at the comma,
    // and "1e-400" underflows to 0.
    for (const Case& c : cases) EXPECT_EQ(ParseFloat(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ValueParse, NonFiniteFloatsTakeTheFallback) {
    for (const char* text : {"inf", "-Infinity", "nan", "1e999", "-1e400", "3.5e38"})
        EXPECT_EQ(ParseFiniteFloat(text, "0.45"), 0.45f) << text;
    // ParseFloat lets an overflow through as infinity, and only ParseFiniteFloat swaps a
    // non-finite result for the fallback; "3.5e38" is past float's largest value, so it takes that
    // path too.
    EXPECT_FALSE(std::isfinite(ParseFloat("1e999")));
    EXPECT_EQ(ParseFiniteFloat("2.5", "0.45"), 2.5f);
    EXPECT_EQ(ParseFiniteFloat("", "0.45"), 0.0f);  // missing is 0, not the default
}

// Only the first character decides: "t0" is true because of its 't', " true" is false because of
// its space, and "on" is false.
TEST(ValueParse, BoolsLookAtTheFirstCharacterOnly) {
    for (const char* text : {"1", "true", "True", "yes", "Y", "t0"}) EXPECT_TRUE(ParseBool(text)) << text;
    for (const char* text : {"", "0", "false", "no", " true", "on"}) EXPECT_FALSE(ParseBool(text)) << text;
}

// Leading spaces and a 0x or 0X prefix are accepted, "12g4" stops at the 'g' and gives 0x12, and
// ten digits saturate to 0xFFFFFFFF.
TEST(ValueParse, HexColours) {
    struct Case { const char* text; uint32_t expected; };
    const Case cases[] = {
        {"FF2E4577", 0xFF2E4577u}, {"0xff2e4577", 0xFF2E4577u}, {"  0XFF000000", 0xFF000000u},
        {"", 0u}, {"zz", 0u}, {"12g4", 0x12u}, {"1FFFFFFFFF", 0xFFFFFFFFu},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseHex(c.text), c.expected) << '"' << c.text << '"';
}

// The text is a %g form with six significant digits, so 1234567 becomes "1.23457e+06", and the
// float 0.3f is written "0.3" rather than its widened double digits.
TEST(ValueParse, FloatsAreWrittenInTheShortestGForm) {
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {0.45, "0.45"}, {15.0, "15"}, {0.0, "0"}, {0.3f, "0.3"}, {1.3f, "1.3"},
        {-2.5, "-2.5"}, {1e7, "1e+07"}, {0.0001, "0.0001"}, {1234567.0, "1.23457e+06"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text);
}

}  // namespace
