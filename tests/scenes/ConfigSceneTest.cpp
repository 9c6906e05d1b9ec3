// The options screen on real frames: its groups and volumes change the preferences, the mixer and the
// display mode, are kept in the save database for the next start, and leaving with changes asks.
#include <gtest/gtest.h>

#include "engine/app/MainFrame.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/VolumeScale.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/Dialog.h"
#include "engine/screens/ConfigScene.h"
#include "tests/support/RecordingScene.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/ScreenWorld.h"

namespace {

// The journal is global because the opener is registered by type and made without arguments, so it
// has no other way to be handed one.
std::vector<std::string> g_journal;
struct Opener : TestSupport::RecordingScene {
    Opener() : RecordingScene("opener", g_journal) {}
};

// The buttons of the option groups. A button's place in this list sets only its position in the
// test layout; the screen is given them by name.
const char* const kGroupButtons[] = {
    "config_message_all", "config_message_fast", "config_message_normal", "config_message_slow",
    "config_auto_fast",   "config_auto_normal",  "config_auto_slow",      "config_skip_read",
    "config_skip_all",    "config_on_jump",      "config_off_jump",       "config_on_stop",
    "config_off_stop",    "config_on_full",      "config_off_full",       "config_on_heroine",
    "config_off_heroine", "config_on_cursor",    "config_off_cursor",     "config_on_design",
    "config_off_design",  "config_on_screen",    "config_off_screen"};

// Fixture with a complete options layout, two character voices and one line marked as read. The
// tests click parts by name and then compare three places: the live preferences, the mixer or the
// screen, and what a fresh load from the save database gives.
class Config : public TestSupport::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        g_journal.clear();
        m_save->settings->Config.CharacterCount = 2;
        for (const char* name : {"a", "b"}) {
            auto* voice = new Variable::Preference::CharacterVoice();
            voice->name = name;
            m_save->preference->characterVoices.push_back(voice);
        }
        PutConfigLayout(true);
        Register<Opener>("Opener");
        Register<Scenes::ConfigScene>("ConfigScene");
        m_marks->SetTextLinePrefixes("");
        Put("Scenario\\s.qm", "＠a\n");
        // Sets one read mark in memory. When the screen saves, this mark has to turn up as one row
        // in the database, which is what ReadMarks counts.
        m_marks->SetFlag("s", 0, 1);
        ASSERT_EQ(m_marks->IsRead("s", 0), 1);
    }

    void PutConfigLayout(bool withMessageSpeed) {
        std::vector<std::string> records;
        int at = 0;
        for (const char* name : kGroupButtons) {
            // A left-out button still uses up its place, since the counter goes on below, so the
            // others keep their positions. Twelve fit in a row: index 13 is column 1 of row 1, at
            // 55, 35.
            if (withMessageSpeed || std::string(name).find("config_message") == std::string::npos)
                records.push_back(Button(name, 10 + 45 * (at % 12), 10 + 25 * (at / 12)));
            ++at;
        }
        // Three rows of seven buttons, one row for each volume. Button numbers start at 1 but
        // levels at 0, so button 3 stands for level 2.
        for (int s = 0; s < 3; ++s)
            for (int step = 1; step <= 7; ++step)
                records.push_back(Button(std::string(s == 0   ? "config_BGM_"
                                                     : s == 1 ? "config_SE_"
                                                              : "config_VOICE_") +
                                             std::to_string(step),
                                         10 + 45 * (step - 1), 80 + 25 * s));
        // Each character has an on button, an off button and a third one that flips the voice.
        for (int i = 1; i <= 2; ++i) {
            records.push_back(Button("config_voice_on" + std::to_string(i), 10, 160 + 25 * i));
            records.push_back(Button("config_voice_off" + std::to_string(i), 55, 160 + 25 * i));
            records.push_back(Button("config_chara0" + std::to_string(i), 100, 160 + 25 * i));
        }
        for (int i = 1; i <= 12; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "option_cursor_%02d", i);
            records.push_back(Button(name, 10 + 45 * (i - 1), 260));
        }
        // The explanations: cell i (55 pixels high) has the red value 20 * i.
        Put("Texture\\UI\\explain.png", TestSupport::MakeImage(40, 55 * 12, [](int, int y) {
                                            return 0xFF000000u | ((y / 55 * 20u) << 16);
                                        }).EncodePng());
        records.push_back(
            R"({"type": "board", "name": "textbox", "image": "UI\\explain.png", "cell": [0, 0, 40, 55], "x": 10, "y": 300})");
        records.push_back(Button("config_reset", 10, 400));
        records.push_back(Button("!_back", 300, 400));
        PutLayout("Config", records);
    }

    // The configuration screen called over a screen, as the title and the story call it.
    Scenes::ConfigScene* Open() {
        // The opener must be the running scene before the call, as it becomes the parent that the
        // options screen goes back to.
        Scenes::Scene* opener = Start("Opener");
        Frame();
        auto* config = dynamic_cast<Scenes::ConfigScene*>(m_scenes->CreateScene("ConfigScene"));
        m_scenes->CallScene(config, opener);
        Frame();
        return config;
    }
    void Answer(int result) {
        ASSERT_NE(m_scenes->m_pDialog, nullptr);
        // Sets the dialog's result directly instead of clicking in it: 2 is yes and 1 is no. The
        // frame then lets the answer take effect. A missing dialog ends only this helper, and the
        // test goes on after it.
        m_scenes->m_pDialog->m_result = result;
        Frame();
    }
    // The options as the next start reads them.
    struct Stored {
        int messagespeed, jumpmode, fullscreen, bgmvolume, sevolume, voicevolume;
        std::vector<int> voices;
    };
    Stored Reloaded() {
        // The live preferences are reached through a global instance. It is kept here and put back
        // once the temporary object is gone, so that loading a second set cannot leave the program
        // pointing at that one.
        Variable::Preference* current = Variable::Preference::instance;
        Stored stored;
        {
            Variable::Preference reloaded;
            reloaded.Load(m_save->databases->saveDataBase);
            reloaded.LoadCharacterVoices(m_save->databases->saveDataBase);
            stored = {reloaded.messagespeed,
                      reloaded.jumpmode,
                      reloaded.fullscreen,
                      reloaded.bgmvolume,
                      reloaded.sevolume,
                      reloaded.voicevolume,
                      {}};
            // The switches are copied out as numbers, because the loaded voices are not used
            // beyond this block.
            for (const auto* voice : reloaded.characterVoices) stored.voices.push_back(voice->play);
        }
        Variable::Preference::instance = current;
        return stored;
    }
    long long ReadMarks() {
        return TestSupport::QueryInt(m_save->databases->saveDataBase, "SELECT count(*) FROM alreadyreaddata");
    }
};

