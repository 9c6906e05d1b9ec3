// The built sample game's star event graphic: the story shows it with its click button, the button
// opens the viewer on the sample's pictures and regions, a region speaks the sample's voice, and the
// viewer's close button returns to the story.
#include <gtest/gtest.h>

#include "engine/media/audio/Sound.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/platform/Clock.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/SceneManager.h"
#include "engine/screens/EventGraphicScene.h"
#include "game/scenes/FennaFennaScenarioScene.h"
#include "tests/support/SampleGameCopy.h"
#include "tests/support/SampleGameProgram.h"

namespace {

const char* const kScript =
    "<eventgraphic name=\"ev_starlight\" display=\"1\">\n"
    "＠フェンナ\n"
    "「見て、流れ星！」<pb>\n"
    "<eventgraphicend>\n"
    "おわり<pb>\n";

class EventGraphicStory : public testing::Test {
protected:
    void SetUp() override {
        TestSupport::CopySampleGame(m_program.game,
                                    {{"StartSceneName", "TestScene"}, {"StartScriptFile", "test_story"}});
        m_program.game.Write("Resource/Scenario/test_story.qm", kScript);
        ASSERT_NO_FATAL_FAILURE(m_program.Start(m_program.game));
    }
    void TearDown() override { m_program.Stop(); }

    void Frame() {
        m_clock.Advance(20);
        m_program.RunOnce();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // A click at a point of the game picture, then frames for the button's decide effect and the fade.
    void Click(int x, int y) {
        ClickRegion(x, y);
        Frames(39);
    }
    // A click on a region of the viewer: its voice starts with the release. The voice is checked on
    // that frame, for the sound thread releases it once it has played out, at the pace of the real
    // audio device, however many of the test's frames that took.
    void ClickRegion(int x, int y) {
        m_program.Click(x, y, [this] { Frame(); });
    }
    void ClickPart(const Objects::LayoutObject& layout, const std::string& part) {
        const Objects::Object* object = layout.FindPart(part);
        ASSERT_NE(object, nullptr) << part;
        Click(static_cast<int>(object->m_x) + 20, static_cast<int>(object->m_y) + 20);
    }
    Scenes::Scene* Current() const { return Scenes::SceneManager::instance->m_pCurrentScene; }
    bool IsPlaying(const std::string& voice) const {
        const Audio::Sound* sound = Audio::SoundManager::instance->FindSound(voice);
        return sound != nullptr && sound->GetState() == Audio::Sound::Playing;
    }

    Platform::ManualClock m_clock{1000};
    TestSupport::SampleGameProgram m_program;
};

TEST_F(EventGraphicStory, TheClickButtonOpensTheViewerWhoseRegionsSpeakAndItsCloseButtonReturns) {
    Frames(40);  // the story has started and its first change of screens has faded
    auto* story = dynamic_cast<Scenes::FennaFennaScenarioScene*>(Current());
    ASSERT_NE(story, nullptr);
    ASSERT_EQ(story->m_cgClickLayout.m_visible, 1) << "the event has regions: its click button shows";
    ASSERT_FALSE(story->m_cgClickLayout.m_children.empty());

    ClickPart(story->m_cgClickLayout, story->m_cgClickLayout.m_children.front()->m_name);
    auto* viewer = dynamic_cast<Scenes::EventGraphicScene*>(Current());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->m_mode, Scenes::EventGraphicScene::ClickMode);
    EXPECT_EQ(viewer->m_images.size(), 2u) << "the sky and the shooting star";
    EXPECT_EQ(viewer->m_clickRects.size(), 2u);

    ClickRegion(840, 90);  // the shooting star
    EXPECT_EQ(viewer->m_playingVoice, "Fenna_004");
    EXPECT_TRUE(IsPlaying("Fenna_004"));
    ClickRegion(300, 150);  // the sky
    EXPECT_EQ(viewer->m_playingVoice, "Fenna_005");
    EXPECT_TRUE(IsPlaying("Fenna_005"));
    EXPECT_EQ(Audio::SoundManager::instance->FindSound("Fenna_004"), nullptr);

    ClickPart(viewer->m_layout, "sp_graphic_click_x");
    EXPECT_EQ(Current(), story);
    EXPECT_EQ(story->m_cgClickLayout.m_visible, 1);
    EXPECT_EQ(Audio::SoundManager::instance->FindSound("Fenna_005"), nullptr);
}

}  // namespace
