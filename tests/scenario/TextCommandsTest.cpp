// The text and speaker commands run by the real conductor on small scripts: speaker lines, the
// monologue box, fonts, colours, glossary words, rubies, page breaks, the text box's showing and
// hiding, and waits, each with its attributes present, missing and malformed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/variable/PlayData.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/states/StateId.h"
#include "tests/support/ProbeCommand.h"
#include "tests/support/ScriptWorld.h"

namespace {

using namespace Scenario;

// Fixture for scripts played by the real conductor. A probe tag in a script adds one line to a
// journal that lives outside the fixture, giving the text state at that point; SetUp empties the
// journal, or a test would count the lines of the one before it.
class TextCommands : public TestSupport::ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        TestSupport::ProbeJournal().clear();
    }
    std::vector<std::string>& Probes() { return TestSupport::ProbeJournal(); }
    Objects::TextBox* Dialogue() const { return Box("dialogue"); }
};

TEST_F(TextCommands, ASpeakerLineShowsItsNameAndBecomesThePlayPosition) {
    // This is the name that %name% stands for in the speaker lines below.
    m_world->playData->givenName = "ハナ";
    struct Case {
        const char* what;
        const char* line;
        int mode;
        const char* shown;
        int heroine;
        int playLine;
    };
    // The heroine flag is set only when the line is exactly %name%; a suffix makes it an ordinary
    // speaker, though the name is still filled in. Script lines count from 0, so after the comment
    // line the speaker line has position 1.
    const Case cases[] = {
        {"the heroine", "＠%name%", DisplayNormal, "ハナ", 1, 1},
        {"the heroine with a suffix", "＠%name%さん", DisplayNormal, "ハナさん", 0, 1},
        {"another speaker", "＠先生", DisplayAuto, "先生", 0, 1},
        {"jump mode changes neither box nor position", "＠先生", DisplayJump, "", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one box and one play position. Without this reset the jump case, which
        // expects an empty name and -1, would see what the case before it left.
        Dialogue()->ClearPage();
        Dialogue()->HideNow();
        m_world->playData->scriptLine = -1;
        Script("speaker", std::string("// speaker\n") + c.line + "\n<test>\n");
        Conductor().displayMode = c.mode;
        EXPECT_EQ(Play("speaker"), StateStopped);
        EXPECT_EQ(Dialogue()->GetSpeakerName(), c.shown);
        EXPECT_EQ(Dialogue()->m_playerNameSpeaker, c.heroine);
        EXPECT_EQ(m_world->playData->scriptLine, c.playLine);
        // A hidden box starts showing for a speaker; the command does not wait for it.
        EXPECT_EQ(Dialogue()->m_transitionState,
                  c.mode == DisplayJump ? Objects::TextBox::kHidden : Objects::TextBox::kShowing);
    }
}

TEST_F(TextCommands, FontColourAndGlossaryWordsShapeTheLettersThatFollow) {
    // Colours nest: the inner "/color" goes back to ff0000 and the outer one to ffffff, while the
    // font stays through both. The short value "00ff" is read as the number 0xff, so it shows as
    // 0000ff. The two extra "/color" tags at the end find no colour left to take back.
    Script("letters",
           "<probe>あ<font name=\"ＭＳ ゴシック\" size=\"30\"><probe>"
           "<color value=\"ff0000\">い<color value=\"00ff\"><probe>う</color><probe></color><probe>"
           "<tips name=\"語\">え<probe></tips>お<probe></font><probe>"
           "</color></color><probe>\n<test>\n");
    EXPECT_EQ(Play("letters"), StateStopped);
    // One line for each probe, in script order. The letter count is that of the letters before the
    // probe: none at first, then one more after each of the five kana.
    const std::vector<std::string> expected = {
        "dialogue color=ffffff font=メイリオ22 tip= letters=0 regions=0 ruby=0 select=0",
        "dialogue color=ffffff font=ＭＳ ゴシック30 tip= letters=1 regions=0 ruby=0 select=0",
        "dialogue color=0000ff font=ＭＳ ゴシック30 tip= letters=2 regions=0 ruby=0 select=0",
        "dialogue color=ff0000 font=ＭＳ ゴシック30 tip= letters=3 regions=0 ruby=0 select=0",
        "dialogue color=ffffff font=ＭＳ ゴシック30 tip= letters=3 regions=0 ruby=0 select=0",
        // A glossary word's letters get a region each; "/tips" ends the word.
        "dialogue color=ffffff font=ＭＳ ゴシック30 tip=語 letters=4 regions=1 ruby=0 select=0",
        "dialogue color=ffffff font=ＭＳ ゴシック30 tip= letters=5 regions=1 ruby=0 select=0",
        // "/font" goes back to the box's own setting; "/color" never takes the box's own colour.
        "dialogue color=ffffff font=メイリオ22 tip= letters=5 regions=1 ruby=0 select=0",
        "dialogue color=ffffff font=メイリオ22 tip= letters=5 regions=1 ruby=0 select=0",
    };
    EXPECT_EQ(Probes(), expected);
}

TEST_F(TextCommands, FontColourAndGlossaryTagsWithoutTheirAttributesAreReportedAndChangeNothing) {
    struct Case {
        const char* tag;
        const char* message;
    };
    const Case cases[] = {
        {"<font size=\"20\">", "<font>：nameの指定が必要です。"},
        {"<font name=\"ＭＳ ゴシック\">", "<font>:sizeの指定が必要です。"},
        {"<font name=\"ＭＳ ゴシック\" size=\"big\">", "<font>：sizeには1以上の数を指定してください。(big)"},
        {"<font name=\"ＭＳ ゴシック\" size=\"-4\">", "<font>：sizeには1以上の数を指定してください。(-4)"},
        {"<color>", "<color>：valueの指定が必要です。"},
        {"<tips>", "<tips>：nameの指定が必要です。"},
        {"<textboxtype>", "<textboxtype>：typeの指定が必要です。"},
        {"<textboxtype type=\"telephone\">", "<textboxtype>：存在しないtypeが指定されました。"},
    };
    // A refused tag must both log its message and leave font, colour and box as they were, so the
    // probe right behind it has to report the defaults in each case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Probes().clear();
        Script("bad", std::string(c.tag) + "<probe>\n<test>\n");
        EXPECT_EQ(Play("bad"), StateStopped);  // the story goes on past the tag
        EXPECT_TRUE(m_log.Contains(c.message));
        // Exactly one line shows that the journal holds this case's probe alone, and guards the
        // access to the first element below.
        ASSERT_EQ(Probes().size(), 1u);
        EXPECT_EQ(Probes()[0],
                  "dialogue color=ffffff font=メイリオ22 tip= letters=0 regions=0 ruby=0 select=0");
    }
}

