// The message window: shows and hides by slide or fade, gates its buttons by the conductor's state,
// records finished pages, follows the voice, keeps the glossary regions and draws a full page.
#include <gtest/gtest.h>

#include "engine/core/variable/PlayData.h"
#include "engine/objects/Character.h"
#include "engine/objects/HistoryTextBox.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/TextBox.h"
#include "engine/objects/controls/Accessory.h"
#include "tests/objects/TextBoxFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Objects::TextBox;

// Each test starts with a hidden "dialogue" box that slides, and with a conductor in display mode
// 0 and state 1.
class TextBoxTest : public ObjectsTest::TextBoxFixture {
protected:
    void SetUp() override {
        TextBoxFixture::SetUp();
        SetupBox(m_box, "dialogue", &m_conductor);
    }
    // Adds letters in the face that Setup gave the message text, white with a blue shadow and a
    // red outline. Each string is one letter, whatever its number of bytes.
    void AddLetters(const std::vector<std::string>& letters) {
        for (const std::string& letter : letters)
            m_box.m_messageText.AddLetter(letter, m_box.m_messageText.m_faceSpec, 0xFFFFFFFFu, 1, 1,
                                          0xFFFFFFFFu, 0xFF0000FFu, 0xFFFF0000u);
    }
    // The result of FindButton is used unchecked, so the name must be that of a button in the
    // layout; for a board such as "window" it is null.
    int Enabled(const char* name) { return m_box.FindButton(name)->m_enabled; }

    TextBox m_box;
};

TEST_F(TextBoxTest, SetupAppliesTheEntryAndLeavesTheBoxHidden) {
    EXPECT_EQ(m_box.m_transitionState, TextBox::kHidden);
    EXPECT_EQ(m_box.m_transitionKind, TextBox::kSlide);
    // A hidden sliding box waits 250 pixels below its place, where the slide-in curve begins.
    EXPECT_EQ(m_box.m_y, 250.0f);
    EXPECT_EQ(m_box.m_visible, 0);
    EXPECT_EQ(m_box.m_messageText.m_faceSpec, "メイリオ22");
    EXPECT_EQ(m_box.m_nameFontSpec, "メイリオ20");
    EXPECT_EQ(m_box.m_messageText.m_x, 140.0f);
    EXPECT_EQ(m_box.m_messageText.CurrentColor(), 0xFFFFFFFFu);
    EXPECT_EQ(m_box.m_nameText.m_shadowColor, 0xFF0000FFu);  // from Font, not NameFont
    EXPECT_EQ(m_box.m_mainLayout.FindPart("mode_skip")->m_visible, 0);
    EXPECT_EQ(m_box.m_mainLayout.FindPart("mode_auto")->m_visible, 0);
    EXPECT_EQ(m_box.FindButton("tbD_SAVE")->m_decideEffect, "拡大");
    EXPECT_EQ(Enabled("tbD_CONFIG"), 0);
    EXPECT_EQ(m_box.FindButton("window"), nullptr);

    TestSupport::LogCapture log;
    m_settings.System.DebugWindow = 1;
    TextBox stray;
    SetupBox(stray, "nobox", &m_conductor);
    // No entry has this name, so Setup stops with one log line. The box then counts as kShown
    // while it is invisible: the transition state alone does not tell whether a box can be seen.
    EXPECT_EQ(stray.m_transitionState, TextBox::kShown);
    EXPECT_EQ(stray.m_visible, 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "nobox textbox initialize error(tb_main)");
}

