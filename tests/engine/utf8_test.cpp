/*
 * Checks the UTF-8 helpers: decoding to UTF-32, wide and UTF-16 text, stepping one code point at a
 * time, encoding a code point, and cutting a byte count so no character is split. Invalid bytes
 * are dropped rather than reported.
 */
#include "engine/utf8.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8, DecodesValidText) {
    EXPECT_EQ(VUZ::Utf8Decode("A\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::u32string{U'A', 0x416, 0x20AC, 0x1F600}));
    EXPECT_EQ(VUZ::Utf8ToWide("\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0"), L"\x0418\x0433\x0440\x0430");
    // Above U+FFFF the UTF-16 form is a surrogate pair, so U+1F600 gives 0xD83D 0xDE00.
    EXPECT_EQ(VUZ::Utf8ToUtf16("\xF0\x9F\x98\x80z"), (std::u16string{0xD83D, 0xDE00, u'z'}));
}

TEST(Utf8, SkipsInvalidBytesWithoutReadingPastTheEnd) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"stray continuation", "a\x80" "b", U"ab"},
        {"truncated at end 2", "a\xD0", U"a"},
        {"truncated at end 3", "a\xE2\x82", U"a"},
        {"truncated at end 4", "a\xF0\x9F\x98", U"a"},
        {"truncated before ascii", "\xE2\x82z", U"z"},
        {"overlong slash", "\xC0\xAF", U""},
        {"overlong 3-byte", "\xE0\x80\xAF", U""},
        {"surrogate", "\xED\xA0\x80x", U"x"},
        {"above U+10FFFF", "\xF4\x90\x80\x80y", U"y"},
        {"invalid lead", "\xFF\xFE" "c", U"c"},
        {"embedded NUL kept", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    // Bad input is dropped, not replaced: a cut-short sequence loses its lead and continuation
    // bytes together, so the ASCII byte after it still comes through.
    for (const Case& c : cases) EXPECT_EQ(VUZ::Utf8Decode(c.bytes), c.expected) << c.name;

    // A truncated sequence at the very end of a view whose next byte in
    // memory would complete it must not be completed.
    const std::string full = "\xD0\x96";
    // The view holds only the lead byte of a complete two-byte sequence, so decoding has to stop
    // at the view's length.
    EXPECT_EQ(VUZ::Utf8Decode(std::string_view(full.data(), 1)), U"");
}

TEST(Utf8, NextAdvancesPosition) {
    const std::string text = "\x80\xD0\x96!";
    size_t pos = 0;
    uint32_t cp = 0;
    ASSERT_TRUE(VUZ::Utf8Next(text, pos, cp));
    EXPECT_EQ(cp, 0x416u);
    // The stray 0x80 is skipped and the two-byte character read, so pos moves 1 + 2 = 3.
    EXPECT_EQ(pos, 3u);
    ASSERT_TRUE(VUZ::Utf8Next(text, pos, cp));
    EXPECT_EQ(cp, uint32_t('!'));
    EXPECT_FALSE(VUZ::Utf8Next(text, pos, cp));
    EXPECT_EQ(pos, text.size());
}

TEST(Utf8, AppendRoundTripsAndRefusesNonCharacters) {
    std::string out;
    for (uint32_t cp : {0x41u, 0x416u, 0x20ACu, 0x1F600u, 0x10FFFFu}) VUZ::Utf8Append(out, cp);
    EXPECT_EQ(VUZ::Utf8Decode(out), (std::u32string{0x41, 0x416, 0x20AC, 0x1F600, 0x10FFFF}));
    std::string none;
    // Surrogates and values past U+10FFFF write no bytes and return 0, leaving the string as it
    // was.
    EXPECT_EQ(VUZ::Utf8Append(none, 0xD800), 0u);
    EXPECT_EQ(VUZ::Utf8Append(none, 0x110000), 0u);
    EXPECT_TRUE(none.empty());
}

TEST(Utf8, FitPrefixNeverSplitsACharacter) {
    const std::string text = "ab\xD0\x96\xE2\x82\xAC";  // a b Zhe Euro: 2+2+3 bytes
    EXPECT_EQ(VUZ::Utf8FitPrefix(text, 100), text.size());
    EXPECT_EQ(VUZ::Utf8FitPrefix(text, 2), 2u);
    // Limits 3, 5 and 6 fall inside the Zhe (bytes 2 and 3) or the Euro (bytes 4 to 6), so the cut
    // goes back to that character's start.
    EXPECT_EQ(VUZ::Utf8FitPrefix(text, 3), 2u);
    EXPECT_EQ(VUZ::Utf8FitPrefix(text, 4), 4u);
    EXPECT_EQ(VUZ::Utf8FitPrefix(text, 5), 4u);
    EXPECT_EQ(VUZ::Utf8FitPrefix(text, 6), 4u);
    EXPECT_EQ(VUZ::Utf8FitPrefix(text, 0), 0u);
}
