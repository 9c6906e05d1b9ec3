// The commands that place pictures and characters, run through the scenario scene's conductor on
// small scripts: what each places where, its defaults, and the lines it writes for what is missing
// or wrong, with the story going on after each.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/Vertex.h"
#include "engine/objects/Animation.h"
#include "engine/objects/Background.h"
#include "engine/objects/Character.h"
#include "engine/objects/EventImage.h"
#include "engine/objects/MovieBoard.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/controls/Accessory.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/FaceChangeCommand.h"
#include "engine/scenario/commands/ScriptCommand.h"
#include "engine/scenario/commands/SetCommand.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/MarkCommands.h"
#include "tests/support/MovieMaker.h"
#include "tests/support/OggToneEncoder.h"
#include "tests/support/ResourceDescriptions.h"
#include "tests/support/StoryWorld.h"

namespace {

using namespace Objects::Layers;
using Scenario::StatePlaying;

// The tests' stand-in for the select-item tag: the commands that follow are inside the block.
struct EnterBlock : Scenario::ScriptCommand {
    // StatePlaying lets the command right after the tag run next, now with inSelectItem set; if
    // the scene is not a ScenarioScene nothing changes.
    int Execute(Scenes::Scene* scene, Scenario::Element*) override {
        if (auto* story = dynamic_cast<Scenes::ScenarioScene*>(scene)) story->m_conductor.inSelectItem = true;
        return StatePlaying;
    }
};
const Scenario::CommandRegistration<EnterBlock> kEnterBlock("testblock");

// The story's marker after the line under test: it ran, so the story went on.
std::vector<std::string>& g_reached = TestSupport::MarkJournal();

constexpr uint32_t kSky = 0xFF3060C0u;
constexpr uint32_t kGround = 0xFF40A040u;

// One animation, flap, with a single frame that covers the whole 8 by 8 picture. The hot spot and
// position are 0, 0, so they add nothing to the point where a command puts the accessory.
const char* const kAccessory = R"({
  "type": "accessory", "name": "bird", "image": "bird.png", "hotSpot": [0, 0], "cell": [0, 0, 8, 8],
  "animations": [{"name": "flap", "position": [0, 0], "frames": [{"duration": 50, "cell": [0, 0, 8, 8]}]}]
})";

// The members are public because the checks in the case tables reach them through a Placing&.
// Protected members would not be open to them that way, as the lambdas belong to test classes
// derived from this one.
class Placing : public TestSupport::StoryWorld {
public:
    void SetUp() override {
        StoryWorld::SetUp();
        // The journal outlives a single test, so marks of earlier ones are dropped.
        g_reached.clear();
        PutPicture("Background\\sky.png", 320, 180, kSky);
        PutPicture("Background\\ground.png", 320, 180, kGround);
        PutPicture("Event\\cg.png", 320, 180, TestSupport::kRed);
        PutPicture("Accessory\\bird.png", 8, 8, TestSupport::kGreen);
        PutCharacter("hero", TestSupport::kRed);
        PutCharacter("rival", TestSupport::kGreen);
        PutCharacter("hero", TestSupport::kRed, "Face");
        m_tree->Put("Object\\Accessory\\bird.qmobj", TestSupport::ObjectFileBytes(kAccessory));
        // Files of the wrong kind: an accessory where a character belongs, and the other way round.
        m_tree->Put("Object\\Character\\birdie.qmobj", TestSupport::ObjectFileBytes(kAccessory));
        PutCharacter("hero", TestSupport::kRed, "Accessory");
    }

    // Runs the line, then a marker: the story must reach it whatever the line did.
    void Line(const std::string& line) {
        // Emptied on each call, so exactly one mark must come from this script; a second one would
        // fail the comparison too.
        g_reached.clear();
        EXPECT_EQ(Run(line + "\n<testmark value=\"on\">\n"), StatePlaying) << line;
        EXPECT_EQ(g_reached, std::vector<std::string>{"on"}) << line << ": the story stopped";
    }

    // Null for an empty layer as well as for one whose first object is of another kind.
    Objects::Character* CharacterIn(int layer) const {
        return dynamic_cast<Objects::Character*>(First(layer));
    }
    // Looks for the text anywhere in the log, so a row may give only the end of a message, as the
    // one for the missing accessory file does.
    bool Logged(const std::string& text) const { return m_log.Contains(text); }
};

