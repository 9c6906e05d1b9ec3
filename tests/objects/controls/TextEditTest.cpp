// The name-entry field: text typed and composed through real SDL text events, the length limit,
// backspace over double-byte characters, the caret, and the composition drawn beside it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/MainFrame.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/controls/TextEdit.h"
#include "engine/platform/Clock.h"
#include "engine/platform/TextMessages.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/ResourceTree.h"
#include "tests/support/TextEvents.h"

namespace {

using TestSupport::kBlue;

// A field of 140x30 at (10, 40) with a plain blue picture, white letters and a red caret, so that
// the colour of a pixel tells which layer drew it. Text goes in through m_events to m_frame, where
// the field is registered as a listener.
class TextEditing : public TestSupport::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        Setting::TextEditSetting& edit = m_settings.TextEdit;
        edit.Font.Name = "ＭＳ ゴシック";
        edit.Font.Size = 20;
        edit.Font.ForeColor = 0xFFFFFFFFu;
        // With shadow and line off the letters are plain white, which the frame test counts pixel
        // by pixel.
        edit.Font.WithShadow = 0;
        edit.Font.WithLine = 0;
        edit.TextureFile = "UI\\field.png";
        edit.BaseSize.Width = 140;
        edit.BaseSize.Height = 30;
        edit.CaretColor = 0xFFFF0000u;
        m_tree = std::make_unique<TestSupport::ResourceTree>(0);
        // The picture has to be in the finished tree before Initialize makes the base board from
        // it. If the board is missing, the assertion at the end of SetUp keeps the test body from
        // running.
        m_tree->Put("Texture\\UI\\field.png",
                    TestSupport::MakeImage(140, 30, [](int, int) { return kBlue; }).EncodePng());
        m_tree->Finish();
        m_events = std::make_unique<TestSupport::TextEvents>(m_window.Id(), m_frame);
        m_edit = std::make_unique<Controls::TextEdit>();
        m_edit->m_x = 10;
        m_edit->m_y = 40;
        m_edit->Initialize();
        ASSERT_NE(m_edit->m_pBaseBoard, nullptr);
    }
    void TearDown() override {
        // The field goes first, while the frame it listens to, the resource tree and the drawing
        // objects of the base fixture still exist.
        m_edit.reset();
        m_events.reset();
        m_tree.reset();
        DrawingFixture::TearDown();
    }

    void Type(const std::string& text) {
        m_events->Type(text);
        m_events->Flush();
    }
    // A composition shown, then committed as `result`.
    void Compose(const std::string& reading, const std::string& result) {
        m_events->Compose(reading, 0, 0);
        m_events->Flush();
        // The reading is replaced by the converted result, which is still only a composition; the
        // text event sent by Type is what commits it.
        m_events->Compose(result, 0, 0);
        m_events->Flush();
        Type(result);
    }
    void Backspace() {
        m_events->Backspace();
        m_events->Flush();
    }

    // Time moves only through Advance, so the blinking of the caret does not depend on how fast
    // the test runs.
    Platform::ManualClock m_clock{1000};
    Setting::SettingManager m_settings;
    std::unique_ptr<TestSupport::ResourceTree> m_tree;
    CMainFrame m_frame;
    std::unique_ptr<TestSupport::TextEvents> m_events;
    std::unique_ptr<Controls::TextEdit> m_edit;
};

TEST_F(TextEditing, TypedCharactersAreCleanedAndLimitedToFiveCharacters) {
    struct Case {
        const char* name;
        std::vector<std::string> typed;
        std::string text;
    };
    // A slash and each angle bracket turn into the double-byte dot, while a space is dropped
    // without a replacement. The limit holds across several events as well as within one:
    // "abcdefgh" keeps its first five characters.
    const Case cases[] = {
        {"slash", {"a", "/", "b"}, "a・b"},      {"tag brackets", {"<", "x>"}, "・x・"},
        {"space refused", {"a b"}, "ab"},        {"sixth character dropped", {"abcde", "f"}, "abcde"},
        {"in one piece", {"abcdefgh"}, "abcde"},
    };
    for (const Case& c : cases) {
        // The cases share one field, and the limit counts what is already in it, so each case has
        // to start empty.
        m_edit->m_text.Clear();
        for (const std::string& text : c.typed) Type(text);
        EXPECT_EQ(m_edit->GetText(), c.text) << c.name;
    }
}

TEST_F(TextEditing, KanaAndKanjiArriveThroughTheComposition) {
    Compose("ふぇんな", "フェンナ");
    EXPECT_EQ(m_edit->GetText(), "フェンナ");
    Compose("じ", "字");
    EXPECT_EQ(m_edit->GetText(), "フェンナ字");
    // フェンナ is four characters and 字 the fifth, so the field is full. It already holds ten bytes in
    // Shift-JIS, which shows that the limit counts characters and not bytes. The refused commit
    // must still end the composition.
    Compose("あ", "亜");  // a sixth character
    EXPECT_EQ(m_edit->GetText(), "フェンナ字");
    EXPECT_EQ(m_edit->m_ime.m_composing, 0);
}

