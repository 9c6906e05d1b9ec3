/*
 * Sets up a window, drawing, settings and story managers so that one scenario scene can play
 * scripts from a given folder. The scene is made last and only if window and graphics succeeded,
 * so its presence marks the stage as ready; the destructor takes everything down in reverse.
 */
#include "tests/support/ScriptStage.h"

#include "tests/support/GlLibraries.h"
#include "tests/support/StoryParts.h"

namespace TestSupport {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

}  // namespace

ScriptStage::ScriptStage(const std::string& folder) {
    // A static initializer runs once per process, so later stages do not pin the libraries again.
    static const bool pinned = (PinGlLibraries(), true);
    (void)pinned;
    // Returning here leaves the scene null, which IsReady reports as false.
    if (!m_window.Create(
            {.titleUtf8 = "script", .clientWidth = kWidth, .clientHeight = kHeight, .visible = false}))
        return;
    m_graphics = std::make_unique<Drawing::DirectXGraphics>();
    if (!m_graphics->Initialize(&m_window, kWidth, kHeight)) return;
    m_boards = std::make_unique<Drawing::TextureBoardManager>();
    m_settings = std::make_unique<Setting::SettingManager>();
    m_settings->TextBox.TextBox = {StoryBoxEntry("dialogue"), StoryBoxEntry("monologue")};
    m_settings->System.GameFps = 60;
    m_files = std::make_unique<IO::FileManager>(folder + "Module/FennaFenna");
    m_preference = std::make_unique<Variable::Preference>();
    m_play = std::make_unique<Variable::PlayData>();
    MakeStoryManagers(m_commands, m_marks, m_tips, m_history);
    m_scene = std::make_unique<Scenes::ScenarioScene>();
    m_scene->Initialize();
}

ScriptStage::~ScriptStage() {
    // Finalized while the managers still exist; a stage that failed early has no scene.
    if (m_scene != nullptr) m_scene->Finalize();
    m_scene.reset();
    m_history.reset();
    m_tips.reset();
    m_marks.reset();
    m_commands.reset();
    m_play.reset();
    m_preference.reset();
    m_files.reset();
    m_settings.reset();
    m_boards.reset();
    m_graphics.reset();
    m_window.Destroy();
}

// Needs a ready stage, as the scene is used without a check.
void ScriptStage::Frame() const {
    m_clock.Advance(20);
    m_scene->Update();
}

}  // namespace TestSupport
