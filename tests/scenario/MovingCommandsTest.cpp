// The commands that move placed characters and backgrounds, steer the scenario scene's camera and
// colour placed objects, run through the conductor and followed frame by frame.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/objects/Background.h"
#include "engine/objects/Character.h"
#include "engine/objects/ObjectManager.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/MoveCommand.h"
#include "engine/scenario/commands/ScriptCommand.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/states/StateId.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/StoryWorld.h"

namespace {

using namespace Objects::Layers;
using Scenario::StatePlaying;

// Puts the command that follows on the same line inside a select-item block: the flag is set on
// the conductor, and StatePlaying lets it go straight on. A scene that is not a ScenarioScene is
// left as it is.
struct EnterMoveBlock : Scenario::ScriptCommand {
    int Execute(Scenes::Scene* scene, Scenario::Element*) override {
        if (auto* story = dynamic_cast<Scenes::ScenarioScene*>(scene)) story->m_conductor.inSelectItem = true;
        return StatePlaying;
    }
};
const Scenario::CommandRegistration<EnterMoveBlock> kEnterBlock("testmoveblock");

class Moving : public TestSupport::StoryWorld {
public:
    void SetUp() override {
        StoryWorld::SetUp();
        PutPicture("Background\\sky.png", 320, 180, 0xFF3060C0u);
        PutCharacter("hero", TestSupport::kRed);
    }
    // The hero stands in the left layer, fully shown.
    Objects::Character* PlaceHero() {
        // Skipping makes the set command place the character at full alpha with no fade-in, so no
        // frames are needed first. Normal mode comes back before the return, or the moves under
        // test would finish at once.
        Story().m_conductor.displayMode = Scenario::DisplaySkipAll;
        // An EXPECT, because gtest's ASSERT macros need a function that returns void. A failed
        // placing shows as a null pointer, which the callers assert on.
        EXPECT_EQ(Run("<set position=\"立ち絵左\" object=\"hero\">"), StatePlaying);
        Story().m_conductor.displayMode = Scenario::DisplayNormal;
        return dynamic_cast<Objects::Character*>(Objects().Find("hero"));
    }
    Objects::Background* PlaceSky(const char* layer = "背景上") {
        Run(std::string("<set position=\"") + layer + "\" object=\"sky.png\">");
        return dynamic_cast<Objects::Background*>(Objects().Find("sky.png"));
    }
};

TEST_F(Moving, SpeedsCurvesAndDestinationsAreReadAsTheScriptsWriteThem) {
    // Frames are milliseconds times the frame rate over 1000, cut to a whole number: 500 * 60 /
    // 1000 is 30, while 10 gives 0.6 and so 0. Empty or unreadable text counts as 1000. The last
    // value is held at INT_MAX before the product, which needs 64 bits: 2147483647 * 60 / 1000 is
    // 128849018.
    const std::pair<const char*, int> speeds[] = {
        {"500", 30}, {"1000", 60}, {"", 60},    {"abc", 60},
        {"0", 0},    {"10", 0},    {"-500", 0}, {"99999999999", static_cast<int>(INT_MAX * 60LL / 1000)},
    };
    for (const auto& [text, frames] : speeds)
        EXPECT_EQ(Scenario::MoveCommand::ParseSpeed(text), frames) << text;
    m_settings.System.GameFps = 30;
    EXPECT_EQ(Scenario::MoveCommand::ParseSpeed("1000"), 30);
    m_settings.System.GameFps = 0;  // treated as 60
    EXPECT_EQ(Scenario::MoveCommand::ParseSpeed("500"), 30);

    // Names are matched with their case, so ACC is not acc; a name that is not recognised falls
    // back to 0, the line curve.
    const std::pair<const char*, int> curves[] = {{"line", 0}, {"acc", 1}, {"dec", 2}, {"", 0}, {"ACC", 0}};
    for (const auto& [text, curve] : curves)
        EXPECT_EQ(Scenario::MoveCommand::ParseCurve(text), curve) << text;

    // A destination is two numbers parted by a comma or spaces. One number, three or none give (0,
    // 0), which only the log tells apart from a real "0,0".
    const std::pair<const char*, Input::Point> destinations[] = {
        {"0,576", {0, 576}}, {" -10 , 20", {-10, 20}}, {"1 2", {1, 2}},
        {"12", {0, 0}},      {"1,2,3", {0, 0}},        {"", {0, 0}},
    };
    for (const auto& [text, point] : destinations) {
        const Input::Point read = Scenario::MoveCommand::ParseDestination(text);
        EXPECT_EQ(read.x, point.x) << text;
        EXPECT_EQ(read.y, point.y) << text;
    }
    EXPECT_TRUE(m_log.Contains("<move>：移動先の指定が不正です。(destination:1,2,3)"));
    // A fade over any number of frames takes at least one step a frame.
    EXPECT_EQ(Scenario::MoveCommand::FadeStep(30), 8);
    // 255 / 300 is 0 in whole numbers and is raised to 1, where 255 / 30 above is cut from 8.5 to
    // 8.
    EXPECT_EQ(Scenario::MoveCommand::FadeStep(300), 1);
    // Zero frames must not reach the division; the step is then the full 255, which ends the fade
    // in one go.
    EXPECT_EQ(Scenario::MoveCommand::FadeStep(0), 255);
}

TEST_F(Moving, CharactersWalkToTheDestinationsPlaceAlongTheirCurveAndChangeLayer) {
    // From x 40 (left) to 240 (right) over 30 frames; at half time.
    const std::pair<const char*, float> curves[] = {{"line", 140.0f}, {"acc", 90.0f}, {"dec", 190.0f}};
    // The path is 200 wide. Halfway in time, line has covered 0.5 of it (40 + 100), acc 0.25 (40 +
    // 50) and dec 0.75 (40 + 150).
    for (const auto& [curve, half] : curves) {
        SCOPED_TRACE(curve);
        Objects().DeleteAll();
        Objects::Character* hero = PlaceHero();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(
            Run(std::string("<move source=\"立ち絵左\" destination=\"立ち絵右\" speed=\"500\" vertical=\"7\" "
                            "fcurve=\"") +
                curve + "\">"),
            StatePlaying);
        // The layer changes within the command itself, before a single frame has run; only the
        // position takes time.
        EXPECT_TRUE(LayerNames(CharacterLeft).empty());
        EXPECT_EQ(LayerNames(CharacterRight), std::vector<std::string>{"hero"});
        EXPECT_EQ(hero->m_layer, CharacterRight);
        Frames(16);  // the first update stands at the start, the 16th at frame 15 of 30
        EXPECT_NEAR(hero->m_x, half, 0.5f);
        // 36 updates in all, past the 31st where frame 30 is reached. The position must rest on
        // the exact target, so no tolerance is given.
        Frames(20);
        EXPECT_EQ(hero->m_x, 240.0f);
        EXPECT_EQ(hero->m_y, 7.0f);
        EXPECT_EQ(hero->m_alpha, 255);
    }
}

TEST_F(Moving, AtOnceWhileSkippingOrWithSpeedZeroAndFadingOutWithTransparent) {
    struct Case {
        const char* what;
        int mode;
        const char* attributes;
        bool gone;  // right after the command
        int layer;  // where the hero stands when still there
    };
    // Speed 0 and the skip modes both finish the move inside the command. The layer of 0 in the
    // transparent rows is not read.
    const Case cases[] = {
        {"speed 0", Scenario::DisplayNormal, "speed=\"0\"", false, CharacterRight},
        {"skipping", Scenario::DisplaySkipRead, "speed=\"2000\"", false, CharacterRight},
        {"skipping, transparent: gone, not moved", Scenario::DisplaySkipAll, "transparent=\"on\"", true, 0},
        {"speed 0, transparent", Scenario::DisplayNormal, "speed=\"0\" transparent=\"on\"", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Objects().DeleteAll();
        Objects::Character* hero = PlaceHero();
        ASSERT_NE(hero, nullptr);
        // Set after PlaceHero, which switches back to normal mode before it returns.
        Story().m_conductor.displayMode = c.mode;
        Run(std::string("<move source=\"立ち絵左\" destination=\"立ち絵右\" ") + c.attributes + ">");
        Story().m_conductor.displayMode = Scenario::DisplayNormal;
        // The hero has left the manager here, so his pointer must not be used; the check goes by
        // name.
        if (c.gone) {
            EXPECT_EQ(Objects().Find("hero"), nullptr);
            continue;
        }
        EXPECT_EQ(LayerNames(c.layer), std::vector<std::string>{"hero"});
        EXPECT_EQ(hero->m_x, 240.0f);
        // One more update must not shift him: no movement may be left running.
        Frame();
        EXPECT_EQ(hero->m_x, 240.0f);
    }
}

TEST_F(Moving, ATransparentMoveLongerThan255FramesStillFadesOutAndEnds) {
    Objects::Character* hero = PlaceHero();
    ASSERT_NE(hero, nullptr);
    // Ten seconds: 600 frames, where 255 / 600 would be a step of nothing.
    Run("<move source=\"立ち絵左\" destination=\"立ち絵右\" speed=\"10000\" transparent=\"on\">");
    EXPECT_EQ(hero->m_state, Objects::Character::FadingOut);
    EXPECT_EQ(hero->m_fadeStep, 1);
    // From 255 down by 1 a frame, 100 frames leave about 155, hence the bound of 160.
    Frames(100);
    EXPECT_LT(hero->m_alpha, 160);
    // 260 frames in all outlast the 255 steps, so the hero is gone long before the 600 frames of
    // the walk are over.
    Frames(160);
    EXPECT_EQ(Objects().Find("hero"), nullptr);

    Objects::Background* sky = PlaceSky();
    ASSERT_NE(sky, nullptr);
    Run("<move source=\"背景上\" destination=\"0,0\" speed=\"10000\" transparent=\"on\">");
    EXPECT_EQ(sky->m_fadeStep, 1);
    Frames(260);
    EXPECT_EQ(Objects().Find("sky.png"), nullptr);
}

TEST_F(Moving, BackgroundsSlideToAPointOrVanishWithTransparent) {
    Objects::Background* sky = PlaceSky();
    ASSERT_NE(sky, nullptr);
    Run("<move source=\"背景上\" destination=\"0 180\" speed=\"500\">");
    // The first update stands at the start, so 30 frames of movement need 31 updates.
    Frames(31);
    EXPECT_EQ(sky->m_x, 0.0f);
    EXPECT_EQ(sky->m_y, 180.0f);

    // A destination of one number: reported, and the move goes to (0, 0) all the same.
    Run("<move source=\"背景上\" destination=\"12\" speed=\"0\">");
    EXPECT_TRUE(m_log.Contains("<move>：移動先の指定が不正です。(destination:12)"));
    EXPECT_EQ(sky->m_y, 0.0f);

    Run("<move source=\"背景上\" destination=\"0,0\" speed=\"500\" transparent=\"on\">");
    EXPECT_EQ(sky->m_fadeState, Objects::Background::FadingOut);
    EXPECT_EQ(sky->m_fadeStep, 8);
    // 255 in steps of 8 takes 32 frames; 40 leave some room.
    Frames(40);
    EXPECT_EQ(Objects().Find("sky.png"), nullptr);

    sky = PlaceSky("背景下");
    ASSERT_NE(sky, nullptr);
    // No frame follows the command: in a skip mode the background is gone when Run returns.
    Story().m_conductor.displayMode = Scenario::DisplaySkipRead;
    Run("<move source=\"背景下\" destination=\"5,5\" transparent=\"on\">");
    EXPECT_EQ(Objects().Find("sky.png"), nullptr);
}

TEST_F(Moving, MistakesInAMoveAreReportedAndMoveNothing) {
    Objects::Character* hero = PlaceHero();
    ASSERT_NE(hero, nullptr);
    // The second text is the expected log line; an empty one means that nothing may be logged.
    // With speed 0, a move wrongly carried out would show in m_x without a frame.
    const std::pair<const char*, const char*> cases[] = {
        {"<move destination=\"立ち絵右\">", "<move>：sourceとdestinationの指定が必要です。"},
        {"<move source=\"立ち絵左\">", "<move>：sourceとdestinationの指定が必要です。"},
        {"<move source=\"天井\" destination=\"立ち絵右\">", "<move>：不明なレイヤーです。(src:天井)"},
        {"<move source=\"立ち絵左\" destination=\"天井\" speed=\"0\">",
         "<move>：不明なレイヤーです。(destination:天井)"},
        {"<move source=\"立ち絵中\" destination=\"立ち絵右\" speed=\"0\">", ""},  // an empty layer
    };
    for (const auto& [line, logged] : cases) {
        SCOPED_TRACE(line);
        // The first two rows expect the same message, so the log is emptied to keep one from
        // passing on the other's line.
        m_log.Clear();
        EXPECT_EQ(Run(line), StatePlaying);
        if (*logged != '\0') {
            EXPECT_TRUE(m_log.Contains(logged));
        } else {
            EXPECT_TRUE(m_log.Lines().empty());
        }
        EXPECT_EQ(LayerNames(CharacterLeft), std::vector<std::string>{"hero"});
        EXPECT_EQ(hero->m_x, 40.0f);
    }
}

TEST_F(Moving, TheCameraCentresAPointZoomsAndResets) {
    Drawing::MovableCamera& camera = Story().m_movableCamera;
    struct Case {
        const char* line;
        const char* logged;
        int frames;  // updates after the command
        float panX, panY, scale;
    };
    // Rows build on the camera left by the row before, so their order matters. A move sets the pan
    // to the point minus the screen's centre (160, 90): 200, 100 gives 40, 10, and -40 with an
    // unreadable y counted as 0 gives -200, -90. Zoom keeps the pan, and an unreadable scale keeps
    // 2.5. The rows with mistakes rely on the reset before them.
    const Case cases[] = {
        {"<camera action=\"move\" x=\"200\" y=\"100\" speed=\"0\">", "", 1, 40.0f, 10.0f, 1.0f},
        {"<camera action=\"move\" x=\"160\" y=\"90\" speed=\"10\">", "", 11, 0.0f, 0.0f, 1.0f},
        {"<camera action=\"move\" x=\"-40\" y=\"abc\" speed=\"-3\">", "", 1, -200.0f, -90.0f, 1.0f},
        {"<camera action=\"zoom\" scale=\"2.5\" speed=\"10\">", "", 11, -200.0f, -90.0f, 2.5f},
        {"<camera action=\"zoom\" scale=\"big\" speed=\"1\">", "", 2, -200.0f, -90.0f, 2.5f},
        {"<camera action=\"reset\">", "", 1, 0.0f, 0.0f, 1.0f},
        {"<camera action=\"move\" x=\"1\" y=\"1\">", "<camera>：speedの指定が必要です。", 1, 0.0f, 0.0f,
         1.0f},
        {"<camera action=\"zoom\" scale=\"2\">", "<camera>：speedの指定が必要です。", 1, 0.0f, 0.0f, 1.0f},
        {"<camera x=\"1\" speed=\"0\">", "<camera>：actionの指定が必要です。", 1, 0.0f, 0.0f, 1.0f},
        {"<camera action=\"spin\" speed=\"0\">", "<action>：不明なactionです。(spin)", 1, 0.0f, 0.0f, 1.0f},
        // Not inside a select-item block.
        {"<testmoveblock><camera action=\"move\" x=\"0\" y=\"0\" speed=\"0\">", "", 1, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        m_log.Clear();
        EXPECT_EQ(Run(c.line), StatePlaying);
        Frames(c.frames);
        if (*c.logged != '\0') {
            EXPECT_TRUE(m_log.Contains(c.logged));
        }
        EXPECT_NEAR(camera.m_panX, c.panX, 0.01f);
        EXPECT_NEAR(camera.m_panY, c.panY, 0.01f);
        EXPECT_NEAR(camera.m_zoomScale, c.scale, 0.01f);
    }
}

TEST_F(Moving, ObjectColorSetsCornersAndAnOpacityThatStopsAFadeIn) {
    Run("<set position=\"立ち絵左\" object=\"hero\">");  // fading in
    auto* hero = dynamic_cast<Objects::Character*>(Objects().Find("hero"));
    Objects::Background* sky = PlaceSky();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(sky, nullptr);
    // The set command places a background opaque, with no fade, so the state is put in by hand to
    // see the opacity end it.
    sky->m_fadeState = Objects::Background::FadingIn;
    struct Case {
        const char* line;
        const char* logged;
        std::function<void()> check;
    };
    // The rows share both objects and run in order: the second still expects the colours of the
    // first, and the fourth the alpha 0 of the third.
    const Case cases[] = {
        {"<objectcolor object=\"hero\" color=\"102030 405060 708090 a0b0c0\">", "",
         [&] {
             EXPECT_EQ(hero->m_colorLeftTop, 0x102030u);
             EXPECT_EQ(hero->m_colorRightTop, 0x405060u);
             EXPECT_EQ(hero->m_colorLeftBottom, 0x708090u);
             EXPECT_EQ(hero->m_colorRightBottom, 0xA0B0C0u);
             EXPECT_EQ(hero->m_state, Objects::Character::FadingIn);  // no alpha: the fade goes on
         }},
        {"<objectcolor object=\"hero\" alpha=\"300\">", "",
         [&] {
             // 300 is held at 255, and setting an opacity ends the fade-in. Without a colour
             // attribute the corners keep theirs.
             EXPECT_EQ(hero->m_alpha, 255);
             EXPECT_EQ(hero->m_state, Objects::Character::Normal);
             EXPECT_EQ(hero->m_colorLeftTop, 0x102030u);
         }},
        {"<objectcolor object=\"hero\" color=\"FFFFFFFF\" alpha=\"abc\">", "",
         [&] {
             EXPECT_EQ(hero->m_colorRightBottom, 0xFFFFFFu);  // six digits at most: the top byte is 0
             EXPECT_EQ(hero->m_alpha, 0);
         }},
        {"<objectcolor object=\"hero\" color=\"1,2\" alpha=\"200\">",
         "<objectcolor>：色指定に誤りがあります。(1,2)",
         [&] { EXPECT_EQ(hero->m_alpha, 0); }},  // the alpha is not applied either
        {"<objectcolor object=\"sky.png\" alpha=\"128\">", "",
         [&] {
             EXPECT_EQ(sky->m_alpha, 128);
             EXPECT_EQ(sky->m_fadeState, Objects::Background::Still);
         }},
        {"<objectcolor color=\"ffffff\">", "<objectcolor>：オブジェクトの指定が必要です。", nullptr},
        {"<objectcolor object=\"nobody\" alpha=\"1\">", "<objectcolor>：オブジェクトがありません。(nobody)",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        m_log.Clear();
        EXPECT_EQ(Run(c.line), StatePlaying);
        if (*c.logged != '\0') {
            EXPECT_TRUE(m_log.Contains(c.logged));
        } else {
            EXPECT_TRUE(m_log.Lines().empty());
        }
        // Rows with only a log line carry nullptr; calling an empty std::function would throw
        // std::bad_function_call.
        if (c.check) c.check();
    }
}

}  // namespace
