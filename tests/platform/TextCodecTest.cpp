#include "engine/platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace Platform::TextCodec;

TEST(TextCodec, RoundTripsTheCharactersThatShiftJisGetsWrong) {
    // CP932, unlike SHIFT_JIS, keeps 0x5C as '\' and maps "～" to U+FF5E; "①" and "髙" are its own.
    const std::string text = "\\~～①髙ソ表abc";
    const std::u16string wide = Cp932ToUtf16(text);
    EXPECT_EQ(wide, u"\\~\uFF5E\u2460\u9AD9\u30BD\u8868abc");
    EXPECT_EQ(Utf16ToCp932(wide), text);
    EXPECT_EQ(Utf8ToCp932(Cp932ToUtf8(text)), text);
    EXPECT_EQ(Cp932ToUtf8("ソ"), "\xE3\x82\xBD");
}

TEST(TextCodec, WhatCannotBeConvertedBecomesAQuestionMark) {
    EXPECT_EQ(Utf16ToCp932(u"a\u00E9b"), "a?b");       // é is not in CP932
    EXPECT_EQ(Utf16ToCp932(u"x\U0001F600y"), "x?y");   // a surrogate pair is one character
    EXPECT_EQ(Utf8ToCp932("a\xFF" "b"), "a?b");         // malformed UTF-8
    EXPECT_EQ(Cp932ToUtf8("a\x85\x40" "b"), "a?b");     // an unassigned double-byte code
}

TEST(TextCodec, EmptyTextStaysEmpty) {
    EXPECT_EQ(Cp932ToUtf8(""), "");
    EXPECT_EQ(Cp932ToUtf16(""), u"");
    EXPECT_EQ(Utf16ToCp932(u""), "");
}