TEST_F(TextBoxTest, SlideInRunsItsCurveAndShowsTheMessageOnlyWhenShown) {
    m_preference.messagespeed = 4;
    AddLetters({"あ", "い"});
    m_box.SetTransitionState(TextBox::kShowing);
    EXPECT_EQ(m_box.m_visible, 1);
    // The offset falls as a square: 250 * ((15 - i) / 15)^2, cut to a whole number. For i = 1 that
    // is 250 * 196 / 225 = 217, for i = 15 it is 0. The first update therefore leaves the box at
    // 250, and the sixteenth brings it to rest.
    const std::vector<int> expected = {250, 217, 187, 160, 134, 111, 90, 71, 54, 40, 27, 17, 10, 4, 1, 0};
    std::vector<int> ys;
    for (size_t i = 0; i < expected.size(); ++i) {
        // Checked before each update, as the sixteenth one turns the box to kShown and enables its
        // buttons.
        EXPECT_EQ(m_box.m_messageText.m_revealedCount, 0) << i;
        EXPECT_EQ(Enabled("tbD_CONFIG"), 0) << i;
        m_box.Update();
        ys.push_back(static_cast<int>(m_box.m_y));
    }
    EXPECT_EQ(ys, expected);
    EXPECT_EQ(m_box.m_transitionState, TextBox::kShown);
    EXPECT_EQ(Enabled("tbD_CONFIG"), 1);
    EXPECT_EQ(m_box.m_held, 0);
    // At speed 4 one update reveals both letters, but not before the update after the slide has
    // ended.
    m_box.Update();
    EXPECT_EQ(m_box.m_messageText.m_revealedCount, 2);

    m_box.SetTransitionState(TextBox::kHiding);
    // The buttons go off with the state change itself, before any update, so a box on its way out
    // takes no click.
    EXPECT_EQ(Enabled("tbD_CONFIG"), 0);
    ys.clear();
    for (size_t i = 0; i < expected.size(); ++i) {
        m_box.Update();
        ys.push_back(static_cast<int>(m_box.m_y));
    }
    // Hiding runs the same curve backwards, 0, 1, 4 and on to 250, again in sixteen updates.
    EXPECT_EQ(ys, std::vector<int>(expected.rbegin(), expected.rend()));
    EXPECT_EQ(m_box.m_transitionState, TextBox::kHidden);
}

TEST_F(TextBoxTest, FadeReachesItsEndOnTheSixteenthUpdate) {
    m_box.m_transitionKind = TextBox::kFade;
    // Setup hid the box as a slide. Hiding it again after the change of kind puts the alpha at 0,
    // where the fade-in has to start.
    m_box.HideNow();
    EXPECT_EQ(m_box.m_alpha, 0);
    m_box.SetTransitionState(TextBox::kShowing);
    for (int i = 0; i < 15; ++i) m_box.Update();
    // Fifteen updates give 15 * 16 = 240. One more step would make 256, so the last one stops at
    // 255.
    EXPECT_EQ(m_box.m_alpha, 240);
    EXPECT_EQ(m_box.m_transitionState, TextBox::kShowing);
    m_box.Update();
    EXPECT_EQ(m_box.m_alpha, 255);
    EXPECT_EQ(m_box.m_transitionState, TextBox::kShown);
    m_box.SetTransitionState(TextBox::kHiding);
    for (int i = 0; i < 15; ++i) m_box.Update();
    // On the way out fifteen steps leave 255 - 240 = 15, so the box is still hiding; the sixteenth
    // would pass below zero and ends at 0.
    EXPECT_EQ(m_box.m_transitionState, TextBox::kHiding);
    m_box.Update();
    EXPECT_EQ(m_box.m_alpha, 0);
    EXPECT_EQ(m_box.m_transitionState, TextBox::kHidden);
}

TEST_F(TextBoxTest, SkipModesShowAndHideAtOnceExceptInTheChoice) {
    struct Case {
        int mode;
        int state;
        bool immediate;
    };
    // Modes 2 and 3 skip the transition unless the conductor is in state 4; modes 0, 1 and 4 run
    // it in the states tried here.
    const Case cases[] = {{0, 1, false}, {1, 1, false}, {2, 1, true}, {3, 5, true},
                          {2, 4, false}, {3, 4, false}, {4, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " state " << c.state);
        m_conductor.displayMode = c.mode;
        m_conductor.stateId = c.state;
        // HideNow and ShowNow set the starting point for each half, so no case depends on where
        // the one before it stopped.
        m_box.HideNow();
        m_box.SetTransitionState(TextBox::kShowing);
        EXPECT_EQ(m_box.m_transitionState, c.immediate ? TextBox::kShown : TextBox::kShowing);
        m_box.ShowNow();
        m_box.SetTransitionState(TextBox::kHiding);
        EXPECT_EQ(m_box.m_transitionState, c.immediate ? TextBox::kHidden : TextBox::kHiding);
    }
    // Without a conductor: the normal mode.
    TextBox alone;
    SetupBox(alone, "dialogue", nullptr);
    alone.SetTransitionState(TextBox::kShowing);
    EXPECT_EQ(alone.m_transitionState, TextBox::kShowing);
}