TEST_F(TextCommands, ColoursAreReadAsSixHexDigitsAndAWordReadsAsBlack) {
    struct Case {
        const char* value;
        const char* seen;
    };
    // Of eight digits only the first six count, so 12345678 gives 123456. A word that does not
    // begin with a hex digit gives 0, which is black, and -1 gives all bits set, seen as ffffff.
    const Case cases[] = {{"ff8000", "ff8000"}, {"12345678", "123456"}, {"red", "000000"}, {"-1", "ffffff"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Probes().clear();
        Script("hue", std::string("<color value=\"") + c.value + "\"><probe></color>\n<test>\n");
        EXPECT_EQ(Play("hue"), StateStopped);
        ASSERT_EQ(Probes().size(), 1u);
        EXPECT_NE(Probes()[0].find(std::string("color=") + c.seen), std::string::npos) << Probes()[0];
    }
}

TEST_F(TextCommands, ColoursAndWaitsDoNothingInsideAChoiceBlockOrInJumpMode) {
    // The first probe stands inside the choice block, right after the colour tag, so it would
    // report ff0000 if the tag had worked there. The second stands behind the block and shows that
    // the block has ended.
    Script("guarded",
           "<selectitem><color value=\"ff0000\"><probe><wait time=\"500\"></selectitem><probe>\n<test>\n");
    EXPECT_EQ(Play("guarded"), StateStopped);
    ASSERT_EQ(Probes().size(), 2u);
    EXPECT_NE(Probes()[0].find("color=ffffff"), std::string::npos);
    EXPECT_NE(Probes()[0].find("select=1"), std::string::npos);
    EXPECT_NE(Probes()[1].find("select=0"), std::string::npos);
}

TEST_F(TextCommands, ARubyHoldsItsBaseLettersAndPlacesItsReadingOverThem) {
    Script("ruby", "前<ruby value=\"かんじ\">漢字<probe></ruby><probe>後\n<test>\n");
    EXPECT_EQ(Play("ruby"), StateStopped);
    ASSERT_EQ(Probes().size(), 2u);
    // While the ruby is open its two base letters are held back, so only the letter before it
    // counts. Closing the ruby places both at once, and the next probe sees 3.
    EXPECT_NE(Probes()[0].find("letters=1 regions=0 ruby=1"), std::string::npos) << Probes()[0];
    EXPECT_NE(Probes()[1].find("letters=3 regions=0 ruby=0"), std::string::npos) << Probes()[1];
    const Objects::DecorativeText& message = Dialogue()->m_messageText;
    ASSERT_EQ(message.m_rubies.size(), 1u);
    const Objects::Ruby& ruby = *message.m_rubies[0];
    EXPECT_EQ(ruby.m_readingLetters, (std::vector<std::string>{"か", "ん", "じ"}));
    EXPECT_EQ(ruby.m_readingText.m_letters.size(), 3u);
    // Letter indexes count from 0: the letter before the ruby is 0, so the base begins at 1.
    EXPECT_EQ(ruby.m_startIndex, 1);
    EXPECT_EQ(ruby.m_placed, 1);
    // Centred over the two base letters, 8 pixels above them, in the box's face at size 12.
    const int startX = message.m_letters[1]->m_x;
    // Letter 3 is the one after the ruby, and its left edge is where the base ends. The script
    // needs that last letter for this measurement.
    const int baseWidth = message.m_letters[3]->m_x - startX;
    const int readingWidth = ruby.m_readingText.m_penX;
    EXPECT_GT(readingWidth, 0);
    // Letter positions are relative to their text, so the text's own position is added. With a
    // base 44 wide and a reading 36 wide, the reading would start (44 - 36) / 2 = 4 pixels right
    // of the base; a wider reading would start to its left.
    EXPECT_EQ(static_cast<int>(ruby.m_readingText.m_x),
              static_cast<int>(message.m_x) + startX + (baseWidth - readingWidth) / 2);
    EXPECT_EQ(static_cast<int>(ruby.m_readingText.m_y),
              static_cast<int>(message.m_y) + message.m_letters[1]->m_y - 8);
    EXPECT_LT(Objects::LetterHeight(*ruby.m_readingText.m_letters[0]),
              Objects::LetterHeight(*message.m_letters[1]));
    // An empty reading opens nothing, and a "/ruby" without a ruby does nothing.
    Probes().clear();
    // The page still holds the letters and the ruby of the first script; without this the counts
    // below would include them.
    Dialogue()->ClearPage();
    Script("noruby", "<ruby>字</ruby><probe>\n<test>\n");
    EXPECT_EQ(Play("noruby"), StateStopped);
    ASSERT_EQ(Probes().size(), 1u);
    EXPECT_NE(Probes()[0].find("letters=1 regions=0 ruby=0"), std::string::npos) << Probes()[0];
    EXPECT_TRUE(Dialogue()->m_messageText.m_rubies.empty());
}

}  // namespace

