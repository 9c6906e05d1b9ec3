// Where the story meets the screen effects: an exchange holds the story's text box until its End lets
// it go, and a story that is finalised takes its own effects with it, not those of the next scene.
#include <gtest/gtest.h>

#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/effects/Effect.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/Layer.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "engine/screens/ScenarioScene.h"
#include "tests/support/EffectWorld.h"

namespace {

using Result = Effects::EffectManager::StartResult;

constexpr int kFront = Objects::Layers::Mostfront;

int EffectsIn(Scenes::Scene& scene) {
    int count = 0;
    for (int layer = 0; layer < Objects::kLayerCount; ++layer) {
        std::vector<Objects::Object*> objects;
        scene.m_objectManager.GetLayerObjects(layer, objects);
        for (Objects::Object* object : objects) count += dynamic_cast<Effects::Effect*>(object) != nullptr;
    }
    return count;
}

class StoryEffects : public TestSupport::EffectWorld {
protected:
    void SetUp() override {
        EffectWorld::SetUp();
        LoadSampleEffectTable();
        struct Setting::TextBoxSetting::TextBox dialogue, monologue;
        dialogue.Type = "dialogue";
        monologue.Type = "monologue";
        m_settings.TextBox.TextBox = {dialogue, monologue};
        m_marks.SetTextLinePrefixes("");
        // Owned by the scene manager, which initialises it on the next frame.
        m_story = new Scenes::ScenarioScene();
        m_scenes->m_pCurrentScene = m_story;
        Frame();
        ASSERT_NE(m_story->GetCurrentTextBox(), nullptr);
    }
    void TearDown() override {
        if (m_story != nullptr) {
            m_scenes->m_pCurrentScene = m_scene;
            m_story->Finalize();
        }
        EffectWorld::TearDown();
    }

    Result StartOnStory(const std::string& name, const std::string& argument = {}) {
        return m_effects->Start(name, "", argument, m_story);
    }

    Setting::SettingManager m_settings;
    Variable::Preference m_preference;
    Variable::PlayData m_play;
    Input::InputManager m_input;
    Scenario::AlreadyReadTextManager m_marks;
    Scenes::ScenarioScene* m_story = nullptr;
};

TEST_F(StoryEffects, AnExchangeHoldsTheCurrentTextBoxUntilItsEndIsOver) {
    Objects::TextBox* dialogue = m_story->GetCurrentTextBox();
    ASSERT_NE(dialogue, nullptr);
    Objects::TextBox* monologue = m_story->m_textBoxes.at("monologue");
    ASSERT_EQ(dialogue->m_held, 0);

    ASSERT_EQ(StartOnStory("フェードアウト開始", "0x0000FF"), Result::Exchange);
    EXPECT_EQ(dialogue->m_held, 1);
    EXPECT_EQ(monologue->m_held, 0);  // only the current box
    Frames(30);
    EXPECT_EQ(m_effects->m_runningExchangeEffect, nullptr);  // covered: the script rebuilds the scene
    EXPECT_EQ(dialogue->m_held, 1);                          // the box stays held meanwhile

    ASSERT_EQ(StartOnStory("フェードアウト終了"), Result::Exchange);
    Frames(25);
    EXPECT_EQ(dialogue->m_held, 1);
    Frames(5);
    EXPECT_EQ(m_effects->m_runningExchangeEffect, nullptr);
    EXPECT_TRUE(LayerNames(kFront).empty());
    EXPECT_EQ(EffectsIn(*m_story), 0);
    EXPECT_EQ(dialogue->m_held, 0);
}

TEST_F(StoryEffects, AStoryWithoutACurrentTextBoxRunsItsExchangesAndHoldsNothing) {
    m_story->m_currentTextBoxName = "caption";  // no box of that name
    ASSERT_EQ(StartOnStory("フェードアウト開始", "0x0000FF"), Result::Exchange);
    Frames(30);
    ASSERT_EQ(StartOnStory("フェードアウト終了"), Result::Exchange);
    Frames(30);
    EXPECT_EQ(EffectsIn(*m_story), 0);
    for (const auto& [name, box] : m_story->m_textBoxes) EXPECT_EQ(box->m_held, 0) << name;
}

TEST_F(StoryEffects, FinalizingTheStoryRemovesItsOwnEffectsAndLeavesTheNextScenes) {
    ASSERT_EQ(StartOnStory("フェードアウト開始", "0x0000FF"), Result::Exchange);
    Frames(3);
    ASSERT_NE(m_effects->m_runningExchangeEffect, nullptr);
    ASSERT_GT(EffectsIn(*m_story), 0);

    // A change of scenes: the next scene is current, with an effect of its own, when the story goes at
    // the end of the frame.
    m_scenes->ChangeScene(m_story, m_scene);
    ASSERT_EQ(Start("場面転換"), Result::Started);
    Frame();
    m_story = nullptr;

    EXPECT_EQ(m_effects->m_runningExchangeEffect, nullptr);
    EXPECT_EQ(LayerNames(kFront), (std::vector<std::string>{"場面転換"}));
    // Nothing the story's exchange made is alive, and the next exchange is not kept out.
    EXPECT_EQ(Start("フェードアウト開始", "0x00FF00"), Result::Exchange);
}

TEST_F(StoryEffects, AnExchangeDeletedWithItsLayersIsNoLongerTheRunningOne) {
    ASSERT_EQ(StartOnStory("フェードアウト開始", "0x0000FF"), Result::Exchange);
    Frames(3);
    // Every object of the story's layers goes without the effect manager (a jump clears the screen).
    m_story->m_objectManager.DeleteAll();
    EXPECT_EQ(m_effects->m_runningExchangeEffect, nullptr);
    EXPECT_EQ(StartOnStory("フェードアウト開始", "0x00FF00"), Result::Exchange);
}

}  // namespace