TEST_F(Placing, SetPlacesBackgroundsCharactersFacesAndEventPicturesByLayer) {
    struct Case {
        const char* what;
        const char* line;
        std::function<void(Placing&)> check;
    };
    // Each row runs on an empty scene with an empty log, so the rows do not depend on each other.
    // The asserts sit in lambdas that return nothing: a failed one leaves only that lambda, and
    // the table goes on with the next row.
    const Case cases[] = {
        {"a background at its anchor, opaque, no offset", "<set position=\"背景下\" object=\"sky.png\">",
         [](Placing& t) {
             auto* sky = dynamic_cast<Objects::Background*>(t.First(BackgroundLower));
             ASSERT_NE(sky, nullptr);
             EXPECT_EQ(sky->m_name, "sky.png");
             EXPECT_EQ(sky->m_alpha, 255);
             EXPECT_EQ(sky->m_offsetX, 0.0f);
         }},
        {"a section one screen to the right",
         "<set position=\"背景上\" object=\"sky.png\" section=\"right, middle\">",
         [](Placing& t) {
             ASSERT_NE(t.First(BackgroundUpper), nullptr);
             // A section moves the picture by whole screens of 320 by 180: right adds 320 to x,
             // middle leaves y alone.
             EXPECT_EQ(t.First(BackgroundUpper)->m_offsetX, 320.0f);
             EXPECT_EQ(t.First(BackgroundUpper)->m_offsetY, 0.0f);
         }},
        {"a section that is no section", "<set position=\"背景上\" object=\"sky.png\" section=\"up,left\">",
         [](Placing& t) {
             EXPECT_TRUE(t.Logged("<set> : sectionの指定に誤りがあります(up,left)"));
             ASSERT_NE(t.First(BackgroundUpper), nullptr);
             EXPECT_EQ(t.First(BackgroundUpper)->m_offsetX, 0.0f);
         }},
        {"a background picture that is missing", "<set position=\"背景下\" object=\"none.png\">",
         [](Placing& t) { EXPECT_EQ(t.First(BackgroundLower), nullptr); }},
        {"a character with an expression, fading in at the layer's anchor",
         "<set position=\"立ち絵左\" object=\"hero\" type=\"表情２\">",
         [](Placing& t) {
             Objects::Character* hero = t.CharacterIn(CharacterLeft);
             ASSERT_NE(hero, nullptr);
             EXPECT_EQ(hero->m_name, "hero");
             // Expressions are numbered from 1 in the scripts and from 0 here, so 表情２ gives index
             // 1.
             EXPECT_EQ(hero->m_faceIndex, 1);
             EXPECT_EQ(hero->m_state, Objects::Character::FadingIn);
             // Steps of 34 bring the alpha from 0 to 255 in 8 frames (7 * 34 is only 238). The
             // voice test below counts on this when it runs 10 frames to finish the fade-in.
             EXPECT_EQ(hero->m_fadeStep, 34);
             EXPECT_EQ(hero->m_x, 40.0f);
             EXPECT_EQ(hero->m_y, 100.0f);
         }},
        {"an expression not in the table gives the first",
         "<set position=\"立ち絵右\" object=\"hero\" type=\"笑顔\">",
         [](Placing& t) {
             ASSERT_NE(t.CharacterIn(CharacterRight), nullptr);
             // The set command falls back to expression 0 for an unknown name, while facechange
             // reports it and keeps the face.
             EXPECT_EQ(t.CharacterIn(CharacterRight)->m_faceIndex, 0);
         }},
        {"a face in a face layer", "<set position=\"フェイス下\" object=\"hero\" type=\"表情１\">",
         [](Placing& t) {
             ASSERT_NE(t.CharacterIn(FaceLower), nullptr);
             EXPECT_EQ(t.CharacterIn(FaceLower)->m_x, 10.0f);
         }},
        {"a character whose file is missing", "<set position=\"立ち絵左\" object=\"ghost\">",
         [](Placing& t) {
             EXPECT_TRUE(t.Logged("<set>：読み込みに失敗しました。(ghost)"));
             EXPECT_EQ(t.First(CharacterLeft), nullptr);
         }},
        {"a character file that holds an accessory is dropped",
         "<set position=\"立ち絵左\" object=\"birdie\">",
         [](Placing& t) { EXPECT_EQ(t.First(CharacterLeft), nullptr); }},
        {"one colour for four corners and an alpha above 255",
         "<set position=\"立ち絵中\" object=\"hero\" color=\"ff0000\" alpha=\"300\">",
         [](Placing& t) {
             Objects::Character* hero = t.CharacterIn(CharacterCenter);
             ASSERT_NE(hero, nullptr);
             // A single colour fills the corners, with a top byte of 0, and the alpha of 300 is
             // held at 255.
             EXPECT_EQ(hero->m_colorLeftTop, 0x00FF0000u);
             EXPECT_EQ(hero->m_colorRightBottom, 0x00FF0000u);
             EXPECT_EQ(hero->m_alpha, 255);
             EXPECT_EQ(hero->m_state, Objects::Character::Normal);  // the fade-in stopped
         }},
        {"four colours in corner order, negative alpha",
         "<set position=\"立ち絵中\" object=\"hero\" color=\"000001,000002 000003,000004\" alpha=\"-5\">",
         [](Placing& t) {
             Objects::Character* hero = t.CharacterIn(CharacterCenter);
             ASSERT_NE(hero, nullptr);
             // Commas and spaces both part the colours, also mixed, and the order is left top,
             // right top, left bottom, right bottom. The alpha of -5 is held at 0.
             EXPECT_EQ(hero->m_colorLeftTop, 1u);
             EXPECT_EQ(hero->m_colorRightTop, 2u);
             EXPECT_EQ(hero->m_colorLeftBottom, 3u);
             EXPECT_EQ(hero->m_colorRightBottom, 4u);
             EXPECT_EQ(hero->m_alpha, 0);
         }},
        {"an alpha without colours is left alone",
         "<set position=\"立ち絵中\" object=\"hero\" alpha=\"100\">",
         [](Placing& t) {
             ASSERT_NE(t.CharacterIn(CharacterCenter), nullptr);
             // Without a colour the set command ignores alpha, so the 100 has no effect and the
             // fade-in starts from 0 as usual. The objectcolor command differs: it takes an alpha
             // alone.
             EXPECT_EQ(t.CharacterIn(CharacterCenter)->m_alpha, 0);
             EXPECT_EQ(t.CharacterIn(CharacterCenter)->m_state, Objects::Character::FadingIn);
         }},
        {"two colours are an error",
         "<set position=\"立ち絵中\" object=\"hero\" color=\"ff0000,00ff00\" alpha=\"9\">",
         [](Placing& t) {
             EXPECT_TRUE(t.Logged("<set>：color指定に誤りがあります。(ff0000,00ff00)"));
             ASSERT_NE(t.CharacterIn(CharacterCenter), nullptr);
             // Two colours fit neither one for all corners nor one for each. The corners keep the
             // 0xFFFFFFFF they started with, and the alpha of 9 is dropped together with the
             // colours; the character itself stays placed.
             EXPECT_EQ(t.CharacterIn(CharacterCenter)->m_colorLeftTop, 0xFFFFFFFFu);
             EXPECT_EQ(t.CharacterIn(CharacterCenter)->m_alpha, 0);
         }},
        {"a word where a colour belongs", "<set position=\"立ち絵中\" object=\"hero\" color=\"red\">",
         [](Placing& t) { EXPECT_TRUE(t.Logged("<set>：color指定に誤りがあります。(red)")); }},
        {"an event picture fading in", "<set position=\"イベント上\" object=\"cg.png\">",
         [](Placing& t) {
             auto* image = dynamic_cast<Objects::EventImage*>(t.First(EventUpper));
             ASSERT_NE(image, nullptr);
             EXPECT_EQ(image->m_state, Objects::EventImage::FadingIn);
             // The opacity is read from the first vertex of the picture's board; 0 is the start of
             // the fade-in.
             EXPECT_EQ(image->m_pBoard->m_pVertex->m_alpha, 0);
         }},
        {"an event picture that is missing", "<set position=\"イベント上\" object=\"none.png\">",
         [](Placing& t) { EXPECT_EQ(t.First(EventUpper), nullptr); }},
        {"a layer that takes nothing", "<set position=\"UI\" object=\"hero\">",
         [](Placing& t) {
             EXPECT_EQ(t.First(UI), nullptr);
             EXPECT_TRUE(t.m_log.Lines().empty());
         }},
        {"a layer that does not exist", "<set position=\"天井\" object=\"hero\">",
         [](Placing& t) { EXPECT_TRUE(t.m_log.Lines().empty()); }},
        {"no object", "<set position=\"立ち絵左\">",
         [](Placing& t) { EXPECT_TRUE(t.Logged("<set> : positionとobjectの指定が必要です。")); }},
        {"no position", "<set object=\"hero\">",
         [](Placing& t) { EXPECT_TRUE(t.Logged("<set> : positionとobjectの指定が必要です。")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Objects().DeleteAll();
        m_log.Clear();
        Line(c.line);
        c.check(*this);
    }
}

TEST_F(Placing, ANewCharacterReplacesTheLayersFadingOrAtOnceWhileSkipping) {
    for (int mode : {Scenario::DisplayNormal, Scenario::DisplaySkipAll, Scenario::DisplayJump}) {
        SCOPED_TRACE(mode);
        Objects().DeleteAll();
        // Placed in normal mode, which the end of each pass restores: in jump mode a set outside a
        // block would not run.
        Line("<set position=\"立ち絵左\" object=\"hero\">");
        Objects::Character* old = CharacterIn(CharacterLeft);
        ASSERT_NE(old, nullptr);
        Story().m_conductor.displayMode = mode;
        // Jump mode places only inside a select-item block.
        Line(std::string(mode == Scenario::DisplayJump ? "<testblock>" : "") +
             "<set position=\"立ち絵左\" object=\"rival\">");
        // Taken before any frame runs, so it shows what the command itself left behind.
        const std::vector<std::string> names = LayerNames(CharacterLeft);
        auto* rival = dynamic_cast<Objects::Character*>(Objects().Find("rival"));
        ASSERT_NE(rival, nullptr);
        if (mode == Scenario::DisplayNormal) {
            EXPECT_EQ(names, (std::vector<std::string>{"hero", "rival"}));
            // Both stand in the layer during the change, the old one first. In steps of 10 even a
            // full 255 is gone in 26 frames, so the 30 below are enough.
            EXPECT_EQ(old->m_state, Objects::Character::FadingOut);
            EXPECT_EQ(old->m_fadeStep, 10);
            EXPECT_EQ(rival->m_state, Objects::Character::FadingIn);
            Frames(30);  // the old one fades out and goes, the new one is in
            EXPECT_EQ(LayerNames(CharacterLeft), std::vector<std::string>{"rival"});
            EXPECT_EQ(rival->m_alpha, 255);
        } else {
            // The old character has left the manager here, so its pointer must not be used on this
            // branch; it is read only where the fade still holds it in the layer.
            EXPECT_EQ(names, std::vector<std::string>{"rival"});
            EXPECT_EQ(rival->m_alpha, 255);
            EXPECT_EQ(rival->m_state, Objects::Character::Normal);
        }
        Story().m_conductor.displayMode = Scenario::DisplayNormal;
    }
}

TEST_F(Placing, ABackgroundReplacesOnlyTheOneAtTheSameOffset) {
    Line("<set position=\"背景下\" object=\"sky.png\">");
    Line("<set position=\"背景下\" object=\"ground.png\" section=\"center,bottom\">");
    // The offsets differ, 0, 0 against 0, 180, so neither replaces the other.
    EXPECT_EQ(LayerNames(BackgroundLower), (std::vector<std::string>{"sky.png", "ground.png"}));
    EXPECT_EQ(Objects().Find("ground.png")->m_offsetY, 180.0f);
    // No section means offset 0, 0, which is where sky.png stands; only that one is replaced.
    Line("<set position=\"背景下\" object=\"ground.png\">");
    Frame();  // the replaced one goes at the end of the next update
    EXPECT_EQ(LayerNames(BackgroundLower), (std::vector<std::string>{"ground.png", "ground.png"}));
    // Both are now called ground.png, so a search by name could not tell them apart. The first in
    // the layer is the older one, still at 180; the new one was added after it.
    EXPECT_EQ(First(BackgroundLower)->m_offsetY, 180.0f);
}

TEST_F(Placing, ABackgroundNamedWithoutAnExtensionIsALoopingSilentMovie) {
    // The movie is written as a real file in the resource folder, so its directory has to exist
    // before the file is made.
    const std::string folder = m_tree->ResourceFolder() + "Movie/";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(TestSupport::MakeMovie(
        folder + "waves.dat", TestSupport::MovieSpec{"color=c=blue:s=32x16:r=10:d=0.3,format=rgb24[out0]"}));
    // With no extension the name stands for waves.dat in the Movie folder. The section shifts a
    // movie just as it does a picture: left is -320 and top is -180.
    Line("<set position=\"背景下\" object=\"waves\" section=\"left,top\">");
    auto* movie = dynamic_cast<Objects::MovieBoard*>(First(BackgroundLower));
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->m_name, "waves");
    EXPECT_EQ(movie->m_loop, 1);
    EXPECT_EQ(movie->m_renderer.GetVolume(), -10000);
    EXPECT_EQ(movie->m_offsetX, -320.0f);
    EXPECT_EQ(movie->m_offsetY, -180.0f);
    EXPECT_EQ(movie->m_alpha, 255);

    Line("<set position=\"背景上\" object=\"tides\">");  // no such movie
    EXPECT_EQ(First(BackgroundUpper), nullptr);
}

TEST_F(Placing, TheVoiceTargetMovesTheMouthOfTheCharacterPlacedAtANamedLayerOnly) {
    m_settings.Voice.MouseThresholdLow = 1;
    m_settings.Voice.MouseThresholdHigh = 2;
    TestSupport::OggTone tone;
    m_tree->Put(Audio::SoundManager::VoiceFolder("v01") + "\\v01.ogg", TestSupport::EncodeOggTone(tone));
    // The voice is loaded before the characters are placed, and played only after they have faded
    // in.
    ASSERT_TRUE(m_sound->Load("v01", Audio::SoundKindVoice, false, true));
    // A target list may hold several layer names; the hero's own layer is among them, so he
    // follows v01. The rival names only the other layer, and the third character names its own
    // layer but no voice file, so those two must keep their mouths shut.
    Line("<set position=\"立ち絵左\" object=\"hero\" voicetarget=\"立ち絵右 立ち絵左\" voicefile=\"v01\">");
    Line("<set position=\"立ち絵右\" object=\"rival\" voicetarget=\"立ち絵左\" voicefile=\"v01\">");
    Line("<set position=\"立ち絵中\" object=\"hero\" voicetarget=\"立ち絵中\">");  // no voice file
    Frames(10);  // faded in: a character fading never opens its mouth
    m_sound->Play("v01", 0);
    // The voice has to be mixed before the listeners are told, as the gain they get comes from the
    // mixed sound.
    MixPeak(4096);
    m_sound->NotifyGainListeners();
    // Looked up by layer, because two of the characters are both called hero. Cell 0 is the closed
    // mouth.
    auto mouth = [this](int layer) { return CharacterIn(layer)->m_mouth.m_cellIndex; };
    EXPECT_NE(mouth(CharacterLeft), 0);
    EXPECT_EQ(mouth(CharacterRight), 0);
    EXPECT_EQ(mouth(CharacterCenter), 0);
}

TEST_F(Placing, ExpressionsAreNamedByFullWidthNumbersUpToNinetyNine) {
    // The index is the number minus 1, so 表情１ is 0 and 表情９９ is 98. Three digits, half-width
    // digits, no digits or a space in front give -1, which is no index.
    const std::pair<const char*, int> names[] = {
        {"表情１", 0}, {"表情９", 8}, {"表情１０", 9}, {"表情９９", 98}, {"表情１００", -1},
        {"表情0", -1}, {"表情1", -1}, {"表情", -1},    {"", -1},         {" 表情１", -1},
    };
    for (const auto& [name, index] : names)
        EXPECT_EQ(Scenario::FaceChangeCommand::FaceIndexFromName(name), index) << name;
    // The tenth name byte for byte in code page 932: 表 情 １ ０.
    EXPECT_EQ(Scenario::FaceChangeCommand::FaceIndexFromName("\x95\x5c\x8f\xee\x82\x50\x82\x4f"), 9);
}

TEST_F(Placing, FaceChangeCheekChangeAndAnimationActOnThePlacedCharacter) {
    Line("<set position=\"立ち絵左\" object=\"hero\">");
    Line("<set position=\"背景下\" object=\"sky.png\">");
    Objects::Character* hero = CharacterIn(CharacterLeft);
    ASSERT_NE(hero, nullptr);
    // Raw pointers to parts that the hero owns; they hold only as long as he is not removed, so
    // this test does not empty the scene between rows.
    Objects::Animation* idle = hero->m_backAnimations[0].get();
    Objects::Animation* wave = hero->m_backAnimations[1].get();
    struct Case {
        const char* line;
        const char* logged;  // empty: nothing is written
        std::function<void()> check;
    };
    // The rows act on one hero in order, and several check that what an earlier row set is still
    // there: a bad expression leaves face 1, and an unknown visible value or another cheek type
    // leaves the blush shown. Leaving out visible hides it.
    const Case cases[] = {
        {"<facechange object=\"hero\" type=\"表情２\">", "", [&] { EXPECT_EQ(hero->m_faceIndex, 1); }},
        {"<facechange object=\"hero\" type=\"表情１００\">",
         "<facechange>：無効なインデックスが指定されました。(表情１００)",
         [&] { EXPECT_EQ(hero->m_faceIndex, 1); }},
        {"<facechange object=\"hero\">", "<facechange>：無効なインデックスが指定されました。()", nullptr},
        {"<facechange type=\"表情１\">", "<facechange>：objectの指定が必要です。", nullptr},
        {"<facechange object=\"sky.png\" type=\"表情１\">",
         "<facechange>：キャラクターが見つかりません。(sky.png)", nullptr},
        {"<cheekchange object=\"hero\" type=\"blush\" visible=\"on\">", "",
         [&] { EXPECT_EQ(hero->m_cheeks.m_shown, 1); }},
        {"<cheekchange object=\"hero\" type=\"blush\" visible=\"maybe\">",
         "<cheekchange>：visibleに不明な値が指定されました。maybe)",
         [&] { EXPECT_EQ(hero->m_cheeks.m_shown, 1); }},
        {"<cheekchange object=\"hero\" type=\"tears\" visible=\"off\">", "",
         [&] { EXPECT_EQ(hero->m_cheeks.m_shown, 1); }},
        {"<cheekchange object=\"hero\" type=\"blush\">", "", [&] { EXPECT_EQ(hero->m_cheeks.m_shown, 0); }},
        {"<cheekchange object=\"hero\">", "<cheekchange>：typeの指定が必要です。(hero)", nullptr},
        {"<cheekchange type=\"blush\">", "<cheekchange>：objectの指定が必要です。", nullptr},
        {"<cheekchange object=\"nobody\" type=\"blush\">",
         "<cheekchange>：キャラクターが見つかりません。(nobody)", nullptr},
        {"<cheekchange object=\"sky.png\" type=\"blush\">",
         "<cheekchange>：キャラクターではありません。(sky.png)", nullptr},
        {"<animation object=\"hero\" type=\"wave\" loop=\"on\">", "",
         [&] {
             // Starting one animation stops and hides the one shown before, so the two do not
             // overlap.
             EXPECT_EQ(wave->m_mode, Objects::Animation::Looping);
             EXPECT_EQ(wave->m_visible, 1);
             EXPECT_EQ(idle->m_mode, Objects::Animation::Stopped);
             EXPECT_EQ(idle->m_visible, 0);
         }},
        {"<animation object=\"hero\" type=\"wave\">", "",
         [&] { EXPECT_EQ(wave->m_mode, Objects::Animation::Once); }},
        {"<animation object=\"hero\" type=\"wave\" state=\"off\">", "",
         [&] {
             // Switching off the named animation brings idle back, from its first frame.
             EXPECT_EQ(wave->m_mode, Objects::Animation::Stopped);
             EXPECT_EQ(idle->m_visible, 1);  // the default shows again
             EXPECT_EQ(idle->m_frameIndex, 0);
         }},
        {"<animation object=\"hero\" type=\"dance\">",
         "<animation>：指定のアニメーションが存在しません。(dance)", nullptr},
        {"<animation object=\"hero\">", "<animation>：typeの指定が必要です。", nullptr},
        {"<animation type=\"wave\">", "<animation>：objectの指定が必要です。", nullptr},
        {"<animation object=\"nobody\" type=\"wave\">", "<animation>：指定のobjectが存在しません。(nobody)",
         nullptr},
        {"<animation object=\"sky.png\" type=\"wave\">",
         "<animation>：指定のアニメーションが存在しません。(wave)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        m_log.Clear();
        Line(c.line);
        // The text after the check is built only when the check fails, and then the log holds at
        // least one line, so front() is valid.
        if (*c.logged == '\0')
            EXPECT_TRUE(m_log.Lines().empty()) << m_log.Lines().front();
        else
            EXPECT_TRUE(Logged(c.logged));
        if (c.check) c.check();
    }
}

TEST_F(Placing, PictureAddsAnEventPictureAtAPointOverTheOthers) {
    struct Case {
        const char* line;
        const char* logged;
        int added;  // pictures in the upper event layer afterwards
        float x, y;
    };
    // The pictures pile up from row to row, since the scene is not emptied. An unreadable x counts
    // as 0, and a y too large is held at INT_MAX, compared as a float on both sides. A row with a
    // missing attribute or an unknown layer adds nothing.
    const Case cases[] = {
        {"<picture name=\"cg.png\" x=\"12\" y=\"-7\" position=\"イベント上\">", "", 1, 12.0f, -7.0f},
        {"<picture name=\"cg.png\" x=\"abc\" y=\"99999999999\" position=\"イベント上\">", "", 2, 0.0f,
         2147483647.0f},
        {"<picture x=\"1\" y=\"1\" position=\"イベント上\">", "<picture>：nameの指定が必要です。", 0, 0, 0},
        {"<picture name=\"cg.png\" y=\"1\" position=\"イベント上\">", "<picture>：xの指定が必要です。", 0, 0,
         0},
        {"<picture name=\"cg.png\" x=\"1\" position=\"イベント上\">", "<picture>：yの指定が必要です。", 0, 0,
         0},
        {"<picture name=\"cg.png\" x=\"1\" y=\"1\">", "<picture>：positionの指定が必要です。", 0, 0, 0},
        {"<picture name=\"cg.png\" x=\"1\" y=\"1\" position=\"天井\">", "", 0, 0, 0},
    };
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        m_log.Clear();
        Line(c.line);
        if (*c.logged != '\0') {
            EXPECT_TRUE(Logged(c.logged));
        }
        expected += c.added > 0 ? 1 : 0;
        std::vector<Objects::Object*> upper;
        Objects().GetLayerObjects(EventUpper, upper);
        ASSERT_EQ(static_cast<int>(upper.size()), expected);  // the older pictures stay
        // The last entry is the picture just added, which lies over the older ones.
        if (c.added > 0) {
            auto* image = dynamic_cast<Objects::EventImage*>(upper.back());
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->m_x, c.x);
            EXPECT_EQ(image->m_y, c.y);
            EXPECT_EQ(image->m_state, Objects::EventImage::FadingIn);
        }
    }
}

TEST_F(Placing, AccessoryPlacesAMovingPictureWithItsJumpTarget) {
    struct Case {
        const char* what;
        const char* line;
        const char* logged;
        bool placed;
        float x, y, moveX;
    };
    // A coordinate that is missing or unreadable falls back to the layer's anchor, 40, 100 on the
    // left and 240, 100 on the right; so x="left" does not become 0, as an unreadable x does for
    // picture. An unreadable or missing movex gives 0, no movement.
    const Case cases[] = {
        {"x only keeps the anchor's y",
         "<accessory object=\"bird\" position=\"立ち絵左\" x=\"5\" movex=\"1.5\" "
         "jumpfile=\"next\" jumpblock=\"here\">",
         "", true, 5.0f, 100.0f, 1.5f},
        {"at the anchor, still", "<accessory object=\"bird\" position=\"立ち絵右\">", "", true, 240.0f,
         100.0f, 0.0f},
        {"words for numbers", "<accessory object=\"bird\" position=\"立ち絵右\" x=\"left\" movex=\"fast\">",
         "", true, 240.0f, 100.0f, 0.0f},
        {"no object", "<accessory position=\"立ち絵左\">", "<accessory>：objectの指定が必要です。", false, 0,
         0, 0},
        {"no position", "<accessory object=\"bird\">", "<accessory>：positionの指定が必要です。", false, 0, 0,
         0},
        {"a layer that does not exist", "<accessory object=\"bird\" position=\"天井\">",
         "<accessory>：不明なレイヤーです。(天井)", false, 0, 0, 0},
        {"a missing file", "<accessory object=\"cat\" position=\"立ち絵左\">", "Accessory\\cat.qmobj)", false,
         0, 0, 0},
        {"a file that holds a character", "<accessory object=\"hero\" position=\"立ち絵左\">",
         "<accessory>：アクセサリーではないオブジェクトが指定されています。(hero)", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Objects().DeleteAll();
        m_log.Clear();
        Line(c.line);
        if (*c.logged != '\0') {
            EXPECT_TRUE(Logged(c.logged));
        }
        auto* bird = dynamic_cast<Controls::Accessory*>(Objects().Find("bird"));
        // Presence is compared both ways, so a row with a mistake fails if an accessory was placed
        // after all. The continue below then keeps a null pointer from being read.
        ASSERT_EQ(bird != nullptr, c.placed);
        if (!c.placed) continue;
        EXPECT_EQ(bird->m_x, c.x);
        EXPECT_EQ(bird->m_y, c.y);
        EXPECT_EQ(bird->m_startX, c.x);
        EXPECT_EQ(bird->m_moveX, c.moveX);
        EXPECT_EQ(bird->m_fadeState, Controls::Accessory::FadingIn);
        // 16 a frame fades in within 16 frames, as 16 * 16 is 256.
        EXPECT_EQ(bird->m_fadeStep, 16);
    }
    Objects().DeleteAll();
    Line("<accessory object=\"bird\" position=\"立ち絵左\" jumpfile=\"next\" jumpblock=\"here\">");
    auto* bird = dynamic_cast<Controls::Accessory*>(Objects().Find("bird"));
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->m_jumpFile, "next");
    EXPECT_EQ(bird->m_jumpBlock, "here");
    // The animation command is not limited to characters: it also finds an accessory's part by
    // name.
    Line("<animation object=\"bird\" type=\"flap\" loop=\"on\">");
    EXPECT_EQ(dynamic_cast<Objects::Animation*>(bird->FindPart("flap"))->m_mode, Objects::Animation::Looping);

    // Skipping: shown within one frame.
    Objects().DeleteAll();
    Story().m_conductor.displayMode = Scenario::DisplaySkipRead;
    Line("<accessory object=\"bird\" position=\"立ち絵左\">");
    ASSERT_NE(Objects().Find("bird"), nullptr);
    EXPECT_EQ(dynamic_cast<Controls::Accessory*>(Objects().Find("bird"))->m_fadeStep, 255);
}

TEST_F(Placing, EventGraphicEndClearsTheLowerLayerAtOnceAndFadesTheUpperOne) {
    Line("<picture name=\"cg.png\" x=\"0\" y=\"0\" position=\"イベント下\">");
    Line("<picture name=\"cg.png\" x=\"0\" y=\"0\" position=\"イベント上\">");
    // Lets both pictures finish fading in, so the fade-out seen below comes from the command.
    Frames(20);
    // The button and the name are filled first, so that the cleared values checked below are the
    // work of eventgraphicend and not the defaults.
    Story().ShowEventGraphicClickButton(3);
    m_play.eventGraphicName = "ev01";
    Line("<eventgraphicend>");
    // Checked with no frame run: the lower layer is emptied inside the command, while the upper
    // picture is still there, only fading.
    EXPECT_TRUE(LayerNames(EventLower).empty());
    auto* upper = dynamic_cast<Objects::EventImage*>(First(EventUpper));
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->m_state, Objects::EventImage::FadingOut);
    EXPECT_EQ(Story().m_cgClickLayout.m_visible, 0);
    EXPECT_EQ(Story().m_cgDisplayIndex, 0);
    EXPECT_EQ(m_play.eventGraphicButton, 0);
    EXPECT_TRUE(m_play.eventGraphicName.empty());
    // The upper picture leaves its layer by itself when its fade ends, within these 17 frames.
    Frames(17);
    EXPECT_TRUE(LayerNames(EventUpper).empty());
}