// Without an input method the window system types kana as plain characters (xdotool type, a kana
// keyboard layout): they arrive in the name as composed text would.
TEST_F(TextEditing, KanaTypedWithoutAnInputMethodArriveToo) {
    struct Case {
        const char* name;
        std::vector<std::string> typed;
        std::string text;
    };
    // ソ is 83 5C in Shift-JIS and 5C alone is a backslash, so its second byte must not be treated
    // as a character of its own. Half-width kana are the opposite case: one byte each, above the
    // ASCII range, yet not the first half of a pair.
    const Case cases[] = {
        {"kana one by one", {"か", "な", "で"}, "かなで"},
        {"kana at once", {"かなで"}, "かなで"},
        {"letters and kana", {"aかb"}, "aかb"},
        {"a trail byte like a backslash", {"ソ"}, "ソ"},
        {"half-width kana", {"ｶﾅ"}, "ｶﾅ"},
        {"a sixth character dropped", {"abcde", "か"}, "abcde"},
    };
    for (const Case& c : cases) {
        m_edit->m_text.Clear();
        for (const std::string& text : c.typed) Type(text);
        EXPECT_EQ(m_edit->GetText(), c.text) << c.name;
        // Plain characters must not leave the field in the composing state, because it ignores
        // typed characters while that flag is set.
        EXPECT_EQ(m_edit->m_ime.m_composing, 0) << c.name;
    }
}

TEST_F(TextEditing, ACommittedPieceIsCutAfterTheFifthCharacterAndAFullWidthAtBecomesADot) {
    Type("abc");
    // Three characters are there already, so two of the three committed ones fit: the piece is
    // shortened to あい, not refused as a whole.
    Compose("あいう", "あいう");
    EXPECT_EQ(m_edit->GetText(), "abcあい");
    m_edit->m_text.Clear();
    Compose("あっと", "＠字");
    EXPECT_EQ(m_edit->GetText(), "・字");
}

TEST_F(TextEditing, ACancelledCompositionIsNeverAppended) {
    Type("ab");
    // A finished commit comes before the cancelled one, so the test also notices if the end of the
    // second composition appended 蚊 again.
    Compose("か", "蚊");
    m_events->Compose("き", 0, 1);
    m_events->Flush();
    EXPECT_EQ(m_edit->m_ime.m_composing, 1);
    m_events->Compose("", 0, 0);  // emptied without a commit: the player cancelled
    m_events->Flush();
    EXPECT_EQ(m_edit->m_ime.m_composing, 0);
    EXPECT_EQ(m_edit->GetText(), "ab蚊");
    // The last composition is still what the controller drew last.
    EXPECT_EQ(m_edit->m_ime.m_compositionText, "き");
}

TEST_F(TextEditing, BackspaceRemovesExactlyTheLastCharacter) {
    Compose("じ", "字");
    Type("a");
    ASSERT_EQ(m_edit->GetText(), "字a");  // 8E 9A 61: the trail byte 9A looks like a lead byte
    // Judged from the end alone, 9A 61 could pass for one double-byte character; removing both
    // bytes would leave a lone 8E. Only the 61 may go.
    Backspace();
    EXPECT_EQ(m_edit->GetText(), "字");
    Backspace();
    EXPECT_EQ(m_edit->GetText(), "");
    Backspace();
    EXPECT_EQ(m_edit->GetText(), "");
    // In Shift-JIS the text is 83 5C 95 5C. One backspace has to take 95 5C together and leave 83
    // 5C whole.
    Compose("そひょう", "ソ表");  // both end in the trail byte 0x5C
    Backspace();
    EXPECT_EQ(m_edit->GetText(), "ソ");
}

TEST_F(TextEditing, CharactersWhileComposingWithoutAScanCodeOrWhileInactiveAreIgnored) {
    m_events->Compose("か", 0, 1);
    m_events->Flush();
    // The message is handed over directly so that the scan code can be chosen. The last argument
    // has the layout of a Windows character message: the repeat count in the low word, here 1, and
    // the scan code from bit 16 up, here 30.
    m_edit->OnMessage(&m_frame, Platform::WindowMessage::Char, 'x', 1 | (30 << 16));
    EXPECT_EQ(m_edit->GetText(), "");
    // The composition has to end here, or the next message would be ignored for composing and not
    // for its missing scan code.
    m_events->Compose("", 0, 0);
    m_events->Flush();

    m_edit->OnMessage(&m_frame, Platform::WindowMessage::Char, 'x', 1);  // no scan code
    EXPECT_EQ(m_edit->GetText(), "");
    m_edit->OnMessage(&m_frame, Platform::WindowMessage::Char, 'x', 1 | (30 << 16));
    EXPECT_EQ(m_edit->GetText(), "x");

    m_edit->m_active = 0;
    // While inactive the field takes neither typed characters nor a committed composition.
    Type("y");
    Compose("か", "蚊");
    EXPECT_EQ(m_edit->GetText(), "x");
    m_edit->OnLeftButtonDown({12, 45});  // a click makes it active again
    EXPECT_EQ(m_edit->m_active, 1);
    Type("y");
    EXPECT_EQ(m_edit->GetText(), "xy");
}

