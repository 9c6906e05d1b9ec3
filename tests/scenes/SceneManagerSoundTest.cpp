// What the scene manager asks of the sound manager: the gain tick, the dialog's sound.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/setting/SettingManager.h"
#include "engine/objects/Dialog.h"
#include "engine/platform/Clock.h"
#include "engine/scenes/SceneManager.h"
#include "tests/media/audio/SoundManagerFixture.h"
#include "tests/support/RecordingScene.h"

namespace {

class SceneManagerSound : public AudioTest::SoundManagerFixture {
protected:
    void SetUp() override {
        manager = std::make_unique<Scenes::SceneManager>();
        manager->m_pCurrentScene = new TestSupport::RecordingScene("A", journal);
        Add(Audio::SoundKindVoice, "fen_001", 22050);
        m_manager.Play("fen_001", 0);
        m_manager.AddGainListener("fen_001", &listener);
    }
    void TearDown() override {
        m_manager.RemoveGainListener(&listener);
        manager.reset();
    }

    std::vector<std::string> journal;
    AudioTest::RecordingGainListener listener;
    Platform::ManualClock clock{0};
    std::unique_ptr<Scenes::SceneManager> manager;
};

TEST_F(SceneManagerSound, GainListenersAreToldAtMostEveryFiftyMilliseconds) {
    struct Frame {
        uint32_t now;
        bool dialogOpen;
        size_t callsAfter;
    };
    const Frame frames[] = {
        {50, false, 0},   // 50 since the start is not more than 50
        {51, false, 1},   //
        {80, false, 1},   // 29 since the last
        {101, false, 1},  // exactly 50
        {102, false, 2},  //
        {400, true, 2},   // not while a question is open
        {420, false, 3},  // and at once when it has closed
    };
    for (const Frame& f : frames) {
        clock.Set(f.now);
        if (f.dialogOpen && manager->m_pDialog == nullptr) manager->ShowDialog("Ask", "");
        if (!f.dialogOpen && manager->m_pDialog != nullptr) {
            manager->m_pDialog->m_result = 1;
            manager->Update();  // the answer's frame still belongs to the question
        }
        manager->Update();
        EXPECT_EQ(listener.calls.size(), f.callsAfter) << "at " << f.now;
    }
}

TEST_F(SceneManagerSound, DialogPlaysItsSoundOnlyWhenOneIsSet) {
    Setting::SettingManager settings;
    settings.System.DialogSe = "se_dialog";
    WriteSound(Audio::SoundKindSe, "se_dialog", Tone(4410));
    manager->ShowDialog("Ask", "");
    EXPECT_TRUE(m_manager.IsLoaded("se_dialog"));
    EXPECT_EQ(State("se_dialog"), State("fen_001"));  // playing, like the voice

    m_manager.Unload("se_dialog");
    settings.System.DialogSe.clear();
    manager->ShowDialog("Ask", "");
    EXPECT_FALSE(m_manager.IsLoaded("se_dialog"));
    ASSERT_NE(manager->m_pDialog, nullptr);  // opened silently
}

}  // namespace
