// The game's letter, voice and place commands on the real conductor: letters with their line breaks,
// glossary regions and rubies, voices followed by the text box and the named layers' characters, and
// the place caption.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/media/audio/SoundManager.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/TextBox.h"
#include "engine/platform/AudioMixer.h"
#include "engine/scenario/ScenarioExecutor.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"
#include "tests/support/OggToneEncoder.h"
#include "tests/support/ScriptWorld.h"

namespace {

using namespace Scenario;

// A character's lip-sync part: counts the levels of the voice it follows.
class Lips : public Objects::Object, public Audio::SoundManager::IGainListener {
public:
    int OnGain(uint16_t, int32_t) override {
        ++heard;
        return 0;
    }
    int heard = 0;
};

class GameTextCommands : public TestSupport::ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        // The voice tests load and play through this manager, so it needs its mixer before any
        // script runs.
        m_sounds.Initialize(std::make_unique<Platform::AudioMixer>(44100), false);
        TestSupport::OggTone tone;
        tone.frames = 22050;
        // The file's base name is what the scripts give as the voice's name, a001.
        m_world->Dir().Write("game/Resource/Voice01/a001.ogg", TestSupport::EncodeOggTone(tone));
    }
    void TearDown() override {
        // A played voice makes its box a gain listener. The boxes are taken off while the scene
        // can still list them, before the base class tears down.
        for (auto& [name, box] : m_scene->m_textBoxes) m_sounds.RemoveGainListener(box);
        ScriptWorld::TearDown();
    }
    Objects::TextBox* Dialogue() const { return Box("dialogue"); }
    // The scene's object manager takes the new object; the test keeps a plain pointer to read the
    // count and does not delete it.
    Lips* PlaceLips(int layer) {
        auto* lips = new Lips();
        m_scene->m_objectManager.Add(lips, layer);
        return lips;
    }

    Audio::SoundManager m_sounds;
};

TEST_F(GameTextCommands, LettersBreakLinesKeepTheirGlossaryRegionsAndWaitForTheirRuby) {
    // Scripts ending in <test> bring Play back with StateStopped, while those ending a page with
    // <pb> bring it back with StateTextWait.
    Script("letters", "一\n<tips name=\"語\">二三</tips><ruby value=\"よ\">四</ruby>\n<test>\n");
    EXPECT_EQ(Play("letters"), StateStopped);
    const Objects::DecorativeText& message = Dialogue()->m_messageText;
    ASSERT_EQ(message.m_letters.size(), 4u);
    // The line's end is a line feed letter: the pen moves down and the backlog text shows "<br>".
    EXPECT_EQ(message.m_text, "一<br>二三四<br>");
    EXPECT_GT(message.m_letters[1]->m_y, message.m_letters[0]->m_y);
    // Regions are keyed by letter index. 一 is 0, 二 and 三 are 1 and 2, and 四 is 3, which is also
    // where the ruby starts.
    EXPECT_EQ(Dialogue()->m_tipsRegions.size(), 2u);
    EXPECT_EQ(Dialogue()->m_tipsRegions.count(1), 1u);
    EXPECT_EQ(Dialogue()->m_tipsRegions.count(2), 1u);
    ASSERT_EQ(message.m_rubies.size(), 1u);
    EXPECT_EQ(message.m_rubies[0]->m_startIndex, 3);

    // Jump mode writes nothing, not even inside a choice block; a carriage return is no letter.
    Dialogue()->ClearPage();
    Conductor().displayMode = DisplayJump;
    Script("jumping", "<selectitem>五</selectitem>\n<test>\n");
    EXPECT_EQ(Play("jumping"), StateStopped);
    EXPECT_TRUE(Dialogue()->m_messageText.m_letters.empty());
    // The mode stays on the conductor from one script to the next, so it must be set back before
    // the page is written to again.
    Conductor().displayMode = DisplayNormal;
    Script("return", "六\r\n<test>\n");
    EXPECT_EQ(Play("return"), StateStopped);
    // The jump run left the page empty, so the single letter is 六 and neither the carriage return
    // nor the line feed is counted.
    EXPECT_EQ(Dialogue()->m_messageText.m_letters.size(), 1u);
}