TEST_F(TextBoxTest, SaveAndLoadButtonsFollowTheConductorsState) {
    m_box.ShowNow();
    for (int state = 0; state <= 9; ++state) {
        m_conductor.stateId = state;
        // The buttons take up a new conductor state during Update, not at the moment it changes.
        m_box.Update();
        // Saving and loading are open in states 4, 5 and 9 alone. The config button stays on
        // through all ten states, so the gate touches just these four names.
        const int expected = state == 4 || state == 5 || state == 9 ? 1 : 0;
        for (const char* name : {"tbD_SAVE", "tbU_QSAVE", "tbD_LOAD", "tbU_QLOAD"})
            EXPECT_EQ(Enabled(name), expected) << name << " in state " << state;
        EXPECT_EQ(Enabled("tbD_CONFIG"), 1);
    }
}

TEST_F(TextBoxTest, JumpButtonFollowsTheJumpLockThenThePreference) {
    // The object is never handed to the box, yet its jumpLock decides the first case, so it has to
    // exist for as long as the box is asked.
    Variable::PlayData play;
    struct Case {
        int lock;
        int jumpmode;
        int enabled;
        int expected;
    };
    // The jump button needs all three: a lock other than 1, the preference on, and the box's
    // buttons enabled. A lock of 2 does not close it, as the last case shows.
    const Case cases[] = {{1, 1, 1, 0}, {0, 1, 1, 1}, {0, 0, 1, 0}, {0, 1, 0, 0}, {2, 1, 1, 1}};
    for (const Case& c : cases) {
        play.jumpLock = c.lock;
        m_preference.jumpmode = c.jumpmode;
        // Lock and preference are set first because this call is where they are looked at.
        m_box.SetButtonsEnabled(c.enabled);
        EXPECT_EQ(Enabled("tbU_JUMP"), c.expected) << c.lock << c.jumpmode << c.enabled;
        EXPECT_EQ(Enabled("tbU_SKIP"), c.enabled);
    }
}

