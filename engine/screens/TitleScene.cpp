/*
 * Runs the main menu: it clears what the last game left behind, ties the layout's buttons to the
 * screens they open, lights a picture for the button under the pointer or in focus, and leaves for
 * a movie when left idle. Initialize fills menuTargets before it wires the buttons, because both
 * the wiring and OnMenuButtonDecided look button names up there. OnActivate restarts the idle time
 * that Update measures and fills systemVoices, from which the greeting and the menu buttons draw a
 * random voice by type.
 */
#include "engine/screens/TitleScene.h"

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/SaveManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/utility/Delegate.h"
#include "engine/core/utility/Random.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/Clock.h"
#include "engine/scenario/HistoryManager.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"
#include "engine/screens/ILoadModeScreen.h"
#include "engine/screens/MovieScene.h"

namespace Scenes {
namespace {

const SceneRegistration<TitleScene> kRegistration(ScreenNames::kTitleScene);

constexpr const char* kLayoutName = "title";
constexpr const char* kStartButton = "title_Start";
constexpr const char* kLoadButton = "title_Load";
constexpr const char* kConfigButton = "title_Config";
constexpr const char* kSpecialButton = "title_Special";
constexpr const char* kGameEndButton = "title_GameEnd";

// Pairs a button with the picture that lights up for it; both are names of parts in the same
// layout.
struct Entry {
    const char* button;
    const char* highlight;
};
// In the order the pointer is tested.
constexpr Entry kHoverOrder[] = {{kStartButton, "apple_Start"},
                                 {kConfigButton, "apple_Config"},
                                 {kLoadButton, "apple_Load"},
                                 {kSpecialButton, "apple_Special"},
                                 {kGameEndButton, "apple_GameEnd"}};

IO::DataBaseManager* DataBases() {
    return IO::DataBaseManager::instance;
}

}  // namespace

// Finalize may already have run by now. A second pass over menuTargets is harmless, since the
// first one emptied it.
TitleScene::~TitleScene() {
    Finalize();
}

// Resets the state a finished or abandoned game leaves in the shared managers. Each manager is
// tested on its own, so a missing one skips just the steps that need it and the others still run.
void TitleScene::DiscardLastGame() {
    IO::DataBaseManager* databases = DataBases();
    if (IO::SaveManager::instance != nullptr && databases != nullptr)
        IO::SaveManager::instance->DeleteQuickSaves(databases->saveDataBase);
    if (Variable::Preference::instance != nullptr) Variable::Preference::instance->lastquicksaveid = 0;
    Variable::PlayData* play = Variable::PlayData::instance;
    if (play != nullptr) play->selectItem = 0;
    if (Scenario::HistoryManager::instance != nullptr) Scenario::HistoryManager::instance->Clear();
    if (play != nullptr) play->jumpLock = 0;
    if (Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->UnloadCategory(Audio::SoundKindSe);
    // Variables are set up anew from the game database, not from the save database, so no value of
    // the last game carries over.
    if (Variable::VariableManager::instance != nullptr && databases != nullptr)
        Variable::VariableManager::instance->Initialize(databases->gameDataBase);
    // The name comes from the save database: it is made as safe for the scripts as a typed one.
    if (play != nullptr && Variable::SystemVariableManager::instance != nullptr)
        play->givenName =
            Utility::ScriptSafeName(Variable::SystemVariableManager::instance->GetString("lastfirstname"));
}

void TitleScene::Initialize() {
    DiscardLastGame();
    SetupCamera();
    m_layout.Load(kLayoutName);
    m_layout.m_visible = 1;
    // The layout stays transparent until the buttons are wired and the special button's state is
    // settled; the last line of this method makes it opaque.
    m_layout.m_alpha = 0;

    // The number is the voice type played when the button is decided. The map owns these objects
    // through plain pointers, so Finalize has to run before another Initialize, or the old ones
    // would be overwritten and leak.
    menuTargets[kStartButton] = new MenuTarget{ScreenNames::kNameEntryScene, 2};
    menuTargets[kLoadButton] = new MenuTarget{ScreenNames::kSaveLoadScene, 3};
    menuTargets[kConfigButton] = new MenuTarget{ScreenNames::kConfigScene, 4};
    menuTargets[kSpecialButton] = new MenuTarget{ScreenNames::kSpecialMenuScene, 5};

    using Handler = Utility::Delegate<TitleScene, Controls::Control>;
    for (Objects::Object* child : m_layout.m_children) {
        auto* button = dynamic_cast<Controls::Button*>(child);
        if (button == nullptr) continue;
        // Buttons without a target get no handler. The game end button is let through by name, as
        // it opens no screen and has no entry in the map.
        if (menuTargets.count(button->m_name) == 0 && button->m_name != kGameEndButton) continue;
        button->m_decideEffect = Controls::Button::kZoomEffect;
        button->AddHandler(Controls::Decided, new Handler(this, &TitleScene::OnMenuButtonDecided));
    }
    // Also disabled when the database or the variables are missing, since the check then answers
    // false. A disabled button is passed over by the hover test as well.
    if (!HasSeenAnyEnding())
        if (auto* special = dynamic_cast<Controls::Button*>(m_layout.FindPart(kSpecialButton)))
            special->m_enabled = 0;
    m_layout.m_alpha = 255;
}

void TitleScene::Finalize() {
    m_layout.Finalize();
    m_objectManager.Terminate();
    // The targets are deleted before the map is cleared, as clearing alone would drop the pointers
    // without freeing what they point to.
    for (auto& [name, target] : menuTargets) delete target;
    menuTargets.clear();
}

void TitleScene::HideHoverHighlights() {
    for (const Entry& entry : kHoverOrder)
        if (auto* highlight = dynamic_cast<Objects::BoardObject*>(m_layout.FindPart(entry.highlight)))
            highlight->m_visible = 0;
}

// Voices are unloaded first, then the voice table is read, and only then can the greeting be
// chosen from it.
void TitleScene::OnActivate() {
    HideHoverHighlights();
    if (Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->UnloadCategory(Audio::SoundKindVoice);
    LoadSystemVoices();
    PlayRandomSystemVoice(kGreetingVoice);
    // The idle time counts from here, so coming back to the title gives the full wait again.
    activatedAt = Platform::Clock::Now();
    if (Variable::SystemVariableManager::instance != nullptr && DataBases() != nullptr)
        Variable::SystemVariableManager::instance->Save(DataBases()->saveDataBase);
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->jumpLock = 0;
    if (Variable::Preference::instance != nullptr) Variable::Preference::instance->outsideStory = 1;
}

void TitleScene::Update() {
    m_layout.Update();
    UpdateHoverHighlights();

    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    SceneManager* manager = SceneManager::instance;
    // The cast takes the difference modulo 2^32, so a wrapped millisecond counter still gives the
    // true span: from 0xFFFFFF00 to 0x00000100 is 0x200, or 512 ms. A span of exactly kIdleMovieMs
    // still waits.
    if (static_cast<uint32_t>(Platform::Clock::Now() - activatedAt) <= kIdleMovieMs || settings == nullptr ||
        settings->System.OpeningMovieName.empty() || manager == nullptr)
        return;
    if (Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->FadeOutCategory(Audio::SoundKindBgm, kIdleBgmFadeMs);
    auto* movie = dynamic_cast<MovieScene*>(manager->CreateScene(ScreenNames::kMovieScene));
    if (movie == nullptr) return;
    movie->m_movieName = settings->System.OpeningMovieName;
    // The movie is told to go on to the title, which closes the loop between the two.
    movie->m_nextSceneName = ScreenNames::kTitleScene;
    manager->ChangeScene(this, movie);
}

void TitleScene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_camera, device);
    m_layout.Draw();
    m_objectManager.Draw();
}

void TitleScene::UpdateHoverHighlights() {
    // All highlights go dark first, so at most one is lit after each update.
    HideHoverHighlights();
    if (Input::InputManager::instance == nullptr) return;
    const Input::Point pointer = Input::InputManager::instance->GetCursorPosition();
    for (const Entry& entry : kHoverOrder) {
        auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(entry.button));
        if (button == nullptr || button->m_enabled == 0) continue;
        // Focus counts as much as the pointer, and the first match in kHoverOrder wins: with Start
        // focused and the pointer over Config, Start lights up because it is tested first.
        if (button->HitTest(pointer) == 0 && button != m_layout.FocusedButton()) continue;
        if (auto* highlight = dynamic_cast<Objects::BoardObject*>(m_layout.FindPart(entry.highlight)))
            highlight->m_visible = 1;
        // The search ends at the first matching button even if its highlight is missing from the
        // layout.
        return;
    }
}

void TitleScene::OnMenuButtonDecided(Controls::Control* sender) {
    if (sender == nullptr) return;
    if (sender->m_name == kGameEndButton) {
        AskGameEnd();
        return;
    }
    const auto found = menuTargets.find(sender->m_name);
    SceneManager* manager = SceneManager::instance;
    if (found == menuTargets.end() || manager == nullptr) return;
    // Copied, so the rest of the method doesn't depend on the map entry staying alive.
    const MenuTarget target = *found->second;
    Scene* scene = manager->CreateScene(target.sceneName);
    PlayRandomSystemVoice(target.voiceType);
    // Load mode is set before CallScene, so the screen is already in it when it takes over.
    if (target.sceneName == ScreenNames::kSaveLoadScene)
        if (auto* slots = dynamic_cast<ILoadModeScreen*>(scene)) slots->SetLoadMode();
    // The title stays alive and frozen underneath until the screen returns or replaces itself.
    if (scene != nullptr) manager->CallScene(scene, this);
}

void TitleScene::LoadSystemVoices() {
    // A filled table is kept, so later activations skip the query; an empty one is asked for
    // again.
    if (!systemVoices.empty() || DataBases() == nullptr) return;
    SQLite::StatementPtr select = SQLite::Prepare("select * from systemvoice", DataBases()->gameDataBase);
    if (!select) return;
    while (select->Step()) {
        std::string voice;
        // Columns are read by position: 0 is the voice type, 1 the voice's name. With "select *",
        // a change in the table's column order would break this.
        select->GetColumnText(1, voice);
        systemVoices.emplace(select->GetColumnInt(0), voice);
    }
}

void TitleScene::PlayRandomSystemVoice(int type) {
    const auto [first, last] = systemVoices.equal_range(type);
    const long count = std::distance(first, last);
    Audio::SoundManager* sound = Audio::SoundManager::instance;
    // This test also guards the remainder below against division by zero. It comes before the
    // unload, so a type without voices leaves the current voice alone.
    if (count == 0 || sound == nullptr) return;
    auto chosen = first;
    // The remainder picks an offset within the type's range: with 3 voices and a random 7, 7 % 3 =
    // 1 takes the second.
    std::advance(chosen, Utility::Random::Next() % count);
    sound->UnloadCategory(Audio::SoundKindVoice);
    if (sound->Load(chosen->second, Audio::SoundKindVoice, false, true)) sound->Play(chosen->second, 0);
}

// Takes the names from the save database but the values from the variable manager, so a value
// changed since the last save counts, while a variable without a row there is not considered.
// SQLite's LIKE ignores ASCII case by default and the pattern matches anywhere in the name, which
// matters when naming new system variables.
bool HasSeenAnyEnding() {
    const Variable::SystemVariableManager* variables = Variable::SystemVariableManager::instance;
    if (DataBases() == nullptr || variables == nullptr) return false;
    SQLite::StatementPtr select =
        SQLite::Prepare("select name from systemvariable where name like '%ED%'", DataBases()->saveDataBase);
    if (!select) return false;
    while (select->Step()) {
        std::string name;
        select->GetColumnText(0, name);
        if (variables->Exists(name) && variables->GetValue(name) > 0) return true;
    }
    return false;
}

}  // namespace Scenes