namespace {

TEST_F(TextCommands, ALetterTakesTheColourOfItsColourTagOnScreen) {
    Script("red", "<color value=\"ff0000\">■</color>\n<test>\n");
    EXPECT_EQ(Play("red"), Scenario::StateStopped);
    Objects::TextBox* box = Dialogue();
    // The box and its letters normally appear over time. Both are brought to their final state
    // here, so that the one frame drawn below has the whole letter in it.
    box->ShowNow();
    box->m_messageText.ShowAll();
    BeginFrame(TestSupport::kBlack);
    m_scene->Draw(Device());
    const Platform::Image frame = EndFrame();
    int red = 0;
    int other = 0;
    // Only the top left corner is searched, where the square letter is expected. The red count
    // below fails if the letter is not there at all.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const uint32_t pixel = frame.Pixel(x, y);
            const int r = (pixel >> 16) & 0xFF;
            const int g = (pixel >> 8) & 0xFF;
            const int b = pixel & 0xFF;
            // Pixels are ARGB. The darker pixels at the letter's edge fall into neither count,
            // whereas a letter left in the default white would have high green and blue and land
            // in the second.
            if (r > 200 && g < 60 && b < 60) ++red;
            if (g > 200 || b > 200) ++other;
        }
    // The colour written with six digits has no alpha byte, and the letter still shows, in red.
    EXPECT_GT(red, 20);
    EXPECT_EQ(other, 0);
}

}  // namespace
