// The built sample game started with StartSceneName "TestScene": its first update is the story on
// StartScriptFile, and clicks given through the input devices turn its pages to the end.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/variable/PlayData.h"
#include "engine/objects/TextBox.h"
#include "engine/platform/Clock.h"
#include "engine/scenario/commands/CommandRegistrar.h"
#include "engine/scenario/commands/ScriptCommand.h"
#include "engine/scenario/reader/Element.h"
#include "engine/scenario/reader/ElementCollector.h"
#include "engine/scenario/reader/ScenarioParser.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/SceneManager.h"
#include "engine/screens/TitleScene.h"
#include "game/scenes/FennaFennaScenarioScene.h"
#include "tests/support/SampleGameCopy.h"
#include "tests/support/SampleGameProgram.h"

namespace {

namespace fs = std::filesystem;

// "clickwait" records the line of each page's end; the page break after it waits for the player.
std::vector<int> g_waits;
struct ClickWait : Scenario::ScriptCommand {
    int Execute(Scenes::Scene*, Scenario::Element* element) override {
        g_waits.push_back(element->line);
        return Scenario::StatePlaying;
    }
};
const Scenario::CommandRegistration<ClickWait> kClickWait("clickwait");

const char* const kScript =
    "＠%name%\n"
    "最初の頁です。<clickwait><pb>\n"
    "// 二頁目\n"
    "次の頁<clickwait><pb>\n"
    "おわり<clickwait><pb>\n";

// A copy of the sample game whose start scene is the test start scene and whose scenario folder holds
// the test's script; everything else is the built sample's.
class StoryStart : public testing::Test {
protected:
    void SetUp() override {
        g_waits.clear();
        TestSupport::CopySampleGame(m_program.game,
                                    {{"StartSceneName", "TestScene"}, {"StartScriptFile", "test_story"}});
        ASSERT_NE(TestSupport::ReadFile(m_program.game.Path() / "Module" / "Preference.xml")
                      .find("<StartSceneName>TestScene</StartSceneName>"),
                  std::string::npos);
        // The script is engine text on disk: code page 932, as the literal already is.
        m_program.game.Write("Resource/Scenario/test_story.qm", kScript);

        ASSERT_NO_FATAL_FAILURE(m_program.Start(m_program.game, 500, 300));
    }
    void TearDown() override { m_program.Stop(); }

    void Frame() {
        m_clock.Advance(20);
        m_program.RunOnce();
    }
    void Click() {
        m_program.input->buttons[0] = 0x80;
        Frame();
        m_program.input->buttons[0] = 0;
        Frame();
    }
    // Frames until the current text box shows its whole page (the sample's box reveals it letter by
    // letter), so that the next click turns the page instead of completing it.
    void WaitForWholePage() {
        for (int frame = 0; frame < 300; ++frame) {
            const Objects::TextBox* box = Story() != nullptr ? Story()->GetCurrentTextBox() : nullptr;
            if (box == nullptr || box->m_messageText.IsAllShown() != 0) return;
            Frame();
        }
    }
    Scenes::FennaFennaScenarioScene* Story() const {
        return dynamic_cast<Scenes::FennaFennaScenarioScene*>(
            Scenes::SceneManager::instance->m_pCurrentScene);
    }

    Platform::ManualClock m_clock{1000};
    TestSupport::SampleGameProgram m_program;
};

TEST_F(StoryStart, TheFirstUpdatePlaysTheStartScriptAndClicksTurnItsPagesToTheEnd) {
    ASSERT_NE(Scenes::SceneManager::instance, nullptr);
    EXPECT_EQ(Story(), nullptr);  // the test start scene comes first
    Frame();
    Scenes::FennaFennaScenarioScene* story = Story();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->m_conductor.scriptName, "test_story");
    EXPECT_EQ(Variable::PlayData::instance->scriptFile, "test_story");
    EXPECT_NE(story->m_conductor.stateId, Scenario::StateStopped);

    // The first page waits for the player once the change of scenes has faded.
    for (int frame = 0; frame < 30; ++frame) Frame();
    EXPECT_EQ(g_waits, (std::vector<int>{1}));
    EXPECT_EQ(story->m_conductor.stateId, Scenario::StateTextWait);
    for (int frame = 0; frame < 5; ++frame) Frame();
    EXPECT_EQ(g_waits.size(), 1u);  // nothing moves without a click

    WaitForWholePage();
    Click();
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(g_waits, (std::vector<int>{1, 3}));
    WaitForWholePage();
    Click();
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(g_waits, (std::vector<int>{1, 3, 4}));
    WaitForWholePage();
    Click();
    for (int frame = 0; frame < 3; ++frame) Frame();
    // The end of the script: read to its last line, the story hands over to the title screen (the
    // story it started from has no parent) and is gone.
    EXPECT_EQ(g_waits.size(), 3u);
    EXPECT_EQ(Story(), nullptr);
    EXPECT_NE(dynamic_cast<Scenes::TitleScene*>(Scenes::SceneManager::instance->m_pCurrentScene), nullptr);
}

}  // namespace
