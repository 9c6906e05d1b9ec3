/*
 * Shows the player's options, lets them be changed and writes them back to the preferences and the
 * save database. Initialize binds the button groups and sliders to the layout, fills them from the
 * preferences and then takes a snapshot, m_openingValues. From there the controls hold the working
 * state: ApplyAndSave copies what they show into the preferences, and HasChanges compares them
 * with the snapshot, which no save refreshes. Leaving with a difference opens a dialog, and
 * OnDialogResult finishes the move recorded in m_pendingAction. Finalize applies once more, so
 * what the controls show at that point is what gets stored.
 */
#include "engine/screens/ConfigScene.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/utility/Delegate.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/controls/Button.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"

namespace Scenes {
namespace {

const SceneRegistration<ConfigScene> kRegistration(ScreenNames::kConfigScene);

using Handler = Utility::Delegate<ConfigScene, Controls::Control>;

constexpr const char* kLayoutName = "Config";

// Each group's buttons, in index order, and the preference member it shows.
struct GroupTable {
    std::vector<std::string> buttons;
    int Variable::Preference::*member;
    bool onOff;
};

const GroupTable& Table(int group) {
    using P = Variable::Preference;
    // Indexed by ConfigScene::Group, so the rows must stay in the order of that enum. Where onOff
    // is false, the position of a button is the stored value: config_message_slow, fourth in its
    // row, stands for messagespeed 3. In the other rows the first button means 1 and the second 0.
    static const GroupTable kTable[ConfigScene::kGroupCount] = {
        {{"config_message_all", "config_message_fast", "config_message_normal", "config_message_slow"},
         &P::messagespeed,
         false},
        {{"config_auto_fast", "config_auto_normal", "config_auto_slow"}, &P::automodespeed, false},
        {{"config_skip_read", "config_skip_all"}, &P::skipmode, false},
        {{"config_on_jump", "config_off_jump"}, &P::jumpmode, true},
        {{"config_on_stop", "config_off_stop"}, &P::selectstop, true},
        {{"config_on_full", "config_off_full"}, &P::fullscreen, true},
        {{"config_on_heroine", "config_off_heroine"}, &P::heroinefacevisible, true},
        {{"config_on_cursor", "config_off_cursor"}, &P::cursorautomode, true},
        {{"config_on_design", "config_off_design"}, &P::designcursor, true},
        {{"config_on_screen", "config_off_screen"}, &P::screenfade, true},
    };
    return kTable[group];
}

// Names and members share the order of Sliders(): BGM, SE, voice. A step number is appended to the
// name, as in config_BGM_1.
constexpr const char* kSliderNames[3] = {"config_BGM_", "config_SE_", "config_VOICE_"};
constexpr int Variable::Preference::*kSliderMembers[3] = {
    &Variable::Preference::bgmvolume, &Variable::Preference::sevolume, &Variable::Preference::voicevolume};

std::string Numbered(const char* pattern, int number) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

Variable::Preference* Preferences() {
    return Variable::Preference::instance;
}

std::string DialogText(bool reset) {
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    if (settings == nullptr) return {};
    return reset ? settings->Dialog.Messages.ConfigReset : settings->Dialog.Messages.ConfigSave;
}

}  // namespace

ConfigScene::~ConfigScene() = default;

int ConfigScene::CharacterCount() {
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    const int count = settings != nullptr ? settings->Config.CharacterCount : 0;
    // m_voiceGroups has kVoiceGroupCount entries, and the loops over the characters rely on this
    // clamp to stay inside it.
    return std::clamp(count, 0, kVoiceGroupCount);
}

Controls::VolumeSlider* ConfigScene::Sliders(int index) {
    Controls::VolumeSlider* sliders[3] = {&m_bgmSlider, &m_seSlider, &m_voiceSlider};
    return sliders[index];
}

void ConfigScene::Initialize() {
    SetupCamera();
    m_layout.Load(kLayoutName);
    m_layout.m_visible = 1;
    m_layout.m_alpha = 255;
    const int characters = CharacterCount();
    for (int i = 1; i <= characters; ++i)
        if (auto* button =
                dynamic_cast<Controls::Button*>(m_layout.FindPart(Numbered("config_chara%02d", i))))
            button->AddHandler(Controls::Decided, new Handler(this, &ConfigScene::OnCharacterNameDecided));
    if (auto* reset = dynamic_cast<Controls::Button*>(m_layout.FindPart("config_reset"))) {
        reset->m_decideEffect = Controls::Button::kZoomEffect;
        reset->AddHandler(Controls::Decided, new Handler(this, &ConfigScene::OnResetDecided));
    }
    for (int i = 1; i <= kOptionButtonCount; ++i)
        if (auto* option =
                dynamic_cast<Controls::Button*>(m_layout.FindPart(Numbered("option_cursor_%02d", i))))
            option->m_clickLocked = 1;
    BindCommonButtons();

    // Binding comes before LoadFromPreference, which selects buttons and levels in the bound
    // controls.
    for (int group = 0; group < kGroupCount; ++group) m_groups[group].Bind(m_layout, Table(group).buttons);
    for (int i = 0; i < characters; ++i)
        m_voiceGroups[i].Bind(m_layout,
                              {Numbered("config_voice_on%d", i + 1), Numbered("config_voice_off%d", i + 1)});
    m_groups[FullScreen].AddHandler(Controls::ValueChanged,
                                    new Handler(this, &ConfigScene::OnAppliedWithVolumes));
    m_groups[CursorAuto].AddHandler(Controls::ValueChanged, new Handler(this, &ConfigScene::OnAppliedAtOnce));
    m_groups[DesignCursor].AddHandler(Controls::ValueChanged,
                                      new Handler(this, &ConfigScene::OnAppliedAtOnce));

    for (int s = 0; s < 3; ++s) {
        std::vector<std::string> steps;
        for (int step = 1; step <= Controls::VolumeSlider::kSteps; ++step)
            steps.push_back(kSliderNames[s] + std::to_string(step));
        Sliders(s)->Bind(m_layout, steps);
    }
    // The voice volume has no handler: it reaches the preferences when the screen next applies.
    m_bgmSlider.AddHandler(Controls::ValueChanged, new Handler(this, &ConfigScene::OnAppliedWithVolumes));
    m_seSlider.AddHandler(Controls::ValueChanged, new Handler(this, &ConfigScene::OnAppliedWithVolumes));

    // The snapshot has to follow the load: taken earlier, it would hold the unfilled controls, and
    // HasChanges could report a change the player never made.
    LoadFromPreference();
    m_openingValues = CurrentValues();
}

void ConfigScene::LoadFromPreference() {
    const Variable::Preference* preference = Preferences();
    if (preference == nullptr) return;
    for (int group = 0; group < kGroupCount; ++group) {
        const GroupTable& table = Table(group);
        const int value = preference->*table.member;
        // For an on/off group a nonzero value selects button 0 (on) and zero selects button 1
        // (off). Elsewhere the value is the index: a skipmode of 1 selects config_skip_all.
        m_groups[group].SetSelectedIndex(table.onOff ? (value != 0 ? 0 : 1) : value);
    }
    const int characters = CharacterCount();
    for (int i = 0; i < characters; ++i) {
        // A character beyond the stored list, or with a null entry, is shown as off.
        const bool plays = i < static_cast<int>(preference->characterVoices.size()) &&
                           preference->characterVoices[i] != nullptr &&
                           preference->characterVoices[i]->play != 0;
        m_voiceGroups[i].SetSelectedIndex(plays ? 0 : 1);
    }
    for (int s = 0; s < 3; ++s) {
        const int level = preference->*kSliderMembers[s];
        if (level >= 0) Sliders(s)->SetLevel(level);
    }
}

std::vector<int> ConfigScene::CurrentValues() const {
    // RestoreOpeningValues reads this list back by position, so both must go through groups,
    // voices and sliders in the same order. With 12 characters it has 10 + 12 + 3 = 25 entries.
    std::vector<int> values;
    for (const Controls::MultiSelect& group : m_groups) values.push_back(group.GetSelectedIndex());
    const int characters = CharacterCount();
    for (int i = 0; i < characters; ++i) values.push_back(m_voiceGroups[i].GetSelectedIndex());
    for (const Controls::VolumeSlider* slider : {&m_bgmSlider, &m_seSlider, &m_voiceSlider})
        values.push_back(slider->m_level);
    return values;
}

bool ConfigScene::HasChanges() const {
    return CurrentValues() != m_openingValues;
}

void ConfigScene::RestoreOpeningValues() {
    size_t at = 0;
    // Hands out the snapshot in order. Past the end it gives -1, and the callers below skip
    // negative values, so such a control keeps what it shows.
    const auto next = [this, &at]() { return at < m_openingValues.size() ? m_openingValues[at++] : -1; };
    for (Controls::MultiSelect& group : m_groups)
        if (const int value = next(); value >= 0) group.SetSelectedIndex(value);
    const int characters = CharacterCount();
    for (int i = 0; i < characters; ++i)
        if (const int value = next(); value >= 0) m_voiceGroups[i].SetSelectedIndex(value);
    for (int s = 0; s < 3; ++s)
        if (const int level = next(); level >= 0) Sliders(s)->SetLevel(level);
}

void ConfigScene::ApplyToPreference() {
    Variable::Preference* preference = Preferences();
    if (preference == nullptr) return;
    // A group with no button selected (a stored value out of range, a layout without its buttons)
    // keeps the value the preferences hold.
    for (int group = 0; group < kGroupCount; ++group) {
        const int index = m_groups[group].GetSelectedIndex();
        if (index < 0) continue;
        // The reverse of LoadFromPreference: in an on/off group index 0 is stored as 1 and index 1
        // as 0, elsewhere the index itself is the value. An on/off preference that held a nonzero
        // value other than 1 thus comes back as 1.
        preference->*Table(group).member = Table(group).onOff ? (index == 0 ? 1 : 0) : index;
    }
    const int characters = CharacterCount();
    // Bounded by the stored list as well, since the setting may count more characters than
    // characterVoices holds.
    for (int i = 0; i < characters && i < static_cast<int>(preference->characterVoices.size()); ++i) {
        const int index = m_voiceGroups[i].GetSelectedIndex();
        if (index >= 0 && preference->characterVoices[i] != nullptr)
            preference->characterVoices[i]->play = index == 0 ? 1 : 0;
    }
    for (int s = 0; s < 3; ++s) preference->*kSliderMembers[s] = Sliders(s)->m_level;
}

void ConfigScene::SaveToDataBase() {
    Variable::Preference* preference = Preferences();
    if (preference == nullptr || IO::DataBaseManager::instance == nullptr) return;
    SQLite::Connection& saves = IO::DataBaseManager::instance->saveDataBase;
    // One transaction for the whole apply: the preferences' and the switches' writes are steps of it,
    // and the read marks are rewritten in a step of their own that rolls back alone when it fails.
    saves.Begin();
    preference->Save(saves);
    preference->SaveCharacterVoices(saves);
    // The insert is not tried after a failed delete, and the step succeeds only when both do.
    if (Scenario::AlreadyReadTextManager* marks = Scenario::AlreadyReadTextManager::instance)
        saves.InTransaction([&] { return marks->DeleteAll(saves) && marks->InsertAll(saves); });
    saves.CommitWhatLanded();
}

void ConfigScene::ApplyAndSave() {
    ApplyToPreference();
    SaveToDataBase();
}

// Writes the whole screen, not just the control that changed. m_openingValues is untouched, so the
// option still counts as changed on leaving, and declining there puts the old value back.
void ConfigScene::OnAppliedAtOnce(Controls::Control*) {
    ApplyAndSave();
}

void ConfigScene::OnAppliedWithVolumes(Controls::Control*) {
    ApplyAndSave();
    // The new levels reach the preferences in ApplyAndSave, so the volumes have to be applied
    // after it.
    if (Preferences() != nullptr) Preferences()->ApplyVolumes();
}

void ConfigScene::OnCharacterNameDecided(Controls::Control* sender) {
    if (sender == nullptr) return;
    int number = 0;
    if (std::sscanf(sender->m_name.c_str(), "config_chara%02d", &number) != 1) return;
    if (number < 1 || number > CharacterCount()) return;
    Controls::MultiSelect& group = m_voiceGroups[number - 1];
    // The number in the name picks the group: config_chara03 toggles m_voiceGroups[2]. Anything
    // but on, including no selection, turns to on.
    group.SetSelectedIndex(group.GetSelectedIndex() == 0 ? 1 : 0);
}

void ConfigScene::OnResetDecided(Controls::Control*) {
    if (SceneManager::instance != nullptr) SceneManager::instance->ShowDialog(kResetDialog, DialogText(true));
}

void ConfigScene::ReturnToParent() {
    // With a difference the screen stays open for now; m_pendingAction tells OnDialogResult to
    // leave once the question is answered.
    if (HasChanges()) {
        if (SceneManager::instance != nullptr)
            SceneManager::instance->ShowDialog(kAskSaveDialog, DialogText(false));
        m_pendingAction = BackAfterAnswer;
        return;
    }
    Scene::ReturnToParent();
}

void ConfigScene::GoToTitle() {
    // Hands the base class the result of an accepted title dialog. Going through this class's
    // override instead would check HasChanges again and, with kept changes, ask the same question
    // once more.
    Scene::OnDialogResult(ScreenNames::kTitleDialog, 2);
}

void ConfigScene::OnDialogResult(const std::string& dialogName, int result) {
    SceneManager* manager = SceneManager::instance;
    if (manager == nullptr) return;
    if (dialogName == kAskSaveDialog) {
        // A result of 2 keeps the changes; any other puts the opening values back in the controls.
        // ApplyAndSave runs in both cases, because handlers such as the full-screen one may
        // already have stored a change that now has to be undone.
        if (result != 2) RestoreOpeningValues();
        ApplyAndSave();
        // The action is taken and cleared before it is carried out. The leave below names the base
        // class because the override would find kept changes still different from the snapshot and
        // ask again.
        const int action = m_pendingAction;
        m_pendingAction = None;
        if (action == TitleAfterAnswer)
            GoToTitle();
        else if (action == BackAfterAnswer)
            Scene::ReturnToParent();
        if (Preferences() != nullptr) Preferences()->ApplyVolumes();
        return;
    }
    if (result != 2) return;
    if (dialogName == ScreenNames::kTitleDialog) {
        if (HasChanges()) {
            manager->ShowDialog(kAskSaveDialog, DialogText(false));
            m_pendingAction = TitleAfterAnswer;
        } else {
            GoToTitle();
        }
    } else if (dialogName == ScreenNames::kGameEndDialog) {
        // The options are not asked about: Finalize at shut-down applies and saves them.
        Scene::OnDialogResult(dialogName, result);
    } else if (dialogName == kResetDialog) {
        if (Preferences() == nullptr) return;
        // The snapshot is not renewed, so a reset that altered something counts as a change on
        // leaving. The database gets the reset values with the next ApplyAndSave.
        Preferences()->Reset();
        LoadFromPreference();
        Preferences()->ApplyVolumes();
    }
}

void ConfigScene::Update() {
    m_layout.Update();
    if (Input::InputManager::instance == nullptr) return;
    const Input::Point pointer = Input::InputManager::instance->GetCursorPosition();
    auto* explanation = dynamic_cast<Objects::BoardObject*>(m_layout.FindPart(ScreenNames::kTextBoxPart));
    if (explanation != nullptr) {
        explanation->m_visible = 0;
        for (int i = 0; i < kOptionButtonCount; ++i) {
            auto* option =
                dynamic_cast<Controls::Button*>(m_layout.FindPart(Numbered("option_cursor_%02d", i + 1)));
            if (option == nullptr || option->HitTest(pointer) == 0) continue;
            explanation->m_visible = 1;
            // The explanations are stacked in one image, kExplanationCellHeight apart:
            // option_cursor_04 has i = 3 and shows the cell at y 165.
            if (explanation->m_pBoard != nullptr)
                explanation->m_pBoard->SetSourceRect(0, kExplanationCellHeight * i);
            break;
        }
    }
    for (int i = 1; i <= kCharacterNameCount; ++i) {
        auto* box = dynamic_cast<Controls::Button*>(m_layout.FindPart(Numbered("config_selectbox%02d", i)));
        Objects::Object* name = m_layout.FindPart(Numbered("chara_name%02d", i));
        if (box != nullptr && name != nullptr) name->m_visible = box->HitTest(pointer) != 0 ? 1 : 0;
    }
}

void ConfigScene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_camera, device);
    m_layout.Draw();
    m_objectManager.Draw();
}

void ConfigScene::Finalize() {
    // Must come first: it reads the groups and sliders that are finalized below.
    ApplyAndSave();
    m_layout.Finalize();
    m_objectManager.Terminate();
    for (Controls::MultiSelect& group : m_groups) group.Finalize();
    for (Controls::MultiSelect& group : m_voiceGroups) group.Finalize();
    for (int s = 0; s < 3; ++s) Sliders(s)->Finalize();
}

}  // namespace Scenes