TEST_F(Config, VolumesAndFullScreenApplyAtOnceAndAreKeptForTheNextStart) {
    Scenes::ConfigScene* config = Open();
    ClickPart(config->m_layout, "config_BGM_3");
    EXPECT_EQ(m_save->preference->bgmvolume, 2);
    EXPECT_DOUBLE_EQ(m_sound->GetCategoryVolume(Audio::SoundKindBgm), Variable::VolumeScale::StepFraction(2));
    ClickPart(config->m_layout, "config_SE_7");
    EXPECT_DOUBLE_EQ(m_sound->GetCategoryVolume(Audio::SoundKindSe), Variable::VolumeScale::StepFraction(6));
    // The screen is still open here: volumes are written at the click, without waiting for it to
    // be left.
    EXPECT_EQ(Reloaded().bgmvolume, 2);
    EXPECT_EQ(Reloaded().sevolume, 6);

    ClickPart(config->m_layout, "config_on_full");
    EXPECT_EQ(m_save->preference->fullscreen, 1);
    EXPECT_EQ(Reloaded().fullscreen, 1);
    ClickPart(config->m_layout, "config_off_full");
    EXPECT_EQ(Reloaded().fullscreen, 0);

    // Groups without a handler reach the preferences when the screen leaves.
    ClickPart(config->m_layout, "config_message_slow");
    ClickPart(config->m_layout, "config_off_jump");
    ClickPart(config->m_layout, "config_chara02");  // flips the second character's voice
    // The click has changed only the group's selection so far; the preference still has its old
    // value.
    EXPECT_EQ(m_save->preference->messagespeed, 2) << "not yet";
    ClickPart(config->m_layout, "!_back");
    // Leaving with changes asks first, and only the yes moves the selections into the preferences.
    // The slow speed is the fourth button, index 3.
    Answer(2);
    EXPECT_EQ(m_save->preference->messagespeed, 3);
    const Stored next = Reloaded();
    EXPECT_EQ(next.messagespeed, 3);
    EXPECT_EQ(next.jumpmode, 0);
    // Only the second voice was flipped; the first must keep its value.
    EXPECT_EQ(m_save->preference->characterVoices[0]->play, 1);
    EXPECT_EQ(m_save->preference->characterVoices[1]->play, 0);
}