TEST_F(TextBoxTest, FinishedPagesGoToTheBacklogUnderTheirSpeaker) {
    struct Case {
        const char* box;
        int playerName;
        const char* voice;
        const char* speaker;
    };
    // A dialogue page is stored under the full name, "%1" included, or under "%name%" when the
    // player's name was speaking. The other two boxes store "__monologue__" and drop the voice,
    // though a voice and a speaker are set on them as well. "mobilephone" has no settings entry,
    // so the box's name is enough for this choice.
    const Case cases[] = {
        {"dialogue", 0, "v001", "名前%1"},
        {"dialogue", 1, "v001", "%name%"},
        {"monologue", 0, "", "__monologue__"},
        {"mobilephone", 1, "", "__monologue__"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        TextBox box;
        SetupBox(box, c.box, &m_conductor);
        box.m_scriptFile = "s01";
        box.m_speakerLine = 12;
        box.m_voiceName = "v001";
        box.SetSpeakerName("名前%1");
        box.m_playerNameSpeaker = c.playerName;
        // The line break stays in the stored text as "<br>", so the backlog can set the page again
        // with the same lines.
        box.m_messageText.SetText("本文<br>二行目", box.m_messageText.m_faceSpec, 0xFFFFFFFFu, 1, 1,
                                  0xFFFFFFFFu, 0, 0);
        // The records are emptied for each case but the snapshots are not: four pages must have
        // added up to four snapshots at the end.
        m_conductor.records.clear();
        EXPECT_EQ(box.AddToHistory(), 1);
        ASSERT_EQ(m_conductor.records.size(), 1u);
        const auto& record = m_conductor.records[0];
        EXPECT_EQ(record.text, "本文<br>二行目");
        EXPECT_EQ(record.voice, c.voice);
        EXPECT_EQ(record.speaker, c.speaker);
        EXPECT_EQ(record.scriptFile, "s01");
        EXPECT_EQ(record.speakerLine, 12);
        // The player name mark counts for one page. It is cleared even where it had no effect, and
        // also below, where no conductor takes the record.
        EXPECT_EQ(box.m_playerNameSpeaker, 0);
    }
    EXPECT_EQ(m_conductor.snapshots, 4);
    TextBox alone;
    SetupBox(alone, "dialogue", nullptr);
    alone.m_playerNameSpeaker = 1;
    EXPECT_EQ(alone.AddToHistory(), 0);
    EXPECT_EQ(alone.m_playerNameSpeaker, 0);
}

TEST_F(TextBoxTest, SpeakerNameShowsThePartBeforeThePercent) {
    struct Case {
        const char* name;
        const char* shown;
    };
    // A percent sign at the very start does not cut the name, or "%name%" would show nothing. The
    // last name is made of characters whose second byte in code page 932 is 0x5C, the backslash,
    // and must come through whole.
    for (const Case& c : {Case{"名前%1", "名前"}, Case{"%name%", "%name%"}, Case{"ソ表", "ソ表"}}) {
        // Names add up on a page, so the old one has to be cleared before the next is measured.
        m_box.ClearPage();
        m_box.SetSpeakerName(c.name);
        EXPECT_EQ(m_box.GetSpeakerName(), c.name);
        EXPECT_EQ(m_box.m_nameText.m_text, c.shown);
    }
    // Two names on one page are both shown.
    m_box.ClearPage();
    m_box.SetSpeakerName("A");
    m_box.SetSpeakerName("B");
    EXPECT_EQ(m_box.m_nameText.m_letters.size(), 2u);
    // Centred names lie half their width left of the name position.
    m_settings.TextBox.TextBox[0].IsNameCentering = 1;
    // The setting was changed after Setup and still takes effect, so the box looks it up when the
    // name is set.
    m_box.ClearPage();
    m_box.SetSpeakerName("AB");
    const int width = m_box.m_nameText.GetWidth();
    // The half is a whole-number division: a name 41 pixels wide starts at -20.
    EXPECT_EQ(m_box.m_nameText.m_letters[0]->m_x, -(width / 2));
}

TEST_F(TextBoxTest, TipsRegionsAnswerOnceTheirLetterIsReached) {
    m_box.ShowNow();
    // A region takes the tip name that is set when it is added and keeps it when m_tipName is
    // cleared or changed later.
    m_box.m_tipName = "辞書01";
    AddLetters({"行", "灯"});
    m_box.AddTipsRegionForLetter(0);
    m_box.AddTipsRegionForLetter(1);
    m_box.AddTipsRegionForLetter(5);  // no such letter
    m_box.m_tipName.clear();
    AddLetters({"x"});
    m_box.AddTipsRegionForLetter(2);  // no tip name
    // Just letters 0 and 1 got a region: index 5 has no letter, and letter 2 came when the tip
    // name was empty.
    ASSERT_EQ(m_box.m_tipsRegions.size(), 2u);
    const TextBox::TipsRegion& first = m_box.m_tipsRegions.at(0);
    const Objects::TextLetter& letter = *m_box.m_messageText.m_letters[0];
    // The region starts at the text position of the entry, 140 and 430, and its bottom lies 8
    // pixels above that of the letter's box: a letter 30 high gives 452.
    EXPECT_EQ(first.left, 140);
    EXPECT_EQ(first.top, 430);
    EXPECT_EQ(first.bottom, 430 - 8 + Objects::LetterHeight(letter));
    // A region at index 0 keeps its rectangle.
    m_box.m_tipName = "辞書02";
    // The last argument is the letter index. Index 0 is taken, so the second call changes neither
    // the rectangle nor the name.
    m_box.AddTipsRegion(0, 0, 1, 1, 0);
    EXPECT_EQ(m_box.m_tipsRegions.at(0).tipName, "辞書01");

    // Past the first letter's box, which the second overlaps by the advance adjustment.
    const Input::Point onSecond{m_box.m_tipsRegions.at(1).right - 2, 440};
    // A region answers when its index is not above the revealed count: with 0 revealed the second
    // letter, index 1, is still out of reach.
    m_box.m_messageText.m_revealedCount = 0;
    EXPECT_EQ(m_box.HitTestTips(onSecond), nullptr);
    m_box.m_messageText.m_revealedCount = 1;  // the next letter to come counts as reached
    ASSERT_NE(m_box.HitTestTips(onSecond), nullptr);
    EXPECT_EQ(m_box.HitTestTips(onSecond)->tipName, "辞書01");
    EXPECT_EQ(m_box.HitTestTips({first.left + 2, first.bottom}), nullptr);  // the bottom edge is out
    // The letters stay revealed here; leaving the shown state is enough to silence the regions.
    m_box.SetTransitionState(TextBox::kHiding);
    EXPECT_EQ(m_box.HitTestTips(onSecond), nullptr);
}

TEST_F(TextBoxTest, VoiceEndSetsTheAutoWaitStartOnce) {
    m_clock.Set(7000);
    m_box.OnGain(100, 250);
    EXPECT_EQ(m_box.m_voiceEnded, 0);
    // A position of -1 marks the end of the voice; the call before it, with 250, did not.
    m_box.OnGain(0, -1);
    EXPECT_EQ(m_box.m_voiceEnded, 1);
    EXPECT_EQ(m_conductor.autoWaitStart, 7000u);
    m_clock.Set(9000);
    // A second end at 9000 must not move the start of the wait, or automatic reading would begin
    // its pause anew. The mark holds until ClearPage.
    m_box.OnGain(0, -1);
    m_box.OnGain(100, 300);
    EXPECT_EQ(m_box.m_voiceEnded, 1);
    EXPECT_EQ(m_conductor.autoWaitStart, 7000u);
    m_box.ClearPage();
    EXPECT_EQ(m_box.m_voiceEnded, 0);
    TextBox alone;
    alone.OnGain(0, -1);  // no conductor to tell
    EXPECT_EQ(alone.m_voiceEnded, 1);
}

TEST_F(TextBoxTest, ButtonsHandTheirNameToTheSceneAfterTheirZoom) {
    m_box.ShowNow();
    Controls::Button* save = m_box.FindButton("tbD_SAVE");
    save->Decide();
    // Deciding reserves the pending name at once with a placeholder, spelled just like this, and
    // the real name replaces it when the button's effect has run out.
    EXPECT_EQ(m_conductor.pendingButton, "_diciding_");
    // The limit of twenty updates turns an effect that never ends into a failed check instead of
    // an endless loop.
    for (int i = 0; i < 20 && m_conductor.pendingButton == "_diciding_"; ++i) m_box.Update();
    EXPECT_EQ(m_conductor.pendingButton, "tbD_SAVE");
    // A pending request is not replaced; another scene's click reaches no pending name.
    m_box.FindButton("tbD_LOAD")->Decide();
    EXPECT_EQ(m_conductor.pendingButton, "tbD_SAVE");
    // Emptied first, since a request still pending would be reason enough for the next click to be
    // ignored.
    m_conductor.pendingButton.clear();
    m_conductor.sceneIsCurrent = false;
    m_box.FindButton("tbD_LOAD")->Decide();
    // As many updates as the first button was allowed, so the effect has had its time and the name
    // stays empty because the scene is not current.
    for (int i = 0; i < 20; ++i) m_box.Update();
    EXPECT_EQ(m_conductor.pendingButton, "");
}

TEST_F(TextBoxTest, FullPageDrawsTextNameAndPageEndMark) {
    m_preference.messagespeed = 4;
    m_box.ShowNow();
    m_box.SetSpeakerName("ソ表");
    AddLetters({"吾", "輩", "は", "猫", "で", "あ", "る"});
    // At speed 4 all seven letters are revealed by this one update, but the page counts as
    // finished only after their fade-in, on the twelfth.
    m_box.Update();
    EXPECT_EQ(m_box.m_pageEndLayout.m_visible, 0);  // revealed but still fading in
    for (int i = 0; i < 11; ++i) m_box.Update();
    EXPECT_EQ(m_box.m_pageEndLayout.m_visible, 1);
    m_box.Update();
    BeginFrame();
    m_box.Draw();
    const Platform::Image frame = EndFrame();
    // The middle of the 16 by 16 mark at 860, 520. The next point is 10 pixels inside the window's
    // corner, clear of the text that starts at x = 140.
    EXPECT_TRUE(TestSupport::RgbNear(frame.Pixel(868, 528), kIconColor));
    EXPECT_TRUE(TestSupport::RgbNear(frame.Pixel(110, 410), kWindowColor));
    // Counts the pixels near one colour; the right and bottom edges are not part of the rectangle.
    auto inkIn = [&](int left, int top, int right, int bottom, uint32_t colour, int tolerance) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += TestSupport::RgbNear(frame.Pixel(x, y), colour, tolerance);
        return count;
    };
    // White letters along the text line, the green name above them.
    EXPECT_GT(inkIn(140, 430, 140 + 7 * 20, 462, 0xFFFFFFFFu, 30), 150);
    EXPECT_GT(inkIn(140, 405, 200, 430, 0xFF00FF00u, 60), 40);

    // A page without letters never shows the mark.
    m_box.ClearPage();
    m_box.Update();
    // With no letters the text counts as all shown, so the mark needs the further condition that
    // the page has letters.
    EXPECT_EQ(m_box.m_messageText.IsAllShown(), 1);
    EXPECT_EQ(m_box.m_pageEndLayout.m_visible, 0);
}

