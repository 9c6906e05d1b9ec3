// The story's text boxes built from the game's message-window layout: which class each entry gets, and
// the jump button that follows the jump lock and the jumpmode preference.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/variable/PlayData.h"
#include "engine/objects/controls/Button.h"
#include "game/objects/FennaFennaTextBox.h"
#include "game/scenes/FennaFennaScenarioScene.h"
#include "tests/objects/TextBoxFixture.h"

namespace {

// Each test builds the scene itself, because the jump lock and the jumpmode preference have to be
// in place before Initialize runs. The play data is declared before the scene, so it is destroyed
// after it.
class StoryBoxes : public ObjectsTest::TextBoxFixture {
protected:
    // The scene is finalized and destroyed while the base fixture's world is still up; the base
    // teardown comes last. A test that never built a scene passes through, as the pointer is then
    // null.
    void TearDown() override {
        if (scene) scene->Finalize();
        scene.reset();
        TextBoxFixture::TearDown();
    }
    // Looks the button up afresh on each call, so after the scene is rebuilt it gives the new
    // scene's button. Null means no current text box or no such button.
    Controls::Button* Jump() const {
        Objects::TextBox* box = scene->GetCurrentTextBox();
        return box != nullptr ? box->FindButton("tbU_JUMP") : nullptr;
    }

    Variable::PlayData play;
    std::unique_ptr<Scenes::FennaFennaScenarioScene> scene;
};

TEST_F(StoryBoxes, TheGamesDialogueIsItsMessageWindowAndTheBacklogsEntryIsSkipped) {
    scene = std::make_unique<Scenes::FennaFennaScenarioScene>();
    scene->Initialize();
    ASSERT_EQ(scene->m_textBoxes.size(), 2u);
    EXPECT_NE(dynamic_cast<Objects::FennaFennaTextBox*>(scene->m_textBoxes.at("dialogue")), nullptr);
    EXPECT_EQ(dynamic_cast<Objects::FennaFennaTextBox*>(scene->m_textBoxes.at("monologue")), nullptr);
    EXPECT_EQ(scene->m_textBoxes.count("history"), 0u);
    EXPECT_NE(Jump(), nullptr);
}

TEST_F(StoryBoxes, TheJumpButtonFollowsTheLockAndThePreference) {
    struct Case {
        int jumpLock;
        int jumpmode;
        int enabled;
    };
    // All four pairs of the two flags: only lock 0 with jumpmode 1 enables the button.
    const Case cases[] = {{0, 1, 1}, {1, 1, 0}, {0, 0, 0}, {1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lock " << c.jumpLock << " jumpmode " << c.jumpmode);
        play.jumpLock = c.jumpLock;
        m_preference.jumpmode = c.jumpmode;
        if (scene) scene->Finalize();
        scene = std::make_unique<Scenes::FennaFennaScenarioScene>();
        scene->Initialize();
        ASSERT_NE(Jump(), nullptr);
        EXPECT_EQ(Jump()->m_enabled, c.enabled);
        // Coming back from a called screen applies the rule again.
        Jump()->m_enabled = 1 - c.enabled;
        // The flag was just turned to the wrong value, for instance 0 where 1 is expected, so the
        // check below passes only if OnActivate sets it again.
        scene->OnActivate();
        EXPECT_EQ(Jump()->m_enabled, c.enabled);
    }
}

}  // namespace