TEST_F(Config, LeavingAsksOnlyAfterAChange) {
    struct Case {
        const char* what;
        const char* click;  // null: nothing changed
        int answer;
        int voiceVolume;
    };
    // All cases start from volume 5. Button 1 sets level 0 at once, so after a no both the
    // preference and the mixer have to return to 5.
    const Case cases[] = {{"untouched", nullptr, 0, 5},
                          {"voice, yes", "config_VOICE_1", 2, 0},
                          {"voice, no", "config_VOICE_1", 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_save->preference->voicevolume = 5;
        // With the table emptied, the single row counted at the end can only have been written
        // while this case ran, also when nothing was changed.
        TestSupport::ExecuteScript(m_save->databases->saveDataBase, "DELETE FROM alreadyreaddata;");
        Scenes::ConfigScene* config = Open();
        // Taken now, because the options screen may no longer be used once it has been left.
        Scenes::Scene* opener = config->m_pParent;
        if (c.click != nullptr) ClickPart(config->m_layout, c.click);
        ClickPart(config->m_layout, "!_back");
        if (c.click == nullptr) {
            EXPECT_EQ(m_scenes->m_pDialog, nullptr);
        } else {
            ASSERT_NE(m_scenes->m_pDialog, nullptr);
            EXPECT_EQ(m_scenes->m_pDialog->m_dialogName, "AskSaveDialog");
            Answer(c.answer);
        }
        EXPECT_EQ(Current(), opener);
        EXPECT_EQ(m_save->preference->voicevolume, c.voiceVolume);
        EXPECT_EQ(Reloaded().voicevolume, c.voiceVolume);
        if (c.click != nullptr) {
            EXPECT_DOUBLE_EQ(m_sound->GetCategoryVolume(Audio::SoundKindVoice),
                             Variable::VolumeScale::StepFraction(c.voiceVolume));
        }
        EXPECT_EQ(ReadMarks(), 1) << "the read marks were rewritten";
        // Clears away the scenes of this case before the next one starts an opener of its own.
        m_scenes->CloseOtherScenes();
    }
}

TEST_F(Config, ResetShowsTheDefaultsAndAGroupWithoutButtonsKeepsItsValue) {
    // Replaces the full layout from SetUp before the screen is opened.
    PutConfigLayout(false);  // no message-speed buttons: that group never has a selection
    // The opening values differ from the defaults, so that the reset shows in each of them and
    // leaving has a change to ask about.
    m_save->preference->messagespeed = 1;
    m_save->preference->bgmvolume = 6;
    m_save->preference->jumpmode = 0;
    m_save->preference->characterVoices[0]->play = 0;
    Scenes::ConfigScene* config = Open();
    ClickPart(config->m_layout, "config_reset");
    ASSERT_NE(m_scenes->m_pDialog, nullptr);
    EXPECT_EQ(m_scenes->m_pDialog->m_dialogName, "ResetDialog");
    Answer(2);
    EXPECT_EQ(config->m_bgmSlider.m_level, 1);
    EXPECT_EQ(config->m_seSlider.m_level, 2);
    EXPECT_EQ(config->m_voiceSlider.m_level, 5);
    // Indexes follow the button order, on before off, so they run against the stored values: index
    // 0 is jump mode on, stored as 1, and index 1 is full screen off, stored as 0.
    EXPECT_EQ(config->m_groups[Scenes::ConfigScene::JumpMode].GetSelectedIndex(), 0);
    EXPECT_EQ(config->m_groups[Scenes::ConfigScene::FullScreen].GetSelectedIndex(), 1);
    // This voice was switched off before opening, and off is index 1. The reset leaves it that
    // way.
    EXPECT_EQ(config->m_voiceGroups[0].GetSelectedIndex(), 1) << "the voice switches stay";
    ClickPart(config->m_layout, "!_back");
    ASSERT_NE(m_scenes->m_pDialog, nullptr) << "the defaults differ from the opening values";
    Answer(2);
    // The speed was 1 on opening and the reset made it 2. With no button there is no selection to
    // copy on leaving, and the missing selection must not overwrite the 2.
    EXPECT_EQ(m_save->preference->messagespeed, 2) << "the reset's value, kept by the empty group";
    EXPECT_EQ(Reloaded().messagespeed, 2);
    EXPECT_EQ(Reloaded().jumpmode, 1);
}

TEST_F(Config, AFailedReadMarkRewriteKeepsTheOldMarksAndStillSavesTheOptions) {
    m_marks->SetFlag("s", 1, 1);
    // The row "old" stands for earlier marks, and from here on the trigger refuses every insert
    // into the table. Two marks wait in memory, so a rewrite has to fail; if its delete were not
    // undone, the old row would be lost.
    TestSupport::ExecuteScript(
        m_save->databases->saveDataBase,
        "INSERT INTO alreadyreaddata (scriptfile, scriptline, value) VALUES ('old', 3, 1);"
        "CREATE TRIGGER refuse BEFORE INSERT ON alreadyreaddata "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    Scenes::ConfigScene* config = Open();
    ClickPart(config->m_layout, "config_BGM_5");
    // The click on button 5 stores level 4 although the marks saved along with it were refused.
    EXPECT_EQ(Reloaded().bgmvolume, 4);
    EXPECT_EQ(
        TestSupport::QueryText(m_save->databases->saveDataBase, "SELECT scriptfile FROM alreadyreaddata"),
        "old");
    EXPECT_EQ(ReadMarks(), 1);
}

TEST_F(Config, HoveringAnOptionShowsItsExplanation) {
    Scenes::ConfigScene* config = Open();
    auto* textbox = dynamic_cast<Objects::BoardObject*>(config->m_layout.FindPart("textbox"));
    ASSERT_NE(textbox, nullptr);
    const Objects::Object* fifth = config->m_layout.FindPart("option_cursor_05");
    // Three pixels in from the button's corner, so the pointer is inside it wherever the layout
    // puts it.
    m_devices->pointerX = static_cast<int>(fifth->m_x) + 3;
    m_devices->pointerY = static_cast<int>(fifth->m_y) + 3;
    Frame();
    EXPECT_EQ(textbox->m_visible, 1);
    ClickPart(config->m_layout, "option_cursor_05");
    EXPECT_EQ(Current(), config) << "option buttons take no clicks";
    // No button lies at this point, so the explanation has to disappear again.
    m_devices->pointerX = 600;
    m_devices->pointerY = 460;
    Frame();
    EXPECT_EQ(textbox->m_visible, 0);
}

TEST_F(Config, LosingTheFocusInFullScreenShowsTheOptionOff) {
    m_save->preference->fullscreen = 1;
    Scenes::ConfigScene* config = Open();
    EXPECT_EQ(config->m_groups[Scenes::ConfigScene::FullScreen].GetSelectedIndex(), 0);
    CMainFrame frame;
    // Called directly, as when the program loses the focus. No frame is run after it, so both the
    // preference and the open screen's selection must have changed by the time it returns.
    frame.OnActivateApp(false);
    EXPECT_EQ(m_save->preference->fullscreen, 0);
    EXPECT_EQ(config->m_groups[Scenes::ConfigScene::FullScreen].GetSelectedIndex(), 1);
}

}  // namespace