TEST_F(TextBoxTest, PageWithRubyColourAndSizeAsTheScriptBuildsIt) {
    m_preference.messagespeed = 4;
    m_box.ShowNow();
    Objects::DecorativeText& text = m_box.m_messageText;
    // What the letter, ruby and colour commands do: letters in the current colour and face, a ruby
    // whose base letters are collected until it closes.
    auto letter = [&](const std::string& l) {
        // While a ruby is open its base letters are held back from the text. They join it as one
        // entry when the ruby closes, which is why the text ends with five letters: two before the
        // red one, then red, big and the one after the break.
        if (text.m_rubyOpen != 0) {
            text.GetLastRuby()->m_baseLetters.push_back(l);
            return;
        }
        const uint32_t colour = text.CurrentColor();
        text.AddLetter(l, text.m_faceSpec, colour, text.m_withShadow, text.m_withLine, colour,
                       text.m_shadowColor, text.m_lineColor);
    };
    letter("今");
    text.BeginRuby("きょう");
    letter("日");
    text.EndRuby();
    // The top of the stack is the current colour, so taking it off again gives the big letter its
    // white back.
    text.m_colorStack.push_back(0xFFFF4040u);
    letter("赤");
    text.m_colorStack.pop_back();
    // The face and its size are one string, so a new size means a new face name. It is set back
    // before the break, and the letter after it is of normal size again.
    text.m_faceSpec = "メイリオ36";
    letter("大");
    text.m_faceSpec = "メイリオ22";
    letter("<br>");
    letter("次");
    // The first update reveals the letters and the others carry their fade-in to its end; the
    // pixels below need full colour.
    for (int i = 0; i < 13; ++i) m_box.Update();
    ASSERT_EQ(text.IsAllShown(), 1);
    BeginFrame();
    m_box.Draw();
    const Platform::Image frame = EndFrame();

    // Letter positions are relative to the text, so the entry's text position, 140 and 430, is
    // added to reach the frame.
    auto box = [&](const Objects::TextLetter& l) {
        struct Box {
            int left, top, right, bottom;
        };
        return Box{140 + l.m_x, 430 + l.m_y, 140 + l.m_x + Objects::LetterWidth(l),
                   430 + l.m_y + Objects::LetterHeight(l)};
    };
    // Counts the pixels that pass a given test. Rows above the frame are skipped, so a box that
    // reaches over the top edge reads no negative line.
    auto count = [&](int left, int top, int right, int bottom, auto test) {
        int n = 0;
        for (int y = std::max(top, 0); y < bottom; ++y)
            for (int x = left; x < right; ++x) n += test(frame.Pixel(x, y)) ? 1 : 0;
        return n;
    };
    auto white = [](uint32_t p) { return TestSupport::RgbNear(p, 0xFFFFFFFFu, 30); };
    // The pushed colour has red 255 and green 64 and passes; white has green 255 and does not.
    auto red = [](uint32_t p) { return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 120; };
    ASSERT_EQ(text.m_letters.size(), 5u);
    // The reading over its base, above the line.
    const auto base = box(*text.m_letters[1]);
    // The strip from 405 to 430 ends where the text line begins, so white found there belongs to
    // the reading and not to the base letter.
    EXPECT_GT(count(base.left, 405, base.right, 430, white), 10);
    // The red letter in red, its neighbours not.
    const auto redBox = box(*text.m_letters[2]);
    // Boxes of neighbouring letters overlap, so 8 pixels are left out at the edge that the ruby's
    // base and the red letter share.
    EXPECT_GT(count(redBox.left + 8, redBox.top, redBox.right, redBox.bottom, red), 30);
    EXPECT_EQ(count(base.left, base.top, base.right - 8, base.bottom, red), 0);
    // The big letter is taller than the others, and the line break starts the next line at the left,
    // far enough down to clear the big letter (36 and a quarter), not at the pitch of 30.
    EXPECT_GT(Objects::LetterHeight(*text.m_letters[3]), Objects::LetterHeight(*text.m_letters[2]) + 10);
    EXPECT_EQ(text.m_letters[4]->m_x, 0);
    // 36 + 36 / 4 = 45: the tallest letter of a line sets the distance to the next one.
    EXPECT_EQ(text.m_letters[4]->m_y, 45);
    // The outline (red line colour of the entry) and the blue shadow show around the white letters.
    const auto next = box(*text.m_letters[4]);
    EXPECT_GT(count(next.left, next.top, next.right, next.bottom,
                    [](uint32_t p) { return (p & 0xFF) > 40 && ((p >> 16) & 0xFF) < 40; }),
              5);
}

