// The clear command on the real conductor: what each target takes away, the fade steps of the placed
// pictures by kind, fade time and display mode, and its reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/Background.h"
#include "engine/objects/Character.h"
#include "engine/objects/EventImage.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/states/StateId.h"
#include "game/scenario/ClearCommand.h"
#include "tests/support/ScriptWorld.h"

namespace {

using namespace Scenario;

// The expected steps follow from alpha divided by n, rounded down: 255 / 16 gives 15 and 200 / 8
// gives 25. A result of 0, as in 10 / 16, is raised to 1. When n is 0 or negative the kind's own
// step applies: 10 for characters, 16 for event pictures, 255 for backgrounds. Characters and
// event pictures use it for n = 1 as well.
TEST(ClearFadeStep, ByKindAlphaAndDivisor) {
    struct Case {
        const char* what;
        ClearCommand::Kind kind;
        int alpha;
        int n;
        int step;
    };
    const Case cases[] = {
        {"a character over 1000 ms at 60 fps", ClearCommand::kCharacter, 255, 16, 15},
        {"a character over 60 ms: its own step, never all at once", ClearCommand::kCharacter, 255, 1, 10},
        {"a character without a fade time", ClearCommand::kCharacter, 255, 0, 10},
        {"a background without a fade time goes at once", ClearCommand::kBackground, 255, 0, 255},
        {"a background over 60 ms", ClearCommand::kBackground, 255, 1, 255},
        {"an event picture over 60 ms", ClearCommand::kEventImage, 255, 1, 16},
        {"an accessory over 500 ms", ClearCommand::kAccessory, 200, 8, 25},
        // A faint object with a long fade still moves, so it ends and is deleted.
        {"a faint character", ClearCommand::kCharacter, 10, 16, 1},
        {"a faint background", ClearCommand::kBackground, 3, 40, 1},
        {"a negative fade time", ClearCommand::kEventImage, 255, -5, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ClearCommand::FadeStep(c.kind, c.alpha, c.n), c.step);
    }
}

// Fixture that puts objects straight into the scene's layers, then runs a one-command script
// against them.
class Clear : public TestSupport::ScriptWorld {
protected:
    // The expected fade steps are worked out from the full alpha of 255 set here. The object is
    // handed to the scene's object manager, and the tests keep the pointer just to look at its
    // fade state.
    template <typename T>
    T* Place(int layer) {
        auto* object = new T();
        object->m_alpha = 255;
        m_scene->m_objectManager.Add(object, layer);
        return object;
    }
    size_t Count(int layer) const {
        std::vector<Objects::Object*> objects;
        m_scene->m_objectManager.GetLayerObjects(layer, objects);
        return objects.size();
    }
    int Run(const std::string& tag) {
        // The test tag after the command stops play, so StateStopped shows that the script got
        // past the command, even one that reports an error.
        Script("clear", tag + "\n<test>\n");
        return Play("clear");
    }
};

TEST_F(Clear, ObjectsFadeByKindLayerAndFadeTime) {
    auto* background = Place<Objects::Background>(0);
    auto* image = Place<Objects::EventImage>(14);
    auto* misplacedImage = Place<Objects::EventImage>(5);
    EXPECT_EQ(Run("<clear target=\"object\" argument=\"all\" fadetime=\"1000\">"), StateStopped);
    EXPECT_EQ(background->m_fadeState, Objects::Background::FadingOut);
    // 1000 ms becomes a divisor of 16, and 255 / 16 rounds down to 15.
    EXPECT_EQ(background->m_fadeStep, 15);
    EXPECT_EQ(image->m_state, Objects::EventImage::FadingOut);
    EXPECT_EQ(image->m_fadeStep, 15);
    EXPECT_EQ(misplacedImage->m_state, Objects::EventImage::Still);  // not on an event layer

    // One layer by name, in a skip mode: at once.
    image->m_state = Objects::EventImage::Still;
    // Both states are reset so that a fade seen after the second run can come just from that run.
    // The background must then stay still, because the named layer is the picture's, 14.
    background->m_fadeState = Objects::Background::Still;
    Conductor().displayMode = DisplaySkipAll;
    EXPECT_EQ(Run("<clear target=\"object\" argument=\"イベント下\" fadetime=\"1000\">"), StateStopped);
    EXPECT_EQ(image->m_alpha, 0);
    EXPECT_EQ(image->m_fadeStep, 255);
    EXPECT_EQ(image->m_state, Objects::EventImage::FadingOut);
    EXPECT_EQ(background->m_fadeState, Objects::Background::Still);
}

TEST_F(Clear, AllTakesEverythingButTheFrontmostLayerAndHidesTheBox) {
    Place<Objects::Object>(5);
    // Layers 23 and 24 stand on either side of the limit: the first is emptied, the second keeps
    // its object.
    Place<Objects::Object>(23);
    Place<Objects::Object>(24);
    Box("dialogue")->ShowNow();
    EXPECT_EQ(Run("<clear target=\"all\">"), StateStopped);
    EXPECT_EQ(Count(5), 0u);
    EXPECT_EQ(Count(23), 0u);
    EXPECT_EQ(Count(24), 1u);
    EXPECT_EQ(Box("dialogue")->m_transitionState, Objects::TextBox::kHidden);
}

TEST_F(Clear, TheTextBoxAndTheBacklogTargets) {
    Box("dialogue")->ShowNow();
    EXPECT_EQ(Run("<clear target=\"textbox\">"), StateStopped);
    EXPECT_EQ(Box("dialogue")->m_transitionState, Objects::TextBox::kHidden);
    EXPECT_EQ(Box("dialogue")->m_held, 1);

    m_history->AddRecord("a", "", "", "clear", 0);
    ASSERT_EQ(m_history->GetCount(), 1);
    EXPECT_EQ(Run("<clear target=\"history\">"), StateStopped);
    EXPECT_EQ(m_history->GetCount(), 0);
}

TEST_F(Clear, BadTargetsAndPositionsAreReported) {
    struct Case {
        const char* tag;
        const char* message;
    };
    const Case cases[] = {
        {"<clear>", "<clear>：targetの指定が必要です。"},
        {"<clear target=\"everything\">", "<clear>：無効なtargetが指定されました。(everything)"},
        {"<clear target=\"object\" argument=\"横\">", "<clear>：無効なpositionです。(横)"},
        {"<clear target=\"accessory\">", "<clear>：無効なpositionです。()"},
        {"<clear target=\"animation\" argument=\"3\">", "<clear>：無効なpositionです。(3)"},
    };
    // This background serves as a witness: a bad target or position taken for a valid one could
    // start its fade.
    auto* background = Place<Objects::Background>(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(Run(c.tag), StateStopped);
        EXPECT_TRUE(m_log.Contains(c.message));
        EXPECT_EQ(background->m_fadeState, Objects::Background::Still);
    }
    // Inside a choice block outside jump mode the command does nothing.
    EXPECT_EQ(Run("<selectitem><clear target=\"object\" argument=\"all\"></selectitem>"), StateStopped);
    // The same target and argument do fade a layer 0 background in
    // ObjectsFadeByKindLayerAndFadeTime, so a still one here shows that the command was skipped.
    EXPECT_EQ(background->m_fadeState, Objects::Background::Still);
}

}  // namespace
