#include <gtest/gtest.h>

#include <vector>

#include "engine/core/utility/StringUtility.h"

namespace {

using Strings = std::vector<std::string>;

TEST(Tokenize, SplitsTrimsAndSkipsDelimiterRuns) {
    struct Case {
        const char* what;
        const char* text;
        const char* delimiters;
        Strings expected;
    };
    const Case cases[] = {
        {"runs and trailing space", ";a;;b ;", ";", {"a", "b"}},
        {"white space only token", " ; x", ";", {"", "x"}},
        {"empty text", "", ";", {}},
        {"only delimiters", ";;;", ";", {}},
        {"no delimiter", "  abc\t", ";", {"abc"}},
        {"two delimiter kinds", "a|b&c", "|&", {"a", "b", "c"}},
        {"inner spaces kept", " a b ; c ", ";", {"a b", "c"}},
        // "ポ" is 0x83 0x7C: its trail byte is '|', which must not split it.
        {"trail byte equal to a delimiter", "ポ|ソ", "|", {"ポ", "ソ"}},
        {"names joined by &", "フェンナ&リオ", "&", {"フェンナ", "リオ"}},
        // A full-width space is no ASCII white space and stays.
        {"full-width space kept", "　a", ";", {"　a"}},
    };
    for (const Case& c : cases) {
        Strings tokens;
        Utility::Tokenize(tokens, c.text, c.delimiters);
        EXPECT_EQ(tokens, c.expected) << c.what;
    }
}

TEST(Tokenize, AppendsToWhatIsThere) {
    Strings tokens{"old"};
    Utility::Tokenize(tokens, "a;b", ";");
    EXPECT_EQ(tokens, (Strings{"old", "a", "b"}));
}

TEST(NumberFormatting, TwoDigitsAndPlain) {
    struct Case {
        const char* name;
        int number;
        const char* twoDigits;
        const char* plain;
    };
    const Case cases[] = {
        {"メイリオ", 5, "メイリオ05", "メイリオ5"},
        {"save_load_item_", 0, "save_load_item_00", "save_load_item_0"},
        {"x", 123, "x123", "x123"},
        {"x", -5, "x-5", "x-5"},
        {"", 22, "22", "22"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utility::AppendTwoDigits(c.name, c.number), c.twoDigits);
        EXPECT_EQ(Utility::FormatNameNumber(c.name, c.number), c.plain);
    }
}

TEST(GetNamePrefix, ShortestPartFollowedByADigit) {
    struct Case {
        const char* name;
        const char* prefix;
    };
    const Case cases[] = {
        {"メイリオ22", "メイリオ"},
        {"ＭＳ ゴシック22", "ＭＳ ゴシック"},
        {"a1b2", "a"},
        {"12", "1"},
        {"1", ""},
        {"", ""},
        {"メイリオ", ""},
        {"font", ""},
        {"ソ9", "ソ"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utility::GetNamePrefix(c.name), c.prefix) << c.name;
}

TEST(GetPhotoSystemVariableName, InsertsSAfterTheFirstPhoto) {
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"フォト03", "フォトS03"},
        {"写真フォト1", "写真フォトS1"},
        {"フォト", "フォトS"},
        {"フォトフォト", "フォトSフォト"},
        {"写真", ""},
        {"", ""},
        {"フォ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Utility::GetPhotoSystemVariableName(c.name), c.expected) << c.name;
}

TEST(GetPhotoSystemVariableName, MatchesOnlyWholeCharacters) {
    // "\x83\x74\x83\x48\x83\x67" is フォト; preceded by a lead byte the first 0x83 becomes a trail byte.
    const std::string shifted = std::string("\x88") + "フォト";  // 0x88 0x83 is one character
    EXPECT_EQ(Utility::GetPhotoSystemVariableName(shifted), "");
}

TEST(WideText, RoundTripsThroughUtf16) {
    // Trail bytes 0x5C (表, ソ, 能), half-width kana and ASCII.
    for (const std::string text : {"表ソ能", "ｱｲｳｴｵ", "abc\\def", "", "～―"}) {
        const std::u16string wide = Utility::ToWideChar(text);
        EXPECT_EQ(wide.c_str()[wide.size()], u'\0');
        EXPECT_EQ(Utility::ToMultiByte(wide.c_str()), text);
    }
    EXPECT_EQ(Utility::ToWideChar("表"), u"\u8868");
    EXPECT_EQ(Utility::ToWideChar("～"), u"\uFF5E");  // CP932's wave dash, not JIS's
    EXPECT_EQ(Utility::ToWideChar("").size(), 0u);
}

TEST(WideText, ToMultiByteRules) {
    // A character outside the code page becomes '?'; text stops at the first zero unit.
    EXPECT_EQ(Utility::ToMultiByte(u"a\U0001F600b"), "a?b");
    EXPECT_EQ(Utility::ToMultiByte(u"\u00E9t\u00E9"), "?t?");
    const char16_t withZero[] = {u'a', u'b', 0, u'c', 0};
    EXPECT_EQ(Utility::ToMultiByte(std::u16string_view(withZero, 4)), "ab");
    EXPECT_EQ(Utility::ToMultiByte(static_cast<const char16_t*>(nullptr)), "");
}

TEST(ToUtf8, ConvertsPathsOfAnyLength) {
    EXPECT_EQ(Utility::ToUtf8("/home/a/表.qmed"), "/home/a/\xE8\xA1\xA8.qmed");
    // Longer than the 259 units a fixed buffer would hold.
    std::string longPath = "/";
    for (int i = 0; i < 200; ++i) longPath += "ソ";
    const std::string utf8 = Utility::ToUtf8(longPath);
    EXPECT_EQ(utf8.size(), 1u + 200u * 3u);
    EXPECT_EQ(utf8.substr(1, 3), "\xE3\x82\xBD");
}

}  // namespace

TEST(Trim, DropsAsciiWhiteSpaceAtBothEndsOnly) {
    EXPECT_EQ(Utility::Trim(" \t\r\n\v\fa b\t \n"), "a b");
    EXPECT_EQ(Utility::Trim("   "), "");
    EXPECT_EQ(Utility::Trim(""), "");
    // "ソ" and "表" end in 0x5C, a "\\" when read byte-wise; the characters stay whole.
    EXPECT_EQ(Utility::Trim("  ソ表 "), "ソ表");
    EXPECT_EQ(Utility::Trim("\xA0x\xA0"), "\xA0x\xA0");  // half-width katakana, not white space
    EXPECT_TRUE(Utility::IsAsciiSpace('\v'));
    EXPECT_FALSE(Utility::IsAsciiSpace('\0'));
}

TEST(ScriptSafeName, NothingAScriptLineReadsAsMarkupSurvives) {
    struct Case {
        const char* what;
        std::string name;
        std::string safe;
    };
    const Case cases[] = {
        {"plain kana and kanji", "ゆき雪", "ゆき雪"},
        {"tag brackets", "<pb>", "・pb・"},
        {"attribute quote", "a\"b", "a・b"},
        {"speaker mark", "＠ゆ", "・ゆ"},
        {"comment", "a//b", "a・・b"},
        {"placeholder", "%name%", "・name・"},
        {"control characters dropped", "a\tb\n", "ab"},
        // "ソ" and "表" end in the byte of a backslash, "ポ" in that of "|": whole characters stay.
        {"trail bytes", "ソ表ポ", "ソ表ポ"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utility::ScriptSafeName(c.name), c.safe) << c.what;
}