TEST_F(TextBoxTest, LongLineRunsOnAndAnEmptyPageIsFine) {
    m_preference.messagespeed = 1;
    m_box.ShowNow();
    // The box breaks lines only where the script does: a long line runs on past the window.
    std::vector<std::string> letters(60, "長");
    AddLetters(letters);
    EXPECT_GT(m_box.m_messageText.m_penX, 800);
    // Still the first line, though the pen has passed the 800 pixels of the window picture.
    EXPECT_EQ(m_box.m_messageText.m_letters.back()->m_y, 0);
    // At speed 1 letters come by the clock, so time has to move with each update; 100 steps of 20
    // are enough for all 60 letters.
    for (int i = 0; i < 100; ++i) {
        m_clock.Advance(20);
        m_box.Update();
    }
    EXPECT_EQ(m_box.m_messageText.m_revealedCount, 60);
    // No pixel is checked here; the draw just has to get through with letters beyond the window.
    BeginFrame();
    m_box.Draw();
    EndFrame();
}

TEST_F(TextBoxTest, FacePicturesShowAndHideWithTheBox) {
    using Objects::Character;
    Objects::ObjectManager layers;
    auto* face = new Character();
    auto* leaving = new Character();
    auto* body = new Character();
    auto* accessory = new Controls::Accessory();
    // A picture already on its way out must stay so: a box that shows again may not bring it back.
    leaving->m_state = Character::FadingOut;
    // An alpha that no fade would set by chance, so any touch on this layer would be seen at the
    // end.
    body->m_alpha = 77;
    layers.Add(face, static_cast<Objects::Layer>(17));
    layers.Add(leaving, static_cast<Objects::Layer>(22));
    layers.Add(body, static_cast<Objects::Layer>(5));
    layers.Add(accessory, static_cast<Objects::Layer>(21));
    m_box.SetFaceLayers(&layers);

    // The pictures come faster than they go: 255 takes 8 steps of 34 when showing and 26 steps of
    // 10 when hiding. Characters and accessories get the same steps.
    m_box.SetTransitionState(TextBox::kShowing);
    EXPECT_EQ(face->m_state, Character::FadingIn);
    EXPECT_EQ(face->m_fadeStep, 34);
    EXPECT_EQ(accessory->m_fadeState, Controls::Accessory::FadingIn);
    EXPECT_EQ(accessory->m_fadeStep, 34);
    EXPECT_EQ(leaving->m_state, Character::FadingOut);
    EXPECT_EQ(body->m_state, Character::Normal);

    // Showing at once also ends the pictures' fade, so the face is in its normal state at full
    // alpha.
    m_box.ShowNow();
    EXPECT_EQ(face->m_state, Character::Normal);
    EXPECT_EQ(face->m_alpha, 255);
    m_box.SetTransitionState(TextBox::kHiding);
    // A face that goes with its box gets a state of its own, apart from the FadingOut of a picture
    // that is leaving.
    EXPECT_EQ(face->m_state, Character::FadingOutKept);
    EXPECT_EQ(face->m_fadeStep, 10);
    EXPECT_EQ(accessory->m_fadeStep, 10);
    // Setting the hidden state straight away cuts the pictures' fade short and leaves the face at
    // alpha 0.
    m_box.SetTransitionState(TextBox::kHidden);
    EXPECT_EQ(face->m_alpha, 0);
    EXPECT_EQ(leaving->m_state, Character::FadingOut);
    EXPECT_EQ(body->m_alpha, 77);  // never touched: not a face layer
    EXPECT_EQ(body->m_state, Character::Normal);
}