// In jump mode the scene-changing commands run only inside select-item blocks, in every other mode
// only outside them: a command that may run writes its line for the missing attributes.
TEST_F(Placing, TheJumpRuleDecidesWhetherACommandRuns) {
    struct Case {
        const char* line;
        const char* logged;
    };
    // The message about a missing attribute tells whether a command got past the jump rule, which
    // must therefore be checked before the attributes. For effect an unknown name does the same
    // job.
    const Case cases[] = {
        {"<set>", "<set> : positionとobjectの指定が必要です。"},
        {"<accessory>", "<accessory>：objectの指定が必要です。"},
        {"<animation>", "<animation>：objectの指定が必要です。"},
        {"<facechange>", "<facechange>：objectの指定が必要です。"},
        {"<cheekchange>", "<cheekchange>：objectの指定が必要です。"},
        {"<move>", "<move>：sourceとdestinationの指定が必要です。"},
        {"<objectcolor>", "<objectcolor>：オブジェクトの指定が必要です。"},
        {"<effect name=\"ない\">", "<effect>存在しないエフェクトです。:ない"},
    };
    struct Mode {
        int mode;
        bool inBlock;
        bool runs;
    };
    // A command runs when being in jump mode and being inside a block are both true or both false.
    const Mode modes[] = {
        {Scenario::DisplayNormal, false, true},
        {Scenario::DisplayNormal, true, false},
        {Scenario::DisplayJump, false, false},
        {Scenario::DisplayJump, true, true},
    };
    for (const Mode& mode : modes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.line) + " in mode " + std::to_string(mode.mode) +
                         (mode.inBlock ? " inside a block" : ""));
            m_log.Clear();
            Story().m_conductor.displayMode = mode.mode;
            // Line also demands the marker, so a command held back by the rule must still let the
            // story go on. Each script has to start outside a block, or the jump rows without one
            // would inherit it from the rows before and run.
            Line(std::string(mode.inBlock ? "<testblock>" : "") + c.line);
            // Both directions are checked: the line must also be missing where the command may not
            // run.
            EXPECT_EQ(Logged(c.logged), mode.runs);
        }
    }
}

}  // namespace