TEST_F(TextEditing, TheCaretBlinksBy501MillisecondsOfTheClock) {
    ASSERT_NE(m_edit->m_pCaretBoard, nullptr);
    // A reference into the caret's vertex, so each check below reads the value left by the latest
    // Update.
    const uint8_t& alpha = m_edit->m_pCaretBoard->m_pVertex->m_alpha;
    EXPECT_EQ(alpha, 255);
    // The clock starts at 1000. At 1500 the caret is still shown, at 1501 it goes out, and it
    // returns 501 milliseconds after that change, at 2002.
    m_clock.Advance(500);
    m_edit->Update();
    EXPECT_EQ(alpha, 255);
    m_clock.Advance(1);
    m_edit->Update();
    EXPECT_EQ(alpha, 0);
    m_clock.Advance(501);
    m_edit->Update();
    EXPECT_EQ(alpha, 255);
}

TEST_F(TextEditing, TheFrameShowsTheFieldTheTextTheCaretAndTheComposition) {
    Type("ab");
    m_edit->Update();
    BeginFrame();
    m_edit->Draw();
    Platform::Image frame = EndFrame();
    // The field's left edge, plus the pen position after the last letter, plus 6 gives a column
    // that lies in the caret.
    const int caretX = 10 + m_edit->m_text.m_penX + 6;
    EXPECT_EQ(frame.Pixel(caretX, 45), TestSupport::kRed);
    EXPECT_EQ(frame.Pixel(145, 60), kBlue);  // the field beyond the text
    // Only exact white is counted, and the limit is low, so the check does not depend on the
    // precise shape or the softened edges of the letters.
    int white = 0;
    for (int y = 40; y < 70; ++y)
        for (int x = 12; x < caretX; ++x) white += frame.Pixel(x, y) == TestSupport::kWhite ? 1 : 0;
    EXPECT_GT(white, 10) << "the letters";

    // While composing, the composition lies right of the text; the field shows through around it.
    m_events->Compose("かな", 0, 2);
    m_events->Flush();
    BeginFrame();
    m_edit->Draw();
    frame = EndFrame();
    int drawn = 0;
    int field = 0;
    for (int y = 40; y < 70; ++y)
        for (int x = caretX; x < 150; ++x) {
            const uint32_t pixel = frame.Pixel(x, y);
            // Whatever is neither the blue field nor the red caret must come from the composition.
            // If its empty parts were drawn opaque, almost no blue would be left and the second
            // count would fail.
            drawn += pixel != kBlue && pixel != TestSupport::kRed ? 1 : 0;
            field += pixel == kBlue ? 1 : 0;
        }
    EXPECT_GT(drawn, 10) << "the composition's letters and underline";
    EXPECT_GT(field, 100) << "the transparent rest of the composition";

    m_events->Compose("", 0, 0);
    m_events->Flush();
    BeginFrame();
    m_edit->Draw();
    frame = EndFrame();
    int after = 0;
    for (int y = 40; y < 70; ++y)
        for (int x = caretX + 2; x < 150; ++x) after += frame.Pixel(x, y) != kBlue ? 1 : 0;
    EXPECT_EQ(after, 0);

    m_edit->m_active = 0;  // inactive: only the text
    BeginFrame();
    m_edit->Draw();
    frame = EndFrame();
    // This point was blue in the first frame. Black means that the field's picture is no longer
    // drawn when inactive.
    EXPECT_EQ(frame.Pixel(145, 60), TestSupport::kBlack);
}

TEST_F(TextEditing, FinalizeStopsListeningAndGivesTheBoardsBack) {
    const size_t boards = m_manager->Boards().size();
    m_edit->Finalize();
    // The three boards the field held are gone from the manager, counted against the number before
    // the call, so boards made by the fixture do not matter.
    EXPECT_EQ(m_manager->Boards().size(), boards - 3);
    EXPECT_TRUE(m_frame.m_messageListeners.empty());
    Type("a");
    EXPECT_EQ(m_edit->GetText(), "");
    m_edit->Finalize();  // a second time does nothing
}

}  // namespace