TEST_F(GameTextCommands, ThePageAfterABreakStartsOnItsFirstLine) {
    Script("pages", "＠先生\nおはよう<pb>\n＠先生\n次の\nページ<pb>\n");
    ASSERT_EQ(Play("pages"), StateTextWait);
    const Objects::DecorativeText& message = Dialogue()->m_messageText;
    ASSERT_FALSE(message.m_letters.empty());
    // Kept as a value, because message refers to the live text and its letters are replaced when
    // the page changes.
    const float firstLine = message.m_letters[0]->m_y;
    // The first turn shows the page whole, the second goes on to the next page.
    for (int turn = 0; turn < 2 && message.m_text == "おはよう"; ++turn) {
        Conductor().Wheel(-120);
        FramesWhile(StatePlaying, 20);
        FramesWhile(StateTextWait, 2);
    }
    ASSERT_EQ(FramesWhile(StatePlaying), StateTextWait);
    EXPECT_EQ(message.m_text, "次の<br>ページ");
    // 次の is two letters and ページ three. The break counts only in m_text, so index 2 is ペ, the first
    // letter of the second line.
    ASSERT_EQ(message.m_letters.size(), 5u);
    EXPECT_EQ(message.m_letters[0]->m_y, firstLine);
    EXPECT_GT(message.m_letters[2]->m_y, firstLine) << "a line end inside the page still breaks it";
}