TEST_F(TextBoxTest, LetterSoundPlaysForEachRevealedLetter) {
    TestSupport::OggTone tone;
    tone.frames = 4410;
    m_tree.Put(Audio::SoundManager::VoiceFolder("pi") + "\\pi.ogg", TestSupport::EncodeOggTone(tone));
    m_preference.messagespeed = 2;
    Objects::DecorativeText& text = m_box.m_messageText;
    text.SetLetterSound("pi");
    ASSERT_TRUE(m_sounds.IsLoaded("pi"));
    text.SetLetterSound("pi");  // the same name: kept, not loaded again
    AddLetters({"あ", "い"});
    // The reveal counts from this time. Set to now, the 100 that follow are enough for one letter
    // at speed 2 and not for both.
    text.m_lastRevealTime = m_clock.Now();
    m_clock.Advance(100);
    // The text is updated directly, because the box is still hidden and a box reveals its letters
    // only when shown.
    text.Update();
    EXPECT_EQ(text.m_revealedCount, 1);
    EXPECT_TRUE(IsPlaying("pi"));
    // Finalize also lets go of the letter sound, which SetLetterSound had loaded.
    text.Finalize();
    EXPECT_FALSE(m_sounds.IsLoaded("pi"));
}

TEST_F(TextBoxTest, OnlyTheMonologueBoxHasAMonologueBase) {
    Objects::Object* base = m_box.m_mainLayout.FindPart("monologue_base");
    // The dialogue box has a part of this name in its layout too, but the call leaves it visible:
    // the box's name decides, not the layout.
    m_box.SetMonologueBaseVisible(0);
    EXPECT_EQ(base->m_visible, 1);
    TextBox monologue;
    SetupBox(monologue, "monologue", &m_conductor);
    monologue.SetMonologueBaseVisible(0);
    EXPECT_EQ(monologue.m_mainLayout.FindPart("monologue_base")->m_visible, 0);
    // The match is on the end of the part's name: "_skip" reaches "mode_skip" and leaves
    // "mode_auto" as Setup hid it.
    monologue.SetPartsVisibleBySuffix("_skip", 1);
    EXPECT_EQ(monologue.m_mainLayout.FindPart("mode_skip")->m_visible, 1);
    EXPECT_EQ(monologue.m_mainLayout.FindPart("mode_auto")->m_visible, 0);
}

