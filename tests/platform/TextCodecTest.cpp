/*
 * Checks the conversions between CP932, UTF-16 and UTF-8, the test for well-formed UTF-8 and the
 * encoding of single characters. Japanese in plain literals is passed as CP932, so the tests must
 * be built with that execution character set; UTF-8 is spelled out in escapes.
 */
#include <gtest/gtest.h>

#include "engine/platform/TextCodec.h"

using namespace Platform::TextCodec;

TEST(TextCodec, RoundTripsTheCharactersThatShiftJisGetsWrong) {
    // CP932, unlike SHIFT_JIS, keeps 0x5C as '\' and maps "～" to U+FF5E; "①" and "髙" are its own.
    const std::string text = "\\~～①髙ソ表abc";
    const std::u16string wide = Cp932ToUtf16(text);
    // ソ is 83 5C and 表 is 95 5C in CP932: their second byte equals the backslash and must not be
    // taken for one.
    EXPECT_EQ(wide, u"\\~\uFF5E\u2460\u9AD9\u30BD\u8868abc");
    EXPECT_EQ(Utf16ToCp932(wide), text);
    EXPECT_EQ(Utf8ToCp932(Cp932ToUtf8(text)), text);
    EXPECT_EQ(Cp932ToUtf8("ソ"), "\xE3\x82\xBD");
}

TEST(TextCodec, WhatCannotBeConvertedBecomesAQuestionMark) {
    EXPECT_EQ(Utf16ToCp932(u"a\u00E9b"), "a?b");      // é is not in CP932
    EXPECT_EQ(Utf16ToCp932(u"x\U0001F600y"), "x?y");  // a surrogate pair is one character
    // The literal is split because a hex escape would otherwise swallow the following b as another
    // digit.
    EXPECT_EQ(Utf8ToCp932("a\xFF"
                          "b"),
              "a?b");  // malformed UTF-8
    // The pair is replaced as a whole: a single question mark, not one followed by the "@" that
    // 0x40 would be alone.
    EXPECT_EQ(Cp932ToUtf8("a\x85\x40"
                          "b"),
              "a?b");  // an unassigned double-byte code
}

TEST(TextCodec, EmptyTextStaysEmpty) {
    EXPECT_EQ(Cp932ToUtf8(""), "");
    EXPECT_EQ(Cp932ToUtf16(""), u"");
    EXPECT_EQ(Utf16ToCp932(u""), "");
}

TEST(TextCodec, TellsWellFormedUtf8FromEverythingElse) {
    struct Case {
        const char* what;
        std::string bytes;
        bool valid;
    };
    // The overlong rows spell characters that have a shorter form: C0 AF and E0 80 AF would both
    // be "/" (0x2F). F4 8F BF BF is U+10FFFF, and F4 90 80 80 would be the next value, one too
    // many.
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII", "abc<>", true},
        {"two, three and four bytes", "\xC3\xA9\xE3\x82\xBD\xF0\x9F\x98\x80", true},
        {"highest character", "\xF4\x8F\xBF\xBF", true},
        {"CP932 text", "\x83\x5C\x95\x5C", false},
        {"stray continuation byte", "a\x80", false},
        {"lead byte at the end", "a\xE3\x82", false},
        {"lead without continuation",
         "\xC3"
         "a",
         false},
        {"overlong two bytes", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"beyond Unicode", "\xF4\x90\x80\x80", false},
        {"lead byte F5", "\xF5\x80\x80\x80", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.what;
}

TEST(TextCodec, EncodesOneCharacterAsUtf8) {
    EXPECT_EQ(CodePointToUtf8(U'A'), "A");
    // The values sit on both sides of each change in length: 7F takes one byte, 80 two, 7FF still
    // two, FFFF three. For 30BD the bits split into 0011, 000010 and 111101, giving E3 82 BD.
    EXPECT_EQ(CodePointToUtf8(0x7F), "\x7F");
    EXPECT_EQ(CodePointToUtf8(0x80), "\xC2\x80");
    EXPECT_EQ(CodePointToUtf8(0x7FF), "\xDF\xBF");
    EXPECT_EQ(CodePointToUtf8(0x30BD), "\xE3\x82\xBD");
    EXPECT_EQ(CodePointToUtf8(0xFFFF), "\xEF\xBF\xBF");
    EXPECT_EQ(CodePointToUtf8(0x1F600), "\xF0\x9F\x98\x80");
    EXPECT_EQ(CodePointToUtf8(0x10FFFF), "\xF4\x8F\xBF\xBF");
    // What is no character cannot be written as one.
    EXPECT_EQ(CodePointToUtf8(0xD800), "?");
    EXPECT_EQ(CodePointToUtf8(0xDFFF), "?");
    EXPECT_EQ(CodePointToUtf8(0x110000), "?");
    // Encoder and validity test are held against each other for lengths of two, three and four
    // bytes.
    for (const char32_t c : {char32_t{0x80}, char32_t{0x30BD}, char32_t{0x10000}, char32_t{0x10FFFF}})
        EXPECT_TRUE(IsValidUtf8(CodePointToUtf8(c))) << static_cast<uint32_t>(c);
}
