#include "engine/scenes/SceneManager.h"

#include <algorithm>
#include <ctime>

#include "engine/core/debug/DebugManager.h"
#include "engine/core/debug/Log.h"
#include "engine/core/gamedata/EventGraphicManager.h"
#include "engine/core/gamedata/TipsManager.h"
#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/io/PackedFileManager.h"
#include "engine/core/io/SaveManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/utility/Random.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/effects/EffectManager.h"
#include "engine/media/audio/BgmManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/Screen.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/AchievementManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/Dialog.h"
#include "engine/objects/MouseDecorater.h"
#include "engine/objects/TextBox.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Cp932.h"
#include "engine/scenario/HistoryManager.h"
#include "engine/scenario/ScenarioExecutor.h"
#include "engine/scenario/commands/CommandManager.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "engine/scenario/saving/StorySlotRows.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/screens/ScenarioScene.h"

namespace Scenes {
namespace {

template <typename T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <typename T>
bool Contains(const std::vector<T*>& list, T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <typename T>
void DeleteInstance() {
    delete T::instance;  // the destructor clears the pointer
}

Input::MouseDecorater* Cursor() {
    return Input::MouseDecorater::instance;
}

bool ScreenFadeOn() {
    return Variable::Preference::instance != nullptr && Variable::Preference::instance->screenfade != 0;
}

void ArrowCursor() {
    if (Cursor() != nullptr) Cursor()->SetKind(0);
}

}  // namespace

SceneManager::SceneManager() {
    // Applied volumes reset the current scene manager's device on its next draw.
    Variable::Preference::requestDeviceReset = [] {
        if (SceneManager* scenes = SceneManager::instance) scenes->m_bDeviceReady = 0;
    };
    // A text box given no face layers works on the current scene's.
    Objects::TextBox::currentSceneObjects = []() -> const Objects::ObjectManager* {
        const SceneManager* scenes = SceneManager::instance;
        return scenes != nullptr && scenes->m_pCurrentScene != nullptr
                   ? &scenes->m_pCurrentScene->m_objectManager
                   : nullptr;
    };
}

SceneManager::~SceneManager() {
    // Terminate normally ran already; whatever is left is still owned here.
    CloseDialog();
    for (Scene* scene : m_scenes) {
        const bool wasCurrent = scene == m_pCurrentScene;
        delete scene;
        if (wasCurrent) m_pCurrentScene = nullptr;
    }
}

// ---- input ----

template <typename Call>
void SceneManager::RouteMouse(Call call) {
    if (m_pDialog != nullptr)
        call(static_cast<Input::IMouseListener*>(m_pDialog));
    else if (m_pCurrentScene != nullptr)
        call(static_cast<Input::IMouseListener*>(m_pCurrentScene));
}

void SceneManager::OnLeftButtonDown(const Input::Point& point) {
    RouteMouse([&](Input::IMouseListener* to) { to->OnLeftButtonDown(point); });
}
void SceneManager::OnLeftButtonUp(const Input::Point& point) {
    RouteMouse([&](Input::IMouseListener* to) { to->OnLeftButtonUp(point); });
}
void SceneManager::OnRightButtonDown(const Input::Point& point) {
    RouteMouse([&](Input::IMouseListener* to) { to->OnRightButtonDown(point); });
}
void SceneManager::OnRightButtonUp(const Input::Point& point) {
    RouteMouse([&](Input::IMouseListener* to) { to->OnRightButtonUp(point); });
}
void SceneManager::OnWheel(int delta) {
    RouteMouse([&](Input::IMouseListener* to) { to->OnWheel(delta); });
}
void SceneManager::OnMouseMove(const Input::Point& point) {
    RouteMouse([&](Input::IMouseListener* to) { to->OnMouseMove(point); });
}

// Keys go to the current scene even while a question is open; the question hears the presses first,
// so that it can be answered by keys as well.
void SceneManager::OnKeyDown(int keyCode) {
    if (m_pDialog != nullptr) m_pDialog->OnKeyDown(keyCode);
    if (m_pCurrentScene != nullptr) m_pCurrentScene->OnKeyDown(keyCode);
}

void SceneManager::OnKeyUp(int keyCode) {
    if (m_pCurrentScene != nullptr) m_pCurrentScene->OnKeyUp(keyCode);
}

// ---- start-up and shut-down ----

void SceneManager::Step(const char* name) {
    if (m_stepObserver) m_stepObserver(name);
}

void SceneManager::Initialize() {
    Utility::Random::Seed(static_cast<unsigned int>(std::time(nullptr)));
    m_bDeviceReady = 1;
    BuildSceneRegistry();
    CreateCommandManager();
    CreateDataBases();
    CreateSaveManager();
    CreatePlayerState();
    CreatePackedFileManager();
    CreateMediaManagers();
    CreateSystemVariables();
    CreatePlayVariables();
    CreateDebugManager();
    CreateTextManagers();
    LoadPlayerOptions();
    CreateCursorAndBanners();
    CreateEffectManager();
    CreateCatalogues();
    CreateFirstScene();
    ListenToInput();
    ApplyVolumes();
    // The first draw resets the device, so that the full-screen preference just loaded takes effect.
    m_bDeviceReady = 0;
    LoadParrySeList();
}

void SceneManager::Terminate() {
    DeleteQuickSaves();
    SavePlayerState();
    StopListeningToInput();
    CloseDialog();
    m_fadeLayer.Terminate();
    Step("fade layer");
    DeleteAllScenes();
    DeleteCursorAndBanners();
    DeleteEffectManager();
    DeleteHistory();
    DeleteTextManagersAndVariables();
    DeleteCommandManager();
    DeletePlayDataAndMedia();
    DeleteSoundManager();
    DeleteDebugManager();
    DeletePackedFileManager();
    DeletePreferencesAndDataBases();
}

void SceneManager::BuildSceneRegistry() {
    for (const auto& [name, factory] : SceneRegistry().TakeFactories())
        m_sceneFactories.emplace(name, factory);
    Step("scene registry");
}

void SceneManager::CreateCommandManager() {
    (new Scenario::CommandManager())->Initialize();
    Step("command manager");
}

void SceneManager::CreateDataBases() {
    auto* databases = new IO::DataBaseManager();
    // Whether the save database is made from its template now decides how the system variables start.
    m_saveDataBaseWasNew = !databases->SaveDataBaseExists();
    databases->OpenGameDataBase();
    databases->OpenSaveDataBase();
    databases->OpenHistoryDataBase();
    Step("databases");
}

void SceneManager::CreateSaveManager() {
    auto* saves = new IO::SaveManager();
    saves->serializer.SetRows(std::make_unique<Scenario::StorySlotRows>());
    // A save killed between staging its picture and its commit left the picture behind.
    if (IO::DataBaseManager::instance != nullptr)
        saves->ClearStagedThumbnails(IO::DataBaseManager::instance->saveDataBase);
    Step("save manager");
}

void SceneManager::InstallStoryTextBoxName(Variable::PlayData& play) {
    play.currentTextBoxName = [] {
        const Scene* current =
            SceneManager::instance != nullptr ? SceneManager::instance->m_pCurrentScene : nullptr;
        const auto* story = dynamic_cast<const ScenarioScene*>(current);
        if (story == nullptr && current != nullptr)
            story = dynamic_cast<const ScenarioScene*>(current->m_pParent);
        return story != nullptr ? story->m_currentTextBoxName : std::string();
    };
}

void SceneManager::CreatePlayerState() {
    new Variable::Preference();
    auto* play = new Variable::PlayData();
    play->Reset();
    InstallStoryTextBoxName(*play);
    Step("preferences and play data");
}

void SceneManager::CreatePackedFileManager() {
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    if (settings != nullptr && settings->System.Pack != 0) {
        const IO::FileManager* files = IO::FileManager::instance;
        (new IO::PackedFileManager())
            ->Initialize(files != nullptr ? files->GetPath(IO::FileManager::Resource) : "");
    }
    Step("packed-file manager");
}

void SceneManager::CreateMediaManagers() {
    (new Audio::SoundManager())->Initialize();
    auto* bgm = new Audio::BgmManager();
    if (IO::DataBaseManager::instance != nullptr) bgm->Load(IO::DataBaseManager::instance->gameDataBase);
    new Drawing::TextureBoardManager();
    Step("sound, BGM and texture-board managers");
}

void SceneManager::CreateSystemVariables() {
    auto* variables = new Variable::SystemVariableManager();
    IO::DataBaseManager* databases = IO::DataBaseManager::instance;
    if (m_saveDataBaseWasNew) {
        variables->Initialize(databases->gameDataBase);
        variables->Save(databases->saveDataBase);
    }
    variables->Load(databases->saveDataBase);
    Step("system variables");
}

void SceneManager::CreatePlayVariables() {
    (new Variable::VariableManager())->Initialize(IO::DataBaseManager::instance->gameDataBase);
    Step("play variables");
}

void SceneManager::CreateDebugManager() {
    if (Debug::DebugManager::instance == nullptr) new Debug::DebugManager();
    Debug::DebugManager::instance->CreateDebugWindow();
    Step("debug manager");
}

void SceneManager::CreateTextManagers() {
    auto* alreadyRead = new Scenario::AlreadyReadTextManager();
    alreadyRead->SetTextLinePrefixes(Setting::SettingManager::instance != nullptr
                                         ? Setting::SettingManager::instance->System.AlreadyReadTextDelimiter
                                         : "");
    if (IO::DataBaseManager::instance != nullptr)
        alreadyRead->Load(IO::DataBaseManager::instance->saveDataBase);
    new Scenario::HistoryManager();
    Step("already-read and backlog managers");
}

void SceneManager::LoadPlayerOptions() {
    SQLite::Connection& saveDataBase = IO::DataBaseManager::instance->saveDataBase;
    Variable::Preference::instance->Load(saveDataBase);
    Variable::Preference::instance->LoadCharacterVoices(saveDataBase);
    Step("player options");
}

void SceneManager::CreateCursorAndBanners() {
    (new Input::MouseDecorater())->Load();
    new GameData::AchievementManager();
    Step("mouse decorator and banners");
}

void SceneManager::CreateEffectManager() {
    (new Effects::EffectManager())->Initialize();
    Step("effect manager");
}

void SceneManager::CreateCatalogues() {
    (new GameData::TipsManager())->Load(IO::DataBaseManager::instance->gameDataBase);
    new GameData::EventGraphicManager();
    Step("tips and event-graphic catalogues");
}

void SceneManager::CreateFirstScene() {
    // Made current directly: no fade and no OnActivate. An unknown name leaves no current scene.
    const std::string name = Setting::SettingManager::instance != nullptr
                                 ? Setting::SettingManager::instance->System.StartSceneName
                                 : "";
    m_pCurrentScene = CreateScene(name);
    // Without a first scene the window would stay black for good: the player is told why.
    if (m_pCurrentScene == nullptr) {
        Debug::Log("start scene not found: \"%s\"", name.c_str());
        m_startFailure = name.empty()
                             ? std::string("設定ファイルに開始画面（StartSceneName）がありません。")
                             : "開始画面「" + name + "」がありません。（設定ファイルの StartSceneName）";
    }
    Step("first scene");
}

void SceneManager::ListenToInput() {
    if (Input::InputManager* input = Input::InputManager::instance) {
        Input::AddListener<Input::IMouseListener>(input->m_mouseListeners, this);
        Input::AddListener<Input::IKeyboardListener>(input->m_keyboardListeners, this);
    }
    Step("input listeners");
}

void SceneManager::ApplyVolumes() {
    if (const Variable::Preference* preference = Variable::Preference::instance) preference->ApplyVolumes();
    Step("volumes");
}

void SceneManager::LoadParrySeList() {
    if (!m_parrySeNames.empty() || IO::DataBaseManager::instance == nullptr) return;
    SQLite::StatementPtr select =
        SQLite::Prepare("select * from parry_se", IO::DataBaseManager::instance->gameDataBase);
    if (!select) return;
    while (select->Step()) {
        std::string name;
        select->GetColumnText(0, name);
        m_parrySeNames.push_back(name);
    }
}

void SceneManager::DeleteQuickSaves() {
    // Quick saves last only until the program ends.
    if (IO::SaveManager::instance != nullptr && IO::DataBaseManager::instance != nullptr)
        IO::SaveManager::instance->DeleteQuickSaves(IO::DataBaseManager::instance->saveDataBase);
    if (Variable::Preference::instance != nullptr) Variable::Preference::instance->lastquicksaveid = 0;
    Step("quick saves");
}

void SceneManager::SavePlayerState() {
    if (IO::DataBaseManager* databases = IO::DataBaseManager::instance) {
        if (Variable::Preference* preference = Variable::Preference::instance) {
            preference->Save(databases->saveDataBase);
            preference->SaveCharacterVoices(databases->saveDataBase);
        }
        if (Variable::SystemVariableManager::instance != nullptr)
            Variable::SystemVariableManager::instance->Save(databases->saveDataBase);
        if (Scenario::AlreadyReadTextManager::instance != nullptr)
            Scenario::AlreadyReadTextManager::instance->Save(databases->saveDataBase);
    }
    Step("player state saved");
}

void SceneManager::StopListeningToInput() {
    if (Input::InputManager* input = Input::InputManager::instance) {
        Input::RemoveListener<Input::IMouseListener>(input->m_mouseListeners, this);
        Input::RemoveListener<Input::IKeyboardListener>(input->m_keyboardListeners, this);
    }
    Step("input listeners");
}

void SceneManager::DeleteAllScenes() {
    // One at a time from the front: a scene's Finalize may still reach the manager's lists.
    while (!m_scenes.empty()) {
        Scene* scene = m_scenes.front();
        m_scenes.erase(m_scenes.begin());
        // A later scene's Finalize may ask for the current scene (effects release the text box there):
        // it must not find one already deleted.
        const bool wasCurrent = scene == m_pCurrentScene;
        scene->OnDeactivate();
        scene->Finalize();
        delete scene;
        if (wasCurrent) m_pCurrentScene = nullptr;
    }
    m_pendingScenes.clear();
    m_initializing.clear();
    m_deleteQueue.clear();  // its scenes are gone with the others
    m_pCurrentScene = nullptr;
    Step("scenes");
}

void SceneManager::DeleteCursorAndBanners() {
    DeleteInstance<GameData::AchievementManager>();
    if (Cursor() != nullptr) Cursor()->Clear();
    DeleteInstance<Input::MouseDecorater>();
    DeleteInstance<GameData::EventGraphicManager>();
    DeleteInstance<GameData::TipsManager>();
    Step("mouse decorator and banners");
}

void SceneManager::DeleteEffectManager() {
    DeleteInstance<Effects::EffectManager>();
    Step("effect manager");
}

void SceneManager::DeleteHistory() {
    if (IO::SaveManager* saves = IO::SaveManager::instance) {
        if (IO::DataBaseManager::instance != nullptr)
            saves->serializer.DeleteHistorySlots(IO::DataBaseManager::instance->historyDataBase);
        saves->nextHistoryId = IO::PlayDataSerializer::kFirstHistorySlot;
    }
    Step("history snapshots");
}

void SceneManager::DeleteTextManagersAndVariables() {
    DeleteInstance<Scenario::HistoryManager>();
    DeleteInstance<Scenario::AlreadyReadTextManager>();
    DeleteInstance<Variable::VariableManager>();
    DeleteInstance<Variable::SystemVariableManager>();
    Step("already-read and backlog managers, variables");
}

void SceneManager::DeleteCommandManager() {
    if (Scenario::CommandManager::instance != nullptr) Scenario::CommandManager::instance->Clear();
    DeleteInstance<Scenario::CommandManager>();
    Step("command manager");
}

void SceneManager::DeletePlayDataAndMedia() {
    DeleteInstance<Variable::PlayData>();
    DeleteInstance<Drawing::TextureBoardManager>();
    DeleteInstance<Audio::BgmManager>();
    Step("play data, texture-board and BGM managers");
}

void SceneManager::DeleteSoundManager() {
    // Its destructor stops the timer and releases every sound.
    DeleteInstance<Audio::SoundManager>();
    Step("sound manager");
}

void SceneManager::DeletePackedFileManager() {
    DeleteInstance<IO::PackedFileManager>();
    Step("packed-file manager");
}

void SceneManager::DeletePreferencesAndDataBases() {
    DeleteInstance<Variable::Preference>();
    DeleteInstance<IO::SaveManager>();
    if (IO::DataBaseManager::instance != nullptr) IO::DataBaseManager::instance->CloseAll();
    DeleteInstance<IO::DataBaseManager>();
    Step("preferences, save manager and databases");
}

void SceneManager::DeleteDebugManager() {
    DeleteInstance<Debug::DebugManager>();
    Step("debug manager");
}

// ---- the frame ----

void SceneManager::Update() {
    if (Input::InputManager::instance != nullptr) Input::InputManager::instance->m_bAcceptInput = 1;
    InitializePendingScenes();
    UpdateFade();

    if (m_pDialog != nullptr) {
        // While the question is open the scene is frozen: nothing else of the frame's work runs.
        m_pDialog->Update();
        if (m_pDialog->m_result != 0) {
            const std::string name = m_pDialog->m_dialogName;
            const int result = m_pDialog->m_result;
            if (m_pCurrentScene != nullptr) m_pCurrentScene->OnDialogResult(name, result);
            // The handler may have opened another question; only the one answered closes.
            if (m_pDialog != nullptr && m_pDialog->m_dialogName == name) CloseDialog();
        }
        if (Cursor() != nullptr) Cursor()->Update();
        return;
    }
    if (m_pCurrentScene == nullptr) return;

    m_pCurrentScene->Update();
    DeleteQueuedScenes();
    if (Effects::EffectManager::instance != nullptr) Effects::EffectManager::instance->RemoveFinished();
    m_fadeLayer.Update();
    if (Cursor() != nullptr) Cursor()->Update();
    const uint32_t now = Platform::Clock::Now();
    if (static_cast<uint32_t>(now - m_lastGainTick) > kGainPeriodMs) {
        if (Audio::SoundManager::instance != nullptr) Audio::SoundManager::instance->NotifyGainListeners();
        m_lastGainTick = now;
    }
}

bool SceneManager::UpdatesFast() const {
    return m_pCurrentScene != nullptr && m_pDialog == nullptr && m_pCurrentScene->UpdatesFast();
}

void SceneManager::Draw() {
    if (m_pCurrentScene == nullptr) return;
    InitializePendingScenes();  // a scene made during this frame's update is ready before it is drawn
    Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    if (graphics == nullptr || graphics->m_pDevice == nullptr || m_pCurrentScene == nullptr) return;
    Platform::GraphicsDevice* device = graphics->m_pDevice;

    // New presentation parameters (a switch between window and full screen) clear the device-ready flag.
    if (graphics->TakeResetNotice()) m_bDeviceReady = 0;
    if (m_bDeviceReady != 1) {
        // The mode changes (window or full screen) here; nothing is drawn in this frame either way.
        // The reset builds its parameters anew: that notice is the reset itself.
        if (graphics->Reset()) {
            graphics->TakeResetNotice();
            m_bDeviceReady = 1;
        }
        return;
    }
    if (!device->Clear(0)) {
        Debug::Log("%s", kClearFailed);
        m_bDeviceReady = 0;
        return;
    }
    Drawing::Screen* screen = graphics->m_pScreen;
    if (screen == nullptr || !screen->BeginRender(device)) {
        Debug::Log("%s", kBeginSceneFailed);
        m_bDeviceReady = 0;
        return;
    }
    m_pCurrentScene->SetupCamera();
    m_pCurrentScene->ApplyCamera(m_pCurrentScene->m_camera, device);
    device->SetCullCounterClockwise(true);
    m_pCurrentScene->Draw(device);
    m_fadeLayer.Draw();  // the fade snapshot covers the scene
    if (m_pDialog != nullptr) m_pDialog->Draw();
    screen->EndRender(device);

    // The picture goes to the window at the window's real size: full screen, or a window the window
    // system made another size than the game's, takes a camera of that size.
    int backWidth = 0;
    int backHeight = 0;
    device->GetBackBufferSize(&backWidth, &backHeight);
    if (graphics->m_presentParameters.Windowed == 0 || backWidth != graphics->m_gameWidth ||
        backHeight != graphics->m_gameHeight) {
        if (backWidth <= 0 || backHeight <= 0) {
            backWidth = graphics->m_backBufferWidth;
            backHeight = graphics->m_backBufferHeight;
        }
        m_pCurrentScene->SetupCamera(backWidth, backHeight);
        m_pCurrentScene->ApplyCamera(m_pCurrentScene->m_camera, device);
    }
    screen->DrawToBackBuffer(device);
    // The cursor picture goes over the finished frame, at the pointer in the window's pixels.
    if (Cursor() != nullptr) Cursor()->Draw();
    if (m_backBufferObserver) m_backBufferObserver(device);
    if (device->Present()) {
        m_framePresented = true;
    } else {
        Debug::Log("%s", kPresentFailed);
    }
}

void SceneManager::PresentLastFrame() {
    Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    if (!m_framePresented || m_bDeviceReady != 1 || graphics == nullptr || graphics->m_pDevice == nullptr ||
        graphics->m_pScreen == nullptr)
        return;
    // The device still holds the transforms with which the last frame went to the window.
    Platform::GraphicsDevice* device = graphics->m_pDevice;
    if (!device->Clear(0)) return;
    graphics->m_pScreen->DrawToBackBuffer(device);
    if (Cursor() != nullptr) Cursor()->Draw();
    device->ForgetShownFrame();  // the window lost its picture, though the frame may be the same
    device->Present();
}

void SceneManager::InitializePendingScenes() {
    // A scene made inside another's Initialize joins the waiting list meanwhile; it is initialised in
    // the next round of the same call, and only once.
    while (!m_pendingScenes.empty()) {
        m_initializing.swap(m_pendingScenes);
        m_pendingScenes.clear();
        while (!m_initializing.empty()) {
            Scene* scene = m_initializing.front();
            m_initializing.erase(m_initializing.begin());
            scene->Initialize();
        }
    }
}

void SceneManager::DeleteQueuedScenes() {
    std::vector<Scene*> queue;
    queue.swap(m_deleteQueue);
    for (Scene* scene : queue) DeleteScene(scene);
}

void SceneManager::QueueForDeletion(Scene* scene) {
    // Two requests for one scene in one frame (two changes away, a change and a return) delete it once.
    if (scene != nullptr && !Contains(m_deleteQueue, scene)) m_deleteQueue.push_back(scene);
}

void SceneManager::DeleteScene(Scene* scene) {
    scene->Finalize();
    Erase(m_pendingScenes, scene);
    Erase(m_initializing, scene);
    Erase(m_scenes, scene);
    Erase(m_deleteQueue, scene);
    // No live scene keeps pointing at it.
    for (Scene* other : m_scenes)
        if (other->m_pParent == scene) other->m_pParent = nullptr;
    if (m_pCurrentScene == scene) m_pCurrentScene = nullptr;
    delete scene;
}

// ---- scenes ----

void SceneManager::AddScene(Scene* scene) {
    if (scene == nullptr) return;
    m_scenes.push_back(scene);
    m_pendingScenes.push_back(scene);
}

void SceneManager::ClearPendingScenes() {
    m_pendingScenes.clear();
}

Scene* SceneManager::CreateScene(const std::string& name) {
    const auto found = m_sceneFactories.find(name);
    if (found == m_sceneFactories.end()) return nullptr;
    Scene* scene = found->second();
    // A name without a BGM of its own leaves the current one playing.
    if (Audio::BgmManager::instance != nullptr) Audio::BgmManager::instance->PlayByKey(name);
    return scene;
}

void SceneManager::SetCurrentScene(Scene* newScene, Scene* oldScene) {
    if (oldScene != nullptr) oldScene->OnDeactivate();
    newScene->OnActivate();
    m_pCurrentScene = newScene;
    // A scene that is current again is no longer on its way out.
    Erase(m_deleteQueue, newScene);
    ArrowCursor();
}

void SceneManager::ChangeScene(Scene* oldScene, Scene* newScene) {
    if (newScene == nullptr) return;
    StartFade();
    newScene->m_pParent = nullptr;
    SetCurrentScene(newScene, oldScene);
    if (oldScene != newScene) QueueForDeletion(oldScene);
}

void SceneManager::ChangeSceneClosingCallers(Scene* oldScene, Scene* newScene) {
    if (newScene == nullptr) return;
    std::vector<Scene*> callers;
    // Bounded by the live scenes, so that a parent chain that loops cannot hold the walk.
    for (Scene* caller = oldScene != nullptr ? oldScene->m_pParent : nullptr;
         caller != nullptr && caller != newScene && callers.size() < m_scenes.size();
         caller = caller->m_pParent)
        callers.push_back(caller);
    ChangeScene(oldScene, newScene);
    for (Scene* caller : callers) QueueForDeletion(caller);
}

void SceneManager::CallScene(Scene* child, Scene* parent) {
    if (child == nullptr) return;
    StartFade();
    child->m_pParent = parent;
    SetCurrentScene(child, parent);
}

void SceneManager::ReturnToParent(Scene* scene) {
    if (scene == nullptr || scene->m_pParent == nullptr) return;
    StartFade();
    SetCurrentScene(scene->m_pParent, scene);
    QueueForDeletion(scene);
}

void SceneManager::ReturnOrGoToTitle(Scene* scene) {
    if (scene == nullptr) return;
    if (scene->m_pParent != nullptr) {
        ReturnToParent(scene);
        return;
    }
    ChangeScene(scene, CreateScene("TitleScene"));
}

void SceneManager::CloseOtherScenes() {
    for (Scene* scene : m_scenes)
        if (scene != m_pCurrentScene) QueueForDeletion(scene);
    DeleteQueuedScenes();
}

// ---- dialog and fade ----

std::string SceneManager::DialogMessage(const std::string& message) {
    // Character-aware: the trail byte of "表" or "ソ" before an "n" is no backslash.
    return Platform::Cp932::ReplaceAll(message, "\\n", "<br>");
}

void SceneManager::ShowDialog(const std::string& name, const std::string& message) {
    CloseDialog();
    m_pDialog = new Objects::Dialog();
    m_pDialog->Open(name, DialogMessage(message));
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    Audio::SoundManager* sound = Audio::SoundManager::instance;
    if (settings != nullptr && sound != nullptr && !settings->System.DialogSe.empty() &&
        sound->Load(settings->System.DialogSe, Audio::SoundKindSe, false, true))
        sound->Play(settings->System.DialogSe, 0);
}

void SceneManager::CloseDialog() {
    if (m_pDialog == nullptr) return;
    Objects::Dialog* dialog = m_pDialog;
    m_pDialog = nullptr;
    dialog->m_result = 0;
    dialog->Finalize();
    delete dialog;
}

Objects::BoardObject* SceneManager::FindSnapshot() const {
    return dynamic_cast<Objects::BoardObject*>(m_fadeLayer.FindInLayer(kSnapLayer, kSnapName));
}

void SceneManager::RemoveSnapshot(Objects::BoardObject* snapshot) {
    m_fadeLayer.Remove(snapshot, kSnapLayer);
    snapshot->Finalize();
    delete snapshot;
}

void SceneManager::StartFade() {
    if (!ScreenFadeOn() || Drawing::TextureBoardManager::instance == nullptr) return;
    Drawing::TextureBoard* board = Drawing::TextureBoardManager::instance->CreateScreenCaptureBoard(0);
    if (board == nullptr) return;
    // A fade still running is already part of the captured picture: the new snapshot replaces it, so
    // switches in quick succession never stack fades that keep input closed.
    while (Objects::BoardObject* older = FindSnapshot()) RemoveSnapshot(older);
    auto* snapshot = new Objects::BoardObject();
    snapshot->m_name = kSnapName;
    snapshot->m_alpha = 255;
    snapshot->m_pBoard = board;
    m_fadeLayer.Add(snapshot, kSnapLayer);
    // Closed at once: the input of the next frame comes before the fade's first update, and must not
    // reach the screen under the snapshot either.
    if (Input::InputManager::instance != nullptr) Input::InputManager::instance->m_bAcceptInput = 0;
}

void SceneManager::UpdateFade() {
    if (!ScreenFadeOn()) return;
    Objects::BoardObject* snapshot = FindSnapshot();
    if (snapshot == nullptr) return;
    snapshot->m_alpha = snapshot->m_alpha > kFadeStep ? snapshot->m_alpha - kFadeStep : 0;
    if (snapshot->m_alpha == 0) {
        // The last fade frame's input came before this update: the next frame's is the player's again.
        RemoveSnapshot(snapshot);
        return;
    }
    if (Input::InputManager::instance != nullptr) Input::InputManager::instance->m_bAcceptInput = 0;
}

}  // namespace Scenes
