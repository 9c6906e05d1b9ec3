// Texts of glyph letters: the tokenizer and attribute parser, the pen, the timed reveal and fade, and
// ruby readings laid out over their base letters.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/variable/Preference.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/DecorativeText.h"
#include "engine/objects/Text.h"
#include "engine/objects/TextTokens.h"
#include "engine/platform/Clock.h"
#include "tests/support/DrawingFixture.h"

namespace {

using Tokens = std::vector<std::string>;

// Takes story text from raw string to drawn page: tokens and attributes first, then pen positions,
// line breaks, reveal, fade and ruby readings. Apart from the two parser tests, the tests
// initialize a text, fill it through AddLetter or SetText, and read its letters, pen and board
// alphas directly. Message speed and a hand-driven clock are shared through the fixture: time
// stands still until a test advances it, and fading goes by updates, not by time. Letters from
// AddLetter start transparent, so they need updates or ShowAll before they can be seen.
TEST(TextTokens, SplitsLettersAndTags) {
    struct Case {
        const char* name;
        std::string text;
        Tokens tokens;
    };
    // A tag comes out as one token without its brackets, and a "<" that opens no tag is a letter.
    // Text must be walked from the front in whole characters: メ is 83 81, and 81 could itself lead
    // a pair, so a scan that tested it alone would join it to the "A".
    const Case cases[] = {
        {"empty", "", {}},
        {"line break", "x<br>y", {"x", "br", "y"}},
        {"quoted >", "<ruby value=\"a>b\">c", {"ruby value=\"a>b\"", "c"}},
        {"lone <", "a<b", {"a", "<", "b"}},
        {"empty tag is no tag", "<>", {"<", ">"}},
        {"unclosed quote", "<a\"b>", {"<", "a", "\"", "b", ">"}},
        {"double-byte letters", "あい", {"あ", "い"}},
        {"trail byte like a lead byte", "メA", {"メ", "A"}},
        {"lead byte at the end", std::string("a\x82"), {"a", std::string("\x82")}},
        // A tag runs over line feeds; one that cannot close does not take a later one after a line feed.
        {"tag over a line feed", "<x\n<br>", {"x\n<br"}},
        {"no tag before a line feed", "<\"\n<br>", {"<", "\"", "\n", "br"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tokens tokens;
        Objects::SplitTextTokens(c.text, tokens);
        EXPECT_EQ(tokens, c.tokens);
    }
}

TEST(TextTokens, ParsesAttributesFirstValueWins) {
    struct Case {
        const char* text;
        std::map<std::string, std::string> attributes;
    };
    // Spaces around the equals sign are accepted, a repeated name keeps its first value, and a
    // value whose quote never closes adds no entry.
    const Case cases[] = {
        {" value=\"よみ\"", {{"value", "よみ"}}},
        {" value = \"a\" value=\"b\"", {{"value", "a"}}},
        {" a=\"1\" b=\"2\"", {{"a", "1"}, {"b", "2"}}},
        {" value=\"\"", {}},  // an empty value is no value: the search runs on to the next quote
        {"", {}},
        {" value=\"unclosed", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::map<std::string, std::string> attributes;
        Objects::ParseTagAttributes(attributes, c.text);
        EXPECT_EQ(attributes, c.attributes);
    }
}

// The fixture is built anew for each test, so a message speed set in one does not reach the next,
// though it stays in force through the loops of a single test. The 320 by 200 frame bounds the
// pixel scans below.
class TextFixture : public TestSupport::DrawingFixture {
protected:
    TextFixture() : TestSupport::DrawingFixture(320, 200) {}

    // Reads the alpha the letter is drawn with, through its board, so the letter must have one; a
    // null board is not checked for.
    static int Alpha(const Objects::TextLetter& letter) { return letter.m_pBoard->m_pVertex->m_alpha; }
    // Adds the letters of `text` one by one, as the script's letter command does.
    static void AddLetters(Objects::Text& text, const Tokens& letters) {
        for (const std::string& letter : letters)
            text.AddLetter(letter, "メイリオ22", 0xFFFFFFFFu, 1, 1, 0xFFFFFFFFu, 0xFF000000u, 0xFF000000u);
    }

    Variable::Preference m_preference;
    // The starting value carries no meaning; the tests depend on the differences made by Advance.
    Platform::ManualClock m_clock{1000};
};

TEST_F(TextFixture, EachMessageSpeedRevealsAtItsPace) {
    struct Case {
        int speed;
        uint32_t interval;  // 0: all at once
    };
    for (const Case& c : {Case{0, 0}, Case{1, 20}, Case{2, 100}, Case{3, 200}, Case{4, 0}}) {
        SCOPED_TRACE(c.speed);
        // Set before the text is initialized, so the whole run goes by one speed.
        m_preference.messagespeed = c.speed;
        Objects::Text text;
        text.Initialize();
        AddLetters(text, {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ"});
        ASSERT_EQ(text.m_letters.size(), 10u);
        EXPECT_EQ(Alpha(*text.m_letters[0]), 0);
        if (c.interval == 0) {
            text.Update();
            // The update that reveals the letters does not yet raise their alpha, which is why the
            // fade is counted from the following one.
            EXPECT_EQ(text.m_revealedCount, 10);
            // They fade in together: 24 a frame from the next update, opaque at the 11th.
            for (int i = 0; i < 10; ++i) text.Update();
            EXPECT_EQ(Alpha(*text.m_letters[9]), 240);
            // Being revealed is not enough: IsAllShown stays 0 while the last letters are still
            // fading.
            EXPECT_EQ(text.IsAllShown(), 0);
            text.Update();
            // Ten steps of 24 make 240; the eleventh would reach 264 and is held at 255.
            EXPECT_EQ(Alpha(*text.m_letters[9]), 255);
            EXPECT_EQ(text.IsAllShown(), 1);
            continue;
        }
        text.Update();
        EXPECT_EQ(text.m_revealedCount, 0);  // the interval counts from Initialize
        // Stops one tick short of the interval, so the two updates around the boundary pin it
        // exactly: at speed 1 nothing at 19, one letter at 20.
        m_clock.Advance(c.interval - 1);
        text.Update();
        EXPECT_EQ(text.m_revealedCount, 0);
        m_clock.Advance(1);
        text.Update();
        EXPECT_EQ(text.m_revealedCount, 1);
        // However long the frame, one letter per update.
        m_clock.Advance(c.interval * 5);
        text.Update();
        EXPECT_EQ(text.m_revealedCount, 2);
        // No time has passed since the last reveal, and the four intervals left over from the long
        // frame are not saved up, so the count stays at 2.
        text.Update();
        EXPECT_EQ(text.m_revealedCount, 2);
        // The first letter has had two updates since its reveal, 2 * 24 = 48. The third is not
        // revealed yet and stays transparent.
        EXPECT_EQ(Alpha(*text.m_letters[0]), 48);
        EXPECT_EQ(Alpha(*text.m_letters[2]), 0);
    }
}

TEST_F(TextFixture, PenAdvancesByLetterWidthLessEightAndBreaksLines) {
    Objects::Text text;
    text.Initialize();
    AddLetters(text, {"あ", "<br>", "い"});
    ASSERT_EQ(text.m_letters.size(), 2u);
    EXPECT_EQ(text.m_text, "あい");  // the break is not part of the text
    const int width = Objects::LetterWidth(*text.m_letters[1]);
    EXPECT_EQ(text.m_letters[0]->m_x, 0);
    EXPECT_EQ(text.m_letters[1]->m_x, 0);
    EXPECT_EQ(text.m_letters[1]->m_y, 30);
    // The break put the pen back to 0, so it has moved by the second letter alone.
    EXPECT_EQ(text.m_penX, width - 8);

    Objects::Text whole;
    whole.Initialize();
    whole.SetText("A<br>B", "メイリオ22", 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0, 0);
    ASSERT_EQ(whole.m_letters.size(), 2u);
    // Unlike AddLetter, SetText keeps the markup in m_text.
    EXPECT_EQ(whole.m_text, "A<br>B");
    EXPECT_EQ(whole.m_letters[1]->m_y, 30);
    EXPECT_EQ(Alpha(*whole.m_letters[0]), 255);
    // Visible, but shown only once updates have revealed them.
    EXPECT_EQ(whole.IsAllShown(), 0);
    m_preference.messagespeed = 4;
    // One update is enough: speed 4 reveals everything at once and the letters are already opaque,
    // so there is no fade to wait for.
    whole.Update();
    EXPECT_EQ(whole.IsAllShown(), 1);

    Objects::Text column;
    column.Initialize();
    // Set before the first letter, because the direction decides how the pen advances and where a
    // break goes.
    column.m_vertical = 1;
    AddLetters(column, {"あ", "<br>", "い"});
    // Vertical text closes up by 3 instead of 8, and a break starts the new column 30 to the left.
    EXPECT_EQ(column.m_advanceAdjust, -3);
    EXPECT_EQ(column.m_letters[1]->m_x, -30);
    EXPECT_EQ(column.m_penY, Objects::LetterHeight(*column.m_letters[1]) - 3);
    // The later column lies left of 0: the width counts from the leftmost letter.
    EXPECT_EQ(column.GetWidth(), 30 + Objects::LetterWidth(*column.m_letters[0]));
}

TEST_F(TextFixture, ALineOfLargerLettersPushesTheNextLineClearOfIt) {
    struct Case {
        const char* name;
        int pitch;
        std::vector<int> sizes;  // the letters of the first line, in points
        int vertical;
        int advance;  // how far the second line (column) starts from the first
    };
    // The expected advances agree with the larger of the pitch and 5/4 of the largest letter size:
    // 36 gives 45, 16 gives 20, and 22 gives 27, which stays under the pitch of 30.
    const Case cases[] = {
        {"the box's own font keeps the pitch", 30, {22, 22}, 0, 30},
        {"a font tag of 36 in the line", 30, {22, 36, 22}, 0, 45},
        {"letters larger than a small pitch", 15, {16}, 0, 20},
        {"a column of large letters", 30, {36}, 1, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Objects::Text text;
        text.Initialize();
        text.m_vertical = c.vertical;
        text.m_linePitch = c.pitch;
        for (int size : c.sizes)
            text.AddLetter("あ", "メイリオ" + std::to_string(size), 0xFFFFFFFFu, 1, 1, 0xFFFFFFFFu, 0, 0);
        // The break carries the size 22 whatever the line holds, so the advance has to come from
        // the letters already placed and not from the break's own font.
        text.AddLetter("<br>", "メイリオ22", 0xFFFFFFFFu, 1, 1, 0xFFFFFFFFu, 0, 0);
        AddLetters(text, {"い"});
        const Objects::TextLetter& next = *text.m_letters.back();
        // Columns run to the left, so the sign is turned to compare both directions with one
        // positive advance.
        EXPECT_EQ(c.vertical == 1 ? -next.m_x : next.m_y, c.advance);
        // No letter of the first line reaches into the second.
        for (size_t i = 0; i + 1 < text.m_letters.size(); ++i)
            EXPECT_LE(text.m_letters[i]->m_size, c.advance);
    }
    // A whole text breaks the same way.
    Objects::Text whole;
    whole.Initialize();
    whole.SetText("大<br>小", "メイリオ36", 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0, 0);
    ASSERT_EQ(whole.m_letters.size(), 2u);
    // The pitch is left as Initialize set it; the 36-point letter alone makes the step 45.
    EXPECT_EQ(whole.m_letters[1]->m_y, 45);
}

TEST_F(TextFixture, RemovingTheLastLetterRestoresPenAndWholeCharacters) {
    struct Case {
        const char* name;
        Tokens letters;
        std::string left;
    };
    const Case cases[] = {
        {"single byte", {"a", "b"}, "a"},
        {"double byte", {"a", "あ"}, "a"},
        // メ is 83 81: the byte before the last "A" has a lead byte's value.
        {"trail byte like a lead byte", {"メ", "A"}, "メ"},
        {"one letter", {"あ"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Objects::Text text;
        text.Initialize();
        Tokens all(c.letters.begin(), c.letters.end() - 1);
        AddLetters(text, all);
        // The pen before the last letter is the value that removing it must bring back exactly.
        const int penX = text.m_penX;
        AddLetters(text, {c.letters.back()});
        // For メ followed by "A" the bytes are 83 81 41. Judging by the byte before the end would
        // take 81 41 as one character and leave half of メ behind.
        text.RemoveLastLetter();
        EXPECT_EQ(text.m_text, c.left);
        EXPECT_EQ(text.m_penX, penX);
        EXPECT_EQ(text.m_letters.size(), all.size());
    }
    Objects::Text empty;
    // Removing from a text with no letters, and never initialized, must change nothing; an empty
    // text counts as all shown.
    empty.RemoveLastLetter();
    EXPECT_EQ(empty.m_penX, 0);
    EXPECT_EQ(empty.IsAllShown(), 1);
    EXPECT_EQ(empty.GetWidth(), 0);
    EXPECT_EQ(empty.GetHeight(), 0);
}

TEST_F(TextFixture, RubyReadingIsCentredAboveItsBase) {
    m_preference.messagespeed = 4;
    Objects::DecorativeText text;
    text.Initialize();
    // The position comes before SetText because the reading is placed there in screen coordinates,
    // with the text's own x and y already added in.
    text.m_x = 40.0f;
    text.m_y = 50.0f;
    // The colour on the stack, and not the white passed to SetText, ends up in the corners of the
    // base letters, as checked below.
    text.m_colorStack.push_back(0xFFFFFF00u);
    text.SetText("前<ruby value=\"かんじ\">漢字</ruby>後", "メイリオ22", 0xFFFFFFFFu, 1, 1, 0xFFFFFFFFu, 0,
                 0);
    // The base letters come hidden, revealed like added letters, in the current colour.
    ASSERT_EQ(text.m_letters.size(), 4u);
    ASSERT_EQ(text.m_rubies.size(), 1u);
    const Objects::Ruby& ruby = *text.m_rubies[0];
    EXPECT_EQ(ruby.m_placed, 1);
    EXPECT_EQ(ruby.m_startIndex, 1);
    // Closing the ruby hands its base letters over to the text, leaving just the reading and the
    // start index behind.
    EXPECT_TRUE(ruby.m_baseLetters.empty());
    ASSERT_EQ(ruby.m_readingText.m_letters.size(), 3u);
    const int startX = text.m_letters[1]->m_x;
    // Measured from the first base letter to the letter after the ruby, so it covers the pen
    // advance of both characters.
    const int baseWidth = text.m_letters[3]->m_x - startX;
    const int readingWidth = ruby.m_readingText.m_penX;
    // Half of the spare width goes to the left: a base of 52 and a reading of 30 shift it by 11.
    // By the same formula a reading wider than its base starts to the left of it.
    EXPECT_EQ(ruby.m_readingText.m_x, 40 + startX + (baseWidth - readingWidth) / 2);
    EXPECT_EQ(ruby.m_readingText.m_y, 50 - 10);
    // The reading is smaller than its base.
    EXPECT_LT(Objects::LetterHeight(*ruby.m_readingText.m_letters[0]),
              Objects::LetterHeight(*text.m_letters[1]));
    EXPECT_EQ(Alpha(*text.m_letters[1]), 0);
    EXPECT_EQ(text.m_letters[1]->m_pBoard->m_pVertex->m_colorTopLeft, 0xFFFFFF00u);

    // Must finish the readings as well as the base letters, hence the check of the last letter of
    // the reading.
    text.ShowAll();
    EXPECT_EQ(text.IsAllShown(), 1);
    EXPECT_EQ(Alpha(*ruby.m_readingText.m_letters[2]), 255);
}

TEST_F(TextFixture, BadTagsNeverAddLettersOrCrash) {
    struct Case {
        const char* name;
        std::string text;
        size_t letters;
        size_t rubies;
    };
    // A tag that never closes falls apart into its characters: "<ruby" gives 5, the space 1,
    // "value=" 6 and the quoted x 3, together 15. A ruby that never closes keeps its base letters
    // to itself, so the text has none while the ruby still counts.
    const Case cases[] = {
        {"ruby without value", "<ruby>あ</ruby>", 1, 0},
        {"closing without opening", "あ</ruby>い", 2, 0},
        {"unclosed ruby keeps its base back", "<ruby value=\"よ\">あい", 0, 1},
        {"unclosed tag is letters", "<ruby value=\"x\"", 15, 0},
        {"unknown tag is one letter", "<color>あ", 2, 0},
        {"cut double-byte character", std::string("あ\x82"), 2, 0},
        {"empty page", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Objects::DecorativeText text;
        text.Initialize();
        text.SetText(c.text, "メイリオ22", 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0, 0);
        EXPECT_EQ(text.m_letters.size(), c.letters);
        EXPECT_EQ(text.m_rubies.size(), c.rubies);
        // Also run with a ruby that was never placed and with no letters at all, which the update
        // and the clearing have to cope with.
        text.Update();
        text.Clear();
        EXPECT_TRUE(text.m_rubies.empty());
    }
}

TEST_F(TextFixture, PageDrawsRubyOverBaseInLetterColours) {
    m_preference.messagespeed = 4;
    Objects::DecorativeText text;
    text.Initialize();
    text.m_x = 20.0f;
    text.m_y = 60.0f;
    // White corners leave the glyph's own colours as they are, so the green fill and the red
    // outline can be looked for directly.
    text.m_colorStack.push_back(0xFFFFFFFFu);
    text.SetText("<ruby value=\"かん\">漢</ruby>字", "メイリオ22", 0xFFFFFFFFu, 1, 1, 0xFF00FF00u,
                 0xFF0000FFu, 0xFFFF0000u);
    // Without this the base letters would still be transparent and the frame would show no ink for
    // them.
    text.ShowAll();
    BeginFrame();
    text.Draw();
    const Platform::Image frame = EndFrame();
    // Ink of the reading above the base's top, within the base's columns; the base letter below.
    auto inkIn = [&](int left, int top, int right, int bottom) {
        // Counts pixels that are not black; right and bottom are excluded, so neighbouring areas
        // do not share a row.
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if ((frame.Pixel(x, y) & 0x00FFFFFFu) != 0) ++ink;
        return ink;
    };
    const int baseLeft = 20 + text.m_letters[0]->m_x;
    const int baseRight = baseLeft + Objects::LetterWidth(*text.m_letters[0]);
    // The text starts at y 60 and the reading 10 above it, so rows 50 to 59 belong to the reading
    // alone.
    EXPECT_GT(inkIn(baseLeft, 50, baseRight, 60), 10);
    EXPECT_GT(inkIn(baseLeft, 62, baseRight, 90), 60);
    // Stops two rows above the reading's top at 50: nothing may be drawn higher than that, across
    // the whole frame.
    EXPECT_EQ(inkIn(0, 0, 320, 48), 0);
    // The second letter is drawn in its fore colour (green) with a red outline.
    bool green = false;
    bool red = false;
    const int secondLeft = 20 + text.m_letters[1]->m_x;
    for (int y = 60; y < 95; ++y)
        for (int x = secondLeft; x < secondLeft + 30; ++x) {
            const uint32_t p = frame.Pixel(x, y);
            // The tolerance allows for glyph edges that are blended and not quite pure green.
            if (TestSupport::RgbNear(p, 0xFF00FF00u, 40)) green = true;
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Outline pixels may be dim after blending, so a low red is accepted as long as it
            // leads both green and blue, which keeps out the fill and the blue shadow.
            if (r >= 0x18 && r > g + 8 && r > b + 8) red = true;
        }
    EXPECT_TRUE(green);
    EXPECT_TRUE(red);
}

}  // namespace
