#include <gtest/gtest.h>

#include "engine/platform/Cp932.h"

namespace Cp932 = Platform::Cp932;

TEST(Cp932, TrailBytesThatLookLikeAsciiAreNotMatched) {
    // "表" and "ソ" end in 0x5C, "ロ" in 0x8D, "ャ" in 0x83 0x83; none of them holds a real '\'.
    const std::string text = "表\\ソ";
    ASSERT_EQ(text.size(), 5u);
    EXPECT_EQ(Cp932::FindAnyOf(text, "\\"), 2u);
    EXPECT_EQ(Cp932::ReplaceByte(text, '\\', '/'), "表/ソ");
    EXPECT_EQ(Cp932::CharCount(text), 3u);
}

TEST(Cp932, CaseChangesOnlySingleByteLetters) {
    // "Ａ" (0x82 0x60) and "ア" (0x83 0x41) have trail bytes in the ASCII letter range.
    EXPECT_EQ(Cp932::ToLowerAscii("ABCアＡ"), "abcアＡ");
    EXPECT_EQ(Cp932::ToUpperAscii("abcアＡ"), "ABCアＡ");
}

TEST(Cp932, FindStepsOverDoubleByteCharacters) {
    // The trail byte of "ア" is 'A': a byte-wise search would find "A" inside it.
    EXPECT_EQ(Cp932::Find("アA", "A"), 2u);
    EXPECT_EQ(Cp932::Find("アア", "A"), std::string::npos);
    EXPECT_EQ(Cp932::ReplaceAll("ア\\nア\\n", "\\n", "<br>"), "ア<br>ア<br>");
}

TEST(Cp932, ReplaceAllKeepsEveryByteBetweenMatches) {
    const struct {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    } cases[] = {
        // The trail byte of "ソ" is '\': "ソn" holds the bytes of "\n" but no such character.
        {"ソnソ\\n", "\\n", "|", "ソnソ|"}, {"%name%さん%name%", "%name%", "花子", "花子さん花子"},
        {"%name%%name%", "%name%", "", ""}, {"いい天気", "%name%", "花子", "いい天気"},
        {"a\x83", "%", "!", "a\x83"},  // a lead byte cut off at the end stays
        {"ab", "abc", "x", "ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp932::ReplaceAll(c.text, c.from, c.to), c.result) << c.text;
}

TEST(Cp932, PreviousCharFindsTheBoundary) {
    const std::string text = "aソb";
    EXPECT_EQ(Cp932::PreviousChar(text, 3), 1u);
    EXPECT_EQ(Cp932::PreviousChar(text, 4), 3u);
    EXPECT_EQ(Cp932::PreviousChar(text, 0), 0u);
}

TEST(Cp932, LeadByteCutOffAtTheEndCountsAsOneByte) {
    const std::string text = "a\x83";
    EXPECT_EQ(Cp932::CharLength(text, 1), 1u);
    EXPECT_EQ(Cp932::CharCount(text), 2u);
}

TEST(Cp932, TrailingDigitsStartAfterTheLastNonDigitCharacter) {
    struct Case {
        const char* text;
        size_t start;
    };
    // "ＭＳ" and "１" are double-byte ("１" is 0x82 0x50): only single-byte digits count.
    const Case cases[] = {
        {"", 0},      {"12", 0},       {"abc", 3},    {"a1b23", 3},
        {"ＭＳ9", 4}, {"ＭＳ 100", 5}, {"ＭＳ１", 6}, {"ソ12", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Cp932::TrailingDigitsStart(c.text), c.start);
    }
}