TEST_F(GameTextCommands, NarrationWithoutASpeakerShowsItsBoxUnlessTheScriptKeepsItHidden) {
    struct Case {
        const char* name;
        bool shownBefore;  // the box as the page before left it
        const char* script;
        bool shown;
    };
    // The last two cases differ from the first two only in the tag before the text, which shows
    // that an explicit hide outlasts the narration.
    const Case cases[] = {
        // The box has not been shown since the story began.
        {"narration opens the script", false, "春の風が吹いた。<pb>\n", true},
        {"narration after a clear", true, "<clear target=\"all\">\n春の風が吹いた。<pb>\n", true},
        {"a script that hides the box", false, "<textbox visible=\"off\">\n春の風が吹いた。<pb>\n", false},
        {"a box the clear keeps hidden", true, "<clear target=\"textbox\">\n春の風が吹いた。<pb>\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Objects::TextBox* box = Dialogue();
        // The cases share one box and one scene, so the page, the hold and the base flag are put
        // back before each; otherwise a hide from one case would decide the next.
        box->ClearPage();
        box->m_held = 0;
        m_scene->m_bTextBoxBase = 1;
        if (c.shownBefore)
            box->ShowNow();
        else
            box->HideNow();
        Script("narration", c.script);
        ASSERT_EQ(Play("narration"), StateTextWait);
        // Gives the box time to finish its transition, since the shown cases expect the final
        // state and some letters already revealed.
        FramesWhile(StateTextWait, 30);
        // Checked for hidden boxes too: the text is written to the page whether or not the box
        // appears.
        EXPECT_EQ(box->m_messageText.m_text, "春の風が吹いた。");
        if (c.shown) {
            EXPECT_EQ(box->m_visible, 1);
            EXPECT_EQ(box->m_transitionState, Objects::TextBox::kShown);
            EXPECT_GT(box->m_messageText.m_revealedCount, 0) << "the letters are on show";
        } else {
            EXPECT_EQ(box->m_transitionState, Objects::TextBox::kHidden);
        }
        // The script is still waiting at its page break, so it is stopped before the next case
        // loads another under the same name.
        Conductor().Stop();
    }
}

TEST_F(GameTextCommands, AVoiceIsFollowedByTheBoxAndTheCharactersOfTheNamedLayers) {
    // The script names the left and right layers only. The centre one is the control, whose count
    // must stay at 0.
    Lips* left = PlaceLips(Objects::Layers::CharacterLeft);
    Lips* right = PlaceLips(Objects::Layers::CharacterRight);
    Lips* elsewhere = PlaceLips(Objects::Layers::CharacterCenter);
    // The long delay keeps both elements queued while the voice command runs. This one already has
    // a voicefile, which must survive when the voice's targets are added; the bg element must gain
    // no target.
    auto* later = new Element("set", 0);
    later->SetAttribute("voicefile", "kept");
    Conductor().GetExecutor().QueueDelayed(later, 60000);
    auto* other = new Element("bg", 0);
    Conductor().GetExecutor().QueueDelayed(other, 60000);

    Script("voice", "<voice name=\"a001\" object=\"立ち絵左, 立ち絵右\">\n<test>\n");
    EXPECT_EQ(Play("voice"), StateStopped);
    EXPECT_EQ(Dialogue()->m_voiceName, "a001");
    EXPECT_EQ(Dialogue()->m_voiceEnded, 0);
    EXPECT_EQ(m_scene->m_voiceTargets, "立ち絵左, 立ち絵右");
    // Levels are sent out by hand, so the counts don't depend on how far the audio has played.
    m_sounds.NotifyGainListeners();
    EXPECT_GT(left->heard, 0);
    EXPECT_GT(right->heard, 0);
    EXPECT_EQ(elsewhere->heard, 0);
    // A character still to be placed follows the voice too; what it already names stays.
    EXPECT_EQ(later->GetAttribute("voicefile"), "kept");
    EXPECT_EQ(later->GetAttribute("voicetarget"), "立ち絵左, 立ち絵右");
    EXPECT_EQ(other->GetAttribute("voicetarget"), "");
    // TearDown takes only the text boxes off the listeners, so the test removes its own objects
    // here.
    for (Lips* lips : {left, right, elsewhere}) m_sounds.RemoveGainListener(lips);
}

TEST_F(GameTextCommands, AVoiceThatCannotPlayIsRecordedOrReported) {
    struct Case {
        const char* what;
        const char* tag;
        int mode;
        const char* voiceName;
        int ended;
        bool loaded;
        const char* message;
    };
    // A skipped voice keeps its name but counts as ended and is not loaded. A missing file leaves
    // the name empty and also counts as ended. Without a name the command only reports, so the
    // ended flag stays 0.
    const Case cases[] = {
        {"played", "<voice name=\"a001\">", DisplayNormal, "a001", 0, true, nullptr},
        {"skipping records it only", "<voice name=\"a001\">", DisplaySkipAll, "a001", 1, false, nullptr},
        {"a missing file", "<voice name=\"a404\">", DisplayNormal, "", 1, false,
         "<voice>：ボイスを読み込めません。(a404)"},
        {"no name", "<voice object=\"立ち絵左\">", DisplayNormal, "", 0, false,
         "<voice>：nameの指定が必要です。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case loads a001 and the second expects it not to be loaded, so voices are
        // dropped before each case.
        m_sounds.UnloadCategory(Audio::SoundKindVoice);
        Dialogue()->ClearPage();
        Conductor().displayMode = c.mode;
        Script("voice", std::string(c.tag) + "\n<test>\n");
        EXPECT_EQ(Play("voice"), StateStopped);
        EXPECT_EQ(Dialogue()->m_voiceName, c.voiceName);
        EXPECT_EQ(Dialogue()->m_voiceEnded, c.ended);
        EXPECT_EQ(m_sounds.IsLoaded("a001"), c.loaded);
        if (c.message != nullptr) {
            EXPECT_TRUE(m_log.Contains(c.message));
        }
    }
}

TEST_F(GameTextCommands, ThePlaceCaptionReplacesTheOneBeforeAndIsSkippedWhenSkipping) {
    auto captions = [this] {
        // A replaced caption may still be waiting for deletion, so the manager is flushed first
        // and only live objects are counted.
        m_scene->m_objectManager.FlushDeleted();
        std::vector<Objects::Object*> objects;
        m_scene->m_objectManager.GetLayerObjects(Objects::Layers::UI, objects);
        int count = 0;
        for (const Objects::Object* object : objects) count += object->m_name == "__place__" ? 1 : 0;
        return count;
    };
    // Three tags leave one caption: the second replaces the first, and the third, which has no
    // name, does not add another.
    Script("place", "<place name=\"駅前\">\n<place name=\"公園\">\n<place>\n<test>\n");
    EXPECT_EQ(Play("place"), StateStopped);
    EXPECT_EQ(captions(), 1);
    // Clears the caption of the normal run. Without this the skipping modes below would count it
    // and could not show that they add none.
    m_scene->m_objectManager.ClearLayer(Objects::Layers::UI);
    for (int mode : {DisplaySkipRead, DisplaySkipAll, DisplayJump}) {
        SCOPED_TRACE(mode);
        Conductor().displayMode = mode;
        // Plays the script loaded above again in each mode, so the mode alone accounts for the
        // different count.
        EXPECT_EQ(Play("place"), StateStopped);
        EXPECT_EQ(captions(), 0);
    }
}

}  // namespace
