/*
 * Feeds key, editing and text events to the translator and compares the window messages it
 * returns. Input text is UTF-8, while the messages and the state hold CP932. A message says only
 * what changed; the text of a composition or a result is read from State(). OnKeyDown supplies the
 * scan code for later characters, and FinishBatch must follow a batch of events, since only then
 * is an emptied composition known to be cancelled and not committed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/TextMessages.h"

namespace {

using Platform::RawMessage;
namespace Wm = Platform::WindowMessage;

// The flags of an update to a running composition. ResultString is not among those named here, as
// a commit is announced by a message of its own.
constexpr intptr_t kComposition = Wm::CompositionString | Wm::CompositionAttributes | Wm::CompositionCursor;

// The low word of lParam is the repeat count, 1, and the scan code starts at bit 16: for 0x1E the
// value is 0x1E0001.
RawMessage Char(unsigned char c, int scan) {
    return {Wm::Char, c, static_cast<intptr_t>(1 | (scan << 16))};
}

// Typed ASCII arrives as characters; kana typed without an input method (xdotool type, a kana
// keyboard layout) arrive as a composition committed at once, the way the text entry takes Japanese.
TEST(TextMessages, TypedAsciiBecomesCharactersAndOtherTypedTextACommittedComposition) {
    Platform::TextMessageTranslator translator;
    // This key gives no character itself, but its scan code is kept: both the "a" and the later
    // "b" carry 0x1E without another key press.
    translator.OnKeyDown(0, 0x1E);
    const RawMessage start{Wm::ImeStartComposition, 0, 0};
    const RawMessage shown{Wm::ImeComposition, 0, kComposition};
    const RawMessage committed{Wm::ImeComposition, 0, Wm::ResultString};
    const RawMessage end{Wm::ImeEndComposition, 0, 0};
    // "aかな" (かな is 82 A9 82 C8), then "b".
    const std::vector<RawMessage> expected = {Char('a', 0x1E), start, shown, committed, end};
    EXPECT_EQ(translator.OnTextInput("a\xE3\x81\x8B\xE3\x81\xAA"), expected);
    // The result holds the committed kana alone; the "a" before them went out as a character
    // message.
    EXPECT_EQ(translator.State().result, "\x82\xA9\x82\xC8");
    EXPECT_FALSE(translator.State().composing);
    // A trail byte in ASCII's range (ソ is 83 5C) stays with its character; text after it is typed.
    const std::vector<RawMessage> mixed = {start, shown, committed, end, Char('b', 0x1E)};
    EXPECT_EQ(translator.OnTextInput("\xE3\x82\xBD"
                                     "b"),
              mixed);
    // Each commit replaces the previous result, so the earlier kana are gone.
    EXPECT_EQ(translator.State().result, "\x83\x5C");
}

TEST(TextMessages, CharactersWithoutACp932FormAreLeftOutNotTurnedIntoQuestionMarks) {
    struct Case {
        const char* name;
        const char* utf8;
        std::string cp932;
    };
    const Case cases[] = {
        {"an emoji between letters",
         "a\xF0\x9F\x98\x80"
         "b",
         "ab"},
        {"an accented letter", "\xC3\xA9t\xC3\xA9", "t"},
        {"a question mark typed", "?", "?"},
        {"kana", "\xE3\x81\x82", "\x82\xA0"},
    };
    for (const Case& c : cases) {
        // A fresh translator per case, since the state and the last scan code outlive a call.
        Platform::TextMessageTranslator translator;
        std::string typed;
        // All messages are already made when the loop starts, so State() shows the last result.
        // That is enough here because no case commits more than one run of text.
        for (const RawMessage& message : translator.OnTextInput(c.utf8)) {
            if (message.message == Wm::Char) typed += static_cast<char>(message.wParam);
            if (message.message == Wm::ImeComposition && message.lParam == Wm::ResultString)
                typed += translator.State().result;
        }
        EXPECT_EQ(typed, c.cp932) << c.name;

        // Composed and committed the same way.
        Platform::TextMessageTranslator composing;
        // Inside a composition ASCII is treated like the rest: "ab" appears in the composition and
        // then in the result, not as character messages.
        composing.OnTextEditing(c.utf8, 0, 1);
        EXPECT_EQ(composing.State().composition, c.cp932) << c.name;
        composing.OnTextInput(c.utf8);
        EXPECT_EQ(composing.State().result, c.cp932) << c.name;
    }
}

TEST(TextMessages, TextWithoutAKeyStillCarriesAScanCode) {
    Platform::TextMessageTranslator translator;
    const std::vector<RawMessage> messages = translator.OnTextInput("x");
    ASSERT_EQ(messages.size(), 1u);
    // No key came before the text, so the translator has to supply a scan code of its own.
    EXPECT_NE((messages[0].lParam >> 16) & 0xFF, 0);
}

TEST(TextMessages, ControlKeysTypeTheirCharacters) {
    Platform::TextMessageTranslator translator;
    // The first argument is the character the key itself types, here 8 for backspace. With 0 there
    // is none, and no message follows.
    EXPECT_EQ(translator.OnKeyDown(8, 0x0E), (std::vector<RawMessage>{Char(8, 0x0E)}));
    EXPECT_TRUE(translator.OnKeyDown(0, 0x04).empty());
}

TEST(TextMessages, ACompositionStartsUpdatesAndCommits) {
    Platform::TextMessageTranslator translator;
    // "かな" with the caret after one character and the second character selected.
    EXPECT_EQ(
        translator.OnTextEditing("\xE3\x81\x8B\xE3\x81\xAA", 1, 1),
        (std::vector<RawMessage>{{Wm::ImeStartComposition, 0, 0}, {Wm::ImeComposition, 0, kComposition}}));
    // A reference, not a copy: the checks after the commit see the changed state through it.
    const Platform::TextComposition& state = translator.State();
    EXPECT_TRUE(state.composing);
    EXPECT_EQ(state.composition, "かな");
    // The caret is counted in CP932 bytes: one kana of two bytes puts it at 2.
    EXPECT_EQ(state.cursor, 2);
    // One attribute per byte, not per character. The selection starts at character 1 and is one
    // long, so bytes 2 and 3 are marked.
    EXPECT_EQ(state.attributes, (std::vector<uint8_t>{0, 0, 1, 1}));

    // Keys pressed while composing belong to the input method.
    EXPECT_TRUE(translator.OnKeyDown(8, 0x0E).empty());

    // "仮名" committed: the composition shows it once more, then the result ends the composition.
    EXPECT_EQ(translator.OnTextInput("\xE4\xBB\xAE\xE5\x90\x8D"),
              (std::vector<RawMessage>{{Wm::ImeComposition, 0, kComposition},
                                       {Wm::ImeComposition, 0, Wm::ResultString},
                                       {Wm::ImeEndComposition, 0, 0}}));
    EXPECT_FALSE(state.composing);
    EXPECT_EQ(state.result, "仮名");
    EXPECT_TRUE(state.composition.empty());
    EXPECT_TRUE(translator.FinishBatch().empty());
}

TEST(TextMessages, AnEmptiedCompositionCommittedInTheSameBatchIsACommit) {
    Platform::TextMessageTranslator translator;
    translator.OnTextEditing("\xE3\x81\x82", 1, 0);
    // Emptied text alone sends nothing, because a commit may still follow in the same batch.
    EXPECT_TRUE(translator.OnTextEditing("", 0, 0).empty());
    const std::vector<RawMessage> commit = translator.OnTextInput("\xE3\x81\x82");
    // Shown, result and end. A fourth message would be a new start, meaning that the emptied
    // composition had been closed too early.
    ASSERT_EQ(commit.size(), 3u);
    EXPECT_EQ(commit.back().message, Wm::ImeEndComposition);
    EXPECT_TRUE(translator.FinishBatch().empty());
    EXPECT_EQ(translator.State().result, "あ");
}

TEST(TextMessages, AnEmptiedCompositionWithoutCommitIsCancelledAtTheEndOfTheBatch) {
    Platform::TextMessageTranslator translator;
    translator.OnTextEditing("\xE3\x81\x82", 1, 0);
    translator.OnTextEditing("", 0, 0);
    // With no commit in the batch, the composition is cleared by an update with lParam 0 and then
    // ended.
    EXPECT_EQ(translator.FinishBatch(),
              (std::vector<RawMessage>{{Wm::ImeComposition, 0, 0}, {Wm::ImeEndComposition, 0, 0}}));
    EXPECT_FALSE(translator.State().composing);
    // The cancellation is reported once; a further batch without events adds nothing.
    EXPECT_TRUE(translator.FinishBatch().empty());
    // Typing afterwards gives characters again.
    EXPECT_EQ(translator.OnTextInput("b").size(), 1u);
}

TEST(TextMessages, CancelForgetsTheComposition) {
    Platform::TextMessageTranslator translator;
    translator.OnTextEditing("\xE3\x81\x82", 1, 1);
    translator.Cancel();
    EXPECT_FALSE(translator.State().composing);
    EXPECT_TRUE(translator.State().composition.empty());
    // The text comes as a plain character, so no composition is open any more. No key was pressed,
    // hence the fallback scan code 1.
    EXPECT_EQ(translator.OnTextInput("c"), (std::vector<RawMessage>{Char('c', 1)}));
}

}  // namespace
