#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/utility/FactoryRegistry.h"
#include "engine/core/utility/Singleton.h"
#include "engine/media/input/IKeyboardListener.h"
#include "engine/media/input/IMouseListener.h"
#include "engine/objects/ObjectManager.h"

namespace Objects {
class BoardObject;
class Dialog;
}  // namespace Objects

namespace Variable {
class PlayData;
}
namespace Platform {
class GraphicsDevice;
}

namespace Scenes {

class Scene;

// Owns the game's screens and starts and stops the engine's managers. Creates scenes by name, switches
// them with a short fade of the last picture, keeps the confirmation dialog, hands input to the dialog
// or the current scene, and runs the per-frame work that belongs to no scene.
class SceneManager : public Input::IMouseListener,
                     public Input::IKeyboardListener,
                     public Utility::Singleton<SceneManager> {
public:
    using Factory = Utility::FactoryRegistry<Scene>::Factory;

    // Name of the fade snapshot in layer 24 of the fade layer, and how much alpha it loses per frame.
    static constexpr const char* kSnapName = "__SnapScene__";
    static constexpr int kSnapLayer = 24;
    static constexpr int kFadeStep = 16;
    // The sound manager tells its gain listeners at most this often.
    static constexpr uint32_t kGainPeriodMs = 50;
    // Debug-log lines of a frame that could not be drawn.
    static constexpr const char* kClearFailed = "Draw: clear failed.\n";
    static constexpr const char* kBeginSceneFailed = "Draw: begin scene failed.\n";
    static constexpr const char* kPresentFailed = "Draw: present failed.\n";

    SceneManager();
    ~SceneManager() override;

    void OnLeftButtonDown(const Input::Point& point) override;
    void OnLeftButtonUp(const Input::Point& point) override;
    void OnRightButtonDown(const Input::Point& point) override;
    void OnRightButtonUp(const Input::Point& point) override;
    void OnWheel(int delta) override;
    void OnMouseMove(const Input::Point& point) override;
    // Keys always go to the current scene, also while a dialog is open: the dialog takes no keys.
    void OnKeyDown(int keyCode) override;
    void OnKeyUp(int keyCode) override;

    // Start-up: the managers in their order, the scene registry and the first scene.
    virtual void Initialize();
    // Shut-down: saves the player's state, then every scene and manager goes, in reverse order.
    virtual void Terminate();
    // Once per frame, after the input update.
    virtual void Update();
    // Once per frame, after Update.
    virtual void Draw();
    // The current scene may take further updates before this frame is drawn (it skips), and no
    // confirmation is open.
    bool UpdatesFast() const;
    // Presents the game picture of the last frame again, as that frame put it on the window; nothing
    // before a frame has been presented or while the device is to be reset.
    void PresentLastFrame();

    // Called by every scene's constructor: the scene is owned here and waits for its Initialize.
    void AddScene(Scene* scene);
    // Forgets the waiting scenes without initialising them (for a screen that initialises a new scene
    // itself at once).
    void ClearPendingScenes();
    // The play record's way to the story's current text box, which every save stamps: the current
    // scene's when it is the story, else that of the story the current screen was called over (the
    // save screen's), else none. Set at start-up.
    static void InstallStoryTextBoxName(Variable::PlayData& play);
    // A new scene of a registered name, with the BGM mapped to that name; null for an unknown name.
    Scene* CreateScene(const std::string& name);
    void SetCurrentScene(Scene* newScene, Scene* oldScene);
    // The fade starts, `newScene` becomes current without a parent, `oldScene` goes at the end of the
    // update.
    void ChangeScene(Scene* oldScene, Scene* newScene);
    // As ChangeScene, for a called screen that hands over to a scene of its own: the scenes that called
    // `oldScene`, up to `newScene` should it be one of them, go as well, since nothing can return to
    // them any more (a title that a loaded or new story replaced would otherwise live on, frozen).
    void ChangeSceneClosingCallers(Scene* oldScene, Scene* newScene);
    // The fade starts and `child` becomes current; `parent` stays alive, frozen, until the child returns.
    void CallScene(Scene* child, Scene* parent);
    // The scene's parent becomes current again and the scene goes at the end of the update.
    void ReturnToParent(Scene* scene);
    // As ReturnToParent; a scene without a parent changes to a new title screen instead.
    void ReturnOrGoToTitle(Scene* scene);
    // Every scene but the current one is finalised and deleted at once.
    void CloseOtherScenes();
    // The scene is finalised and deleted at the end of the update (once, however often it is asked).
    void QueueForDeletion(Scene* scene);
    // Opens the confirmation dialog (closing an open one); "\n" in the message becomes a line break.
    void ShowDialog(const std::string& name, const std::string& message);
    void StartFade();
    void UpdateFade();
    void LoadParrySeList();

    // The message as the dialog shows it: each backslash followed by "n", as the preference file writes
    // line breaks, becomes "<br>".
    static std::string DialogMessage(const std::string& message);

    Scene* m_pCurrentScene = nullptr;
    std::vector<Scene*> m_scenes;
    std::map<std::string, Factory> m_sceneFactories;
    std::vector<Scene*> m_pendingScenes;
    std::vector<Scene*> m_deleteQueue;
    Objects::ObjectManager m_fadeLayer;
    Objects::Dialog* m_pDialog = nullptr;
    int m_bDeviceReady = 1;
    bool m_framePresented = false;
    uint32_t m_lastGainTick = 0;
    std::vector<std::string> m_parrySeNames;

    // Why the game cannot go on after the start (no first scene), for the player; empty when it can.
    std::string m_startFailure;

    // Closes the main window for real once the player agreed to quit; set by the main frame.
    std::function<void()> m_requestClose;
    // Called with the finished back buffer just before it is presented (tests read it back).
    std::function<void(Platform::GraphicsDevice* device)> m_backBufferObserver;
    // Called after each start-up and shut-down step with the step's name (tests follow the order).
    std::function<void(const char* step)> m_stepObserver;

private:
    void InitializePendingScenes();
    void DeleteQueuedScenes();
    void DeleteScene(Scene* scene);
    void CloseDialog();
    Objects::BoardObject* FindSnapshot() const;
    void RemoveSnapshot(Objects::BoardObject* snapshot);
    void Step(const char* name);
    // Mouse input goes to the open dialog, else to the current scene, else nowhere.
    template <typename Call>
    void RouteMouse(Call call);

    // Start-up steps, in order.
    void BuildSceneRegistry();
    void CreateCommandManager();
    void CreateDataBases();
    void CreateSaveManager();
    void CreatePlayerState();
    void CreatePackedFileManager();
    void CreateMediaManagers();
    void CreateSystemVariables();
    void CreatePlayVariables();
    void CreateDebugManager();
    void CreateTextManagers();
    void LoadPlayerOptions();
    void CreateCursorAndBanners();
    void CreateEffectManager();
    void CreateCatalogues();
    void CreateFirstScene();
    void ListenToInput();
    void ApplyVolumes();

    // Shut-down steps, in order.
    void DeleteQuickSaves();
    void SavePlayerState();
    void StopListeningToInput();
    void DeleteAllScenes();
    void DeleteCursorAndBanners();
    void DeleteEffectManager();
    void DeleteHistory();
    void DeleteTextManagersAndVariables();
    void DeleteCommandManager();
    void DeletePlayDataAndMedia();
    void DeleteSoundManager();
    void DeletePackedFileManager();
    void DeletePreferencesAndDataBases();
    void DeleteDebugManager();

    bool m_saveDataBaseWasNew = false;
    std::vector<Scene*> m_initializing;  // the batch InitializePendingScenes is working through
};

}  // namespace Scenes