TEST_F(TextBoxTest, BacklogBoxSetsItsPageInItsOwnFontAndOnlyFades) {
    Objects::HistoryTextBox history;
    history.m_name = "history";
    history.Setup("tb_main", "");
    // The entry asks for a slide, as the other two do, but this box keeps to the fade.
    EXPECT_EQ(history.m_transitionKind, TextBox::kFade);
    EXPECT_EQ(history.m_visible, 0);
    // Face and colour are set on the box before SetText, which uses them in place of the entry's
    // font.
    history.m_historyFontSpec = "メイリオ18";
    history.m_foreColor = 0xFF00FFFFu;
    history.SetText("一行目<br>二行目");
    // Three letters on each line; the break is no letter, so index 3 is the first of the second
    // line.
    ASSERT_EQ(history.m_messageText.m_letters.size(), 6u);
    EXPECT_EQ(history.m_messageText.m_letters[3]->m_y, 30);
    EXPECT_EQ(history.m_messageText.m_letters[0]->m_pBoard->m_pVertex->m_colorTopLeft, 0xFF00FFFFu);
    history.SetTransitionState(TextBox::kShowing);
    EXPECT_EQ(history.m_visible, 1);
    // Sixteen updates again, the same fade as that of the message window.
    for (int i = 0; i < 16; ++i) history.Update();
    EXPECT_EQ(history.m_alpha, 255);
    EXPECT_EQ(history.m_transitionState, TextBox::kShown);
    history.HideNow();
    EXPECT_EQ(history.m_visible, 0);
}

}  // namespace
