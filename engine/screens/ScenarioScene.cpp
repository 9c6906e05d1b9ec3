/*
 * Runs the story screen: it owns the text boxes and drives a conductor whose state and display
 * mode decide how the story goes on. Update refreshes the objects, carries out a pending button
 * request and, if this scene is still the current one, advances the conductor. The input handlers
 * share one gate: a step that uses up an event closes input, and later steps test the gate before
 * they act. Initialize builds what Finalize tears down, and loading a save restarts the parser
 * through ResumeFromPlayData from the position held in PlayData.
 */
#include "engine/screens/ScenarioScene.h"

#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/SaveManager.h"
#include "engine/core/io/StdioFileMediator.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/utility/Delegate.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/effects/EffectManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/AchievementManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/ColorBoard.h"
#include "engine/objects/Layer.h"
#include "engine/objects/TextBox.h"
#include "engine/objects/controls/Button.h"
#include "engine/scenario/reader/ScenarioParser.h"
#include "engine/scenario/saving/AlreadyReadTextManager.h"
#include "engine/scenario/states/IScenarioState.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"
#include "engine/screens/EventGraphicScene.h"
#include "engine/screens/ILoadModeScreen.h"
#include "engine/screens/ISnapshotScreen.h"

namespace Scenes {
namespace {

const SceneRegistration<ScenarioScene> kRegistration("ScenarioScene");

SceneManager* Manager() {
    return SceneManager::instance;
}

const std::vector<std::string>& ParrySe() {
    // The function returns a reference, so the empty list has to outlive the call when there is no
    // manager.
    static const std::vector<std::string> none;
    return Manager() != nullptr ? Manager()->m_parrySeNames : none;
}

// A held box counts as not visible even while m_visible is 1, which makes hiding, toggling and
// showing leave it alone.
bool Visible(const Objects::TextBox* box) {
    return box != nullptr && box->m_held == 0 && box->m_visible == 1;
}

// A mode button shows itself pressed while selected; let go, it is a normal button again.
void SetSelected(Controls::Button* button, int selected) {
    if (button == nullptr) return;
    if (selected != 0)
        button->m_selected = 1;
    else
        button->Unselect();
}

}  // namespace

ScenarioScene::ScenarioScene() = default;

ScenarioScene::~ScenarioScene() {
    // Finalize normally ran; the worker must not outlive what it reads.
    m_conductor.Stop();
    // After a normal Finalize both containers are already empty and these calls do nothing; each
    // one clears its container after deleting, so a second run cannot free anything twice.
    ClearCaseItems();
    DeleteTextBoxes();
}

// Looks the box up by name on each call, so a change of m_currentTextBoxName takes effect at once.
// The result is null when no box of that name was built, and it is valid only until
// DeleteTextBoxes runs.
Objects::TextBox* ScenarioScene::GetCurrentTextBox() const {
    const auto found = m_textBoxes.find(m_currentTextBoxName);
    return found != m_textBoxes.end() ? found->second : nullptr;
}

void ScenarioScene::ClearCaseItems() {
    for (CaseItem* item : m_caseItems) delete item;
    m_caseItems.clear();
}

// Clears the stage for fast running through the story: effects and objects go, a black cover is
// added in the front layer, sounds are released and the text box is hidden and held.
void ScenarioScene::EnterJumpMode() {
    // The effects leave through their manager first: it lets go of a running screen exchange and of
    // the text box the exchange held, which deleting the objects alone would leave dangling.
    if (Effects::EffectManager::instance != nullptr) Effects::EffectManager::instance->RemoveAll(this);
    m_objectManager.DeleteAll();
    m_conductor.displayMode = Scenario::DisplayJump;
    // The cover is found again by its name, here to avoid adding a second one and in LeaveJumpMode
    // to fade it out.
    if (m_objectManager.FindInLayer(Objects::Layers::Mostfront, ScreenNames::kJumpBoard) == nullptr) {
        Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
        const Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
        Drawing::TextureBoard* board =
            boards != nullptr && graphics != nullptr
                ? boards->CreateBoard(graphics->m_gameWidth, graphics->m_gameHeight, 0)
                : nullptr;
        if (board != nullptr) {
            constexpr uint32_t kOpaqueBlack = 0xFF000000u;
            board->SetCornerColors(kOpaqueBlack, kOpaqueBlack, kOpaqueBlack, kOpaqueBlack, 1);
            // The corners are opaque black but the board starts with alpha 0, so the cover begins
            // transparent in its FadingIn state.
            board->m_pVertex->m_alpha = 0;
            auto* cover = new Objects::ColorBoard();
            cover->m_name = ScreenNames::kJumpBoard;
            cover->m_pBoard = board;
            cover->m_state = Objects::ColorBoard::FadingIn;
            m_objectManager.Add(cover, Objects::Layers::Mostfront);
        }
    }
    if (Audio::SoundManager::instance != nullptr) Audio::SoundManager::instance->ReleaseAll();
    // Hiding has to come before holding: HideTextBox ignores a held box, so in the other order the
    // box would never be told to hide.
    HideTextBox();
    SetTextBoxHeld(1);
}

// Starts fading the cover out, resumes the music and brings the dialogue box back. The conductor's
// displayMode and the box's m_held, both set by EnterJumpMode, are not changed here.
void ScenarioScene::LeaveJumpMode() {
    if (auto* cover = dynamic_cast<Objects::ColorBoard*>(
            m_objectManager.FindInLayer(Objects::Layers::Mostfront, ScreenNames::kJumpBoard)))
        cover->m_state = Objects::ColorBoard::FadingOut;
    if (Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->ResumeCategory(Audio::SoundKindBgm, 0);
    // The name is set first so that the lookup below finds the dialogue box, whichever box was
    // current during the jump.
    m_currentTextBoxName = ScreenNames::kDialogueBox;
    // EnableJumpButton reads this lock, so the jump button stays disabled when the scene is
    // activated again.
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->jumpLock = 1;
    if (Objects::TextBox* box = GetCurrentTextBox()) {
        // A box that is already shown or on its way in is left alone, so its transition does not
        // start over.
        if (box->m_transitionState != Objects::TextBox::kShown &&
            box->m_transitionState != Objects::TextBox::kShowing)
            box->SetTransitionState(Objects::TextBox::kShowing);
        if (Controls::Button* jump = box->FindButton("tbU_JUMP")) jump->m_enabled = 0;
    }
    m_conductor.inSelectItem = false;
}

// The type name is ignored here, so each entry gets a plain TextBox; CreateTextBoxes then names
// it, connects it to the conductor and sets it up.
Objects::TextBox* ScenarioScene::MakeTextBox(const std::string&) {
    return new Objects::TextBox();
}

void ScenarioScene::CreateTextBoxes() {
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    if (settings == nullptr) return;
    for (const auto& entry : settings->TextBox.TextBox) {
        // The backlog screen's entry, and a type already built (the first of a type stays).
        if (entry.Type == ScreenNames::kHistoryBox || m_textBoxes.count(entry.Type) != 0) continue;
        Objects::TextBox* box = MakeTextBox(entry.Type);
        box->m_name = entry.Type;
        box->SetConductor(&m_conductor);
        // Only the value 1 selects sliding; any other value fades.
        box->m_transitionKind = entry.IsSlide == 1 ? Objects::TextBox::kSlide : Objects::TextBox::kFade;
        box->Setup(entry.Object, entry.IconFile);
        m_textBoxes.emplace(entry.Type, box);
    }
}

void ScenarioScene::DeleteTextBoxes() {
    for (auto& [name, box] : m_textBoxes) {
        box->Finalize();
        delete box;
    }
    m_textBoxes.clear();
}

// Order matters here: the boxes have to exist and the current name has to be set before
// EnableJumpButton can find its button.
void ScenarioScene::Initialize() {
    SetupCamera();
    m_movableCamera.Initialize();
    if (Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->UnloadCategory(Audio::SoundKindBgm);
    if (GameData::AchievementManager::instance != nullptr) GameData::AchievementManager::instance->Clear();
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->eventGraphicName.clear();
    // The conductor gets its link back to this scene before the text boxes are handed a pointer to
    // the conductor.
    m_conductor.owner = this;
    CreateTextBoxes();
    m_currentTextBoxName = ScreenNames::kDialogueBox;
    m_tipsBox.Initialize();
    EnableJumpButton();
    CreateEventGraphicClickButton();
    m_pendingButtonName.clear();
    m_bTextBoxBase = 1;
}

// Missing play data does not lock the button, but a missing preference disables it. Without a
// current box or without the button nothing changes.
void ScenarioScene::EnableJumpButton() {
    const Objects::TextBox* box = GetCurrentTextBox();
    Controls::Button* jump = box != nullptr ? box->FindButton(ScreenNames::kJumpButton) : nullptr;
    if (jump == nullptr) return;
    const Variable::PlayData* play = Variable::PlayData::instance;
    const Variable::Preference* preference = Variable::Preference::instance;
    jump->m_enabled =
        (play == nullptr || play->jumpLock != 1) && preference != nullptr && preference->jumpmode != 0;
}

// Loads the click layout for event graphics and connects its buttons. A click passes through two
// steps: when the effect starts the pending name becomes kDeciding, and when the button is decided
// it becomes kCgClickButton, which Update hands to OnTextBoxButton.
void ScenarioScene::CreateEventGraphicClickButton() {
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    if (settings != nullptr && !settings->System.CgClick.empty())
        m_cgClickLayout.Load(settings->System.CgClick);
    using Handler = Utility::Delegate<ScenarioScene, Controls::Control>;
    for (Objects::Object* child : m_cgClickLayout.m_children) {
        auto* button = dynamic_cast<Controls::Button*>(child);
        // Children that are not buttons are mere pictures to this loop and get no handlers.
        if (button == nullptr) continue;
        button->m_decideEffect = "拡大";
        button->AddHandler(Controls::DecideEffectStarted,
                           new Handler(this, &ScenarioScene::OnClickButtonDecideStarted));
        button->AddHandler(Controls::Decided, new Handler(this, &ScenarioScene::OnClickButtonDecided));
    }
    // The layout stays hidden until OnActivate, ShowEventGraphicClickButton or one of the methods
    // that bring the text box back makes it visible.
    m_cgClickLayout.m_visible = 0;
}

void ScenarioScene::OnClickButtonDecideStarted(Controls::Control*) {
    if (m_cgClickLayout.m_visible == 1) m_pendingButtonName = ScreenNames::kDeciding;
}

// Accepts a decision only after its start was recorded, so one that arrives with another pending
// name, or while the layout is hidden, has no effect.
void ScenarioScene::OnClickButtonDecided(Controls::Control*) {
    if (m_cgClickLayout.m_visible == 1 && m_pendingButtonName == ScreenNames::kDeciding)
        m_pendingButtonName = ScreenNames::kCgClickButton;
}

void ScenarioScene::Finalize() {
    m_pendingButtonName.clear();
    // The conductor stops before anything else is torn down, because its worker must not run on
    // while the boxes and objects it may refer to are deleted.
    m_conductor.Stop();
    // The sound effects named in the manager's list keep playing across the change of scene.
    if (Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->StopSoundEffectsExcept(ParrySe());
    ClearCaseItems();
    DeleteTextBoxes();
    m_cgClickLayout.Finalize();
    m_tipsBox.Finalize();
    // The history slots belong to this run of the story. They are deleted and the numbering starts
    // again at the first slot, so the next run does not meet old entries.
    if (IO::SaveManager* saves = IO::SaveManager::instance) {
        if (IO::DataBaseManager::instance != nullptr)
            saves->serializer.DeleteHistorySlots(IO::DataBaseManager::instance->historyDataBase);
        saves->nextHistoryId = IO::PlayDataSerializer::kFirstHistorySlot;
    }
    // This scene's own layers: a change of scenes has made the next scene current by now.
    if (Effects::EffectManager::instance != nullptr) Effects::EffectManager::instance->RemoveAll(this);
    m_objectManager.FlushDeleted();
    m_objectManager.Terminate();
    m_layout.Finalize();
}

// Advances one frame. Objects, pop-up and text box come first, then a pending button request, and
// the story itself last.
void ScenarioScene::Update() {
    Scenario::ScenarioConductor& conductor = m_conductor;
    // Auto and skip keep their marks, and so does a choice or a scene wait; otherwise the buttons
    // and parts return to their normal look on each update.
    if (conductor.stateId != Scenario::StateChoice && conductor.stateId != Scenario::StateSceneWait &&
        (conductor.displayMode == Scenario::DisplayNormal || conductor.displayMode == Scenario::DisplayJump))
        ResetModeIndicators();
    m_objectManager.Update();
    m_tipsBox.Update();
    if (m_cgClickLayout.m_visible == 1) m_cgClickLayout.Update();
    if (Objects::TextBox* box = GetCurrentTextBox()) box->Update();
    // kDeciding only marks an effect still running, so it is not dispatched. If the pop-up is
    // open, OnTextBoxButton returns without clearing the name and the request is tried again on
    // the next update.
    if (!m_pendingButtonName.empty() && m_pendingButtonName != ScreenNames::kDeciding)
        OnTextBoxButton(m_pendingButtonName);
    // The request just handled may have opened another screen or ended the scenario. Stopping here
    // keeps the story from advancing beneath the new scene.
    if (Manager() != nullptr && Manager()->m_pCurrentScene != this) return;

    if (Variable::PlayData* play = Variable::PlayData::instance) {
        // This text value works as a request that is read once: a name in it switches the current
        // box, and it is emptied afterwards so that the same request is not applied again on the
        // next update.
        std::string& boxName = play->textValues[Variable::PlayData::kTextBoxNameKey];
        if (!boxName.empty() && boxName != m_currentTextBoxName) m_currentTextBoxName = boxName;
        boxName.clear();
    }
    m_conductor.Update();
    m_movableCamera.UpdatePan();
    m_movableCamera.UpdateZoom();
    if (GameData::AchievementManager::instance != nullptr) GameData::AchievementManager::instance->Update();
}

// Paints from back to front while switching between two cameras. The movable one carries pans and
// zooms for the picture layers; the fixed one keeps the text box, the click layout and the pop-up
// still.
void ScenarioScene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_movableCamera, device);
    m_objectManager.DrawLowerLayers();
    ApplyCamera(m_camera, device);
    std::vector<Objects::Object*> interfaceLayer;
    m_objectManager.GetLayerObjects(20, interfaceLayer);
    for (Objects::Object* object : interfaceLayer)
        if (object->m_visible == 1) object->Draw();
    if (Objects::TextBox* box = GetCurrentTextBox()) box->Draw();
    if (m_cgClickLayout.m_visible == 1) m_cgClickLayout.Draw();
    if (Scenario::IScenarioState* state = m_conductor.GetState(m_conductor.stateId)) state->Draw(this);
    m_tipsBox.Draw();
    // The upper face layers lie in front of the text box yet have to move with the picture, so the
    // movable camera returns for them before the fixed one is applied again.
    ApplyCamera(m_movableCamera, device);
    m_objectManager.DrawUpperFaceLayers();
    ApplyCamera(m_camera, device);
    std::vector<Objects::Object*> topLayer;
    m_objectManager.GetLayerObjects(24, topLayer);
    for (Objects::Object* object : topLayer)
        if (object->m_visible == 1) object->Draw();
    m_conductor.Draw();
    if (GameData::AchievementManager::instance != nullptr) GameData::AchievementManager::instance->Draw();
}

// Pauses voices and sound effects while another scene is in front, except for the effects in the
// manager's list. ResumeOnActivate is the counterpart; the music is not paused here.
void ScenarioScene::OnDeactivate() {
    if (Audio::SoundManager* sound = Audio::SoundManager::instance) {
        sound->PauseCategory(Audio::SoundKindVoice);
        sound->PauseSoundEffectsExcept(ParrySe());
    }
}

// Both skip modes and the jump count as fast; auto mode does not.
bool ScenarioScene::UpdatesFast() const {
    return m_conductor.displayMode == Scenario::DisplaySkipRead ||
           m_conductor.displayMode == Scenario::DisplaySkipAll ||
           m_conductor.displayMode == Scenario::DisplayJump;
}

void ScenarioScene::ResumeOnActivate() {
    if (Audio::SoundManager* sound = Audio::SoundManager::instance) {
        sound->ResumeCategory(Audio::SoundKindVoice, 0);
        sound->ResumePausedSoundEffects();
    }
    if (Variable::PlayData* play = Variable::PlayData::instance) {
        // The conductor's branch flag is taken again from PlayData, so the value stored there wins
        // over the one the conductor held.
        m_conductor.ifBranchTaken = play->ifState;
        if (GetCurrentTextBox() != nullptr) EnableJumpButton();
    }
}

// Resumes the sounds, then restores the click layout from PlayData: a stored event graphic name
// shows it with the saved display index, and an empty name hides it. Without a current text box
// the layout is left as it is.
void ScenarioScene::OnActivate() {
    ResumeOnActivate();
    if (Variable::PlayData* play = Variable::PlayData::instance) {
        if (GetCurrentTextBox() != nullptr) {
            if (!play->eventGraphicName.empty()) {
                m_cgClickLayout.m_visible = 1;
                m_cgClickLayout.m_alpha = 255;
                m_cgDisplayIndex = play->eventGraphicButton;
            } else {
                m_cgClickLayout.m_visible = 0;
            }
        }
    }
}

// Returns to the parent scene when there is one, otherwise to a newly created title scene.
void ScenarioScene::OnScenarioEnd() {
    if (Manager() == nullptr) return;
    Manager()->ChangeScene(
        this, m_pParent != nullptr ? m_pParent : Manager()->CreateScene(ScreenNames::kTitleScene));
}

// ---- the text box's buttons and the display modes ----

bool ScenarioScene::InputOpen() const {
    // Without an input manager the gate counts as open.
    return Input::InputManager::instance == nullptr || Input::InputManager::instance->m_bAcceptInput == 1;
}

// Marks the current event as used up. The handlers below test InputOpen after each step that may
// call this, so one press does not also trigger the next action.
void ScenarioScene::CloseInput() const {
    if (Input::InputManager::instance != nullptr) Input::InputManager::instance->m_bAcceptInput = 0;
}

// Returns a new object holding a capture of the screen, which passes to the caller, or null when
// no capture board can be made.
Objects::BoardObject* ScenarioScene::CaptureStill() const {
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    Drawing::TextureBoard* board = boards != nullptr ? boards->CreateScreenCaptureBoard(0) : nullptr;
    if (board == nullptr) return nullptr;
    auto* still = new Objects::BoardObject();
    still->m_pBoard = board;
    still->m_alpha = 255;
    return still;
}

void ScenarioScene::CallNamedScene(const char* name) {
    if (Manager() == nullptr) return;
    if (Scene* scene = Manager()->CreateScene(name)) Manager()->CallScene(scene, this);
}

// Opens a screen that may want a picture of the story behind it. The still has to be captured and
// handed over before CallScene, while the story is what is on the screen.
void ScenarioScene::CallSnapshotScene(const char* name) {
    if (Manager() == nullptr) return;
    if (Scene* scene = Manager()->CreateScene(name)) {
        // The story is not drawn while the screen is open: the screen draws this still behind it.
        if (auto* screen = dynamic_cast<ISnapshotScreen*>(scene)) screen->SetSnapshot(CaptureStill());
        Manager()->CallScene(scene, this);
    }
}

void ScenarioScene::OpenEventGraphicScene() {
    const Variable::PlayData* play = Variable::PlayData::instance;
    if (play == nullptr || play->eventGraphicName.empty() || Manager() == nullptr) return;
    Scene* scene = Manager()->CreateScene(ScreenNames::kEventGraphicScene);
    if (scene == nullptr) return;
    auto* viewer = dynamic_cast<EventGraphicScene*>(scene);
    if (viewer == nullptr) {
        // A scene of another type cannot be set up as a viewer, so it is given back to the manager
        // for deletion and no screen opens.
        Manager()->QueueForDeletion(scene);
        return;
    }
    // The viewer gets its picture, its origin and its mode before it is called, so it does not
    // start without them.
    viewer->Setup(play->eventGraphicName, m_cgDisplayIndex);
    viewer->m_openedFromStory = 1;
    viewer->SetMode(EventGraphicScene::ClickMode);
    Manager()->CallScene(viewer, this);
}

// Carries out a button by its name. Update passes in the pending name, and an open pop-up leaves
// that name in place for a later try; after any other call the name is cleared and input is
// closed, even if the name matched nothing.
void ScenarioScene::OnTextBoxButton(const std::string& name) {
    namespace N = ScreenNames;
    // The request waits until the glossary pop-up has closed.
    if (TipsOpen()) return;
    const Variable::Preference* preference = Variable::Preference::instance;
    if (name == N::kSaveButton) {
        // The thumbnail is captured before the save screen is created, so it shows the story and
        // not the save screen.
        if (IO::SaveManager::instance != nullptr) IO::SaveManager::instance->CaptureThumbnail();
        CallNamedScene(N::kSaveLoadScene);
    } else if (name == N::kLoadButton) {
        if (Manager() != nullptr)
            if (Scene* scene = Manager()->CreateScene(N::kSaveLoadScene)) {
                // The save and load buttons open the same scene; switching it to load mode before
                // the call is the difference.
                if (auto* slots = dynamic_cast<ILoadModeScreen*>(scene)) slots->SetLoadMode();
                Manager()->CallScene(scene, this);
            }
    } else if (name == N::kWordsButton) {
        CallNamedScene(N::kWordScene);
    } else if (name == N::kHistoryButton) {
        CallSnapshotScene(N::kHistoryScene);
    } else if (name == N::kStatusButton) {
        CallNamedScene(N::kStatusScene);
    } else if (name == N::kConfigButton) {
        CallNamedScene(N::kConfigScene);
    } else if (name == N::kJumpButton) {
        // The preference decides here again, whatever the enabled state of the button was.
        if (preference != nullptr && preference->jumpmode != 0) EnterJumpMode();
    } else if (name == N::kAutoButton) {
        ToggleAutoMode();
    } else if (name == N::kSkipButton) {
        ToggleSkipMode();
    } else if (name == N::kQuickSaveButton) {
        // The save manager moves the ring on; the thumbnail is the one captured last.
        if (IO::SaveManager::instance != nullptr)
            IO::SaveManager::instance->Save(
                IO::SaveManager::QuickSaveSlot(preference != nullptr ? preference->lastquicksaveid : 0),
                this);
    } else if (name == N::kQuickLoadButton) {
        CallSnapshotScene(N::kQuickLoadScene);
    } else if (name == N::kHideButton) {
        HideTextBox();
    } else if (name == N::kCgClickButton) {
        OpenEventGraphicScene();
    } else if (name == N::kBackButton) {
        OnScenarioEnd();
    }
    // Closing input keeps the click that chose the button from also advancing the story, and
    // clearing the name stops Update from dispatching it again.
    CloseInput();
    m_pendingButtonName.clear();
}

// Applies to all boxes, not just the current one, so the marks are already right when the story
// switches to another box.
void ScenarioScene::SetModePartsVisible(const std::string& suffix, int visible) {
    for (auto& [name, box] : m_textBoxes) box->SetPartsVisibleBySuffix(suffix, visible);
}

// Releases the mode buttons of the current box, then shows the normal parts and hides the skip and
// auto parts in all boxes.
void ScenarioScene::ResetModeIndicators() {
    if (Objects::TextBox* box = GetCurrentTextBox()) {
        box->ReleaseAutoButton();
        box->ReleaseSkipButton();
    }
    SetModePartsVisible(ScreenNames::kNormalPartSuffix, 1);
    SetModePartsVisible("_skip", 0);
    SetModePartsVisible("_auto", 0);
}

void ScenarioScene::SetModeButtons(int skipSelected, int autoSelected) {
    for (auto& [name, box] : m_textBoxes) {
        SetSelected(box->FindButton(ScreenNames::kAutoButton), autoSelected);
        SetSelected(box->FindButton(ScreenNames::kSkipButton), skipSelected);
    }
}

void ScenarioScene::ShowModeOnButtons() {
    switch (m_conductor.displayMode) {
        case Scenario::DisplayAuto:
            SetModeButtons(0, 1);
            break;
        case Scenario::DisplaySkipRead:
        case Scenario::DisplaySkipAll:
        // A jump is shown as skipping, so the skip button looks pressed during it.
        case Scenario::DisplayJump:
            SetModeButtons(1, 0);
            break;
        default:
            SetModeButtons(0, 0);
            break;
    }
}

// Pressing the button in auto mode returns to normal; in any other mode it switches to auto.
void ScenarioScene::ToggleAutoMode() {
    const bool on = m_conductor.displayMode != Scenario::DisplayAuto;
    m_conductor.displayMode = on ? Scenario::DisplayAuto : Scenario::DisplayNormal;
    SetModePartsVisible(ScreenNames::kNormalPartSuffix, on ? 0 : 1);
    SetModePartsVisible("_auto", on ? 1 : 0);
    ShowModeOnButtons();
}

// Either skip mode counts as on, so one press leaves both of them; otherwise EnterSkipMode chooses
// which one to use.
void ScenarioScene::ToggleSkipMode() {
    const int mode = m_conductor.displayMode;
    if (mode == Scenario::DisplaySkipRead || mode == Scenario::DisplaySkipAll) {
        m_conductor.displayMode = Scenario::DisplayNormal;
        SetModePartsVisible(ScreenNames::kNormalPartSuffix, 1);
        SetModePartsVisible("_skip", 0);
    } else {
        EnterSkipMode();
    }
    ShowModeOnButtons();
}

void ScenarioScene::EnterSkipMode() {
    const Variable::Preference* preference = Variable::Preference::instance;
    const Objects::TextBox* box = GetCurrentTextBox();
    const int before = m_conductor.displayMode;
    // A non-zero skipmode skips all text. Otherwise skipping starts only if the current line has
    // been read already. The line number is tested for being at least 0 before the cast, because
    // -1 would turn into a huge unsigned number.
    if (preference != nullptr && preference->skipmode != 0) {
        m_conductor.displayMode = Scenario::DisplaySkipAll;
    } else if (box != nullptr && Scenario::AlreadyReadTextManager::instance != nullptr &&
               box->m_speakerLine >= 0 &&
               Scenario::AlreadyReadTextManager::instance->IsRead(
                   box->m_scriptFile, static_cast<unsigned int>(box->m_speakerLine))) {
        m_conductor.displayMode = Scenario::DisplaySkipRead;
    }
    // Voices are unloaded only when the mode really changed, so a refused skip does not cut off
    // the voice being played.
    if (m_conductor.displayMode != before && Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->UnloadCategory(Audio::SoundKindVoice);
    SetModePartsVisible(ScreenNames::kNormalPartSuffix, 0);
    SetModePartsVisible("_skip", 1);
}

// Ends auto or skip when the player presses something. The press is used up by closing input, so
// it stops the mode without also advancing the story. At a choice or a scene wait the mode is kept
// and input stays open for the press itself.
void ScenarioScene::StopAutoOrSkip() {
    const int state = m_conductor.stateId;
    const int mode = m_conductor.displayMode;
    if (state == Scenario::StateChoice || state == Scenario::StateSceneWait) return;
    if (mode != Scenario::DisplayAuto && mode != Scenario::DisplaySkipRead &&
        mode != Scenario::DisplaySkipAll)
        return;
    m_conductor.displayMode = Scenario::DisplayNormal;
    CloseInput();
    ResetModeIndicators();
}

// ---- showing and hiding the text box ----

void ScenarioScene::HideTextBox() {
    Objects::TextBox* box = GetCurrentTextBox();
    // Acts only on a fully shown box, so a transition under way is not restarted.
    if (Visible(box) && box->m_transitionState == Objects::TextBox::kShown)
        box->SetTransitionState(Objects::TextBox::kHiding);
}

// Switches between shown and hidden and takes the click layout along. During a transition neither
// case matches and the call does nothing.
void ScenarioScene::ToggleTextBox() {
    Objects::TextBox* box = GetCurrentTextBox();
    if (!Visible(box)) return;
    if (box->m_transitionState == Objects::TextBox::kShown) {
        box->SetTransitionState(Objects::TextBox::kHiding);
        m_cgClickLayout.m_visible = 0;
    } else if (box->m_transitionState == Objects::TextBox::kHidden) {
        box->SetTransitionState(Objects::TextBox::kShowing);
        m_cgClickLayout.m_visible = 1;
    }
}

// Brings back a hidden box and uses up the input that did it, so the same click does not go on to
// the conductor.
void ScenarioScene::ShowTextBoxOnInput() {
    Objects::TextBox* box = GetCurrentTextBox();
    if (m_bTextBoxBase != 1 || !Visible(box) || !InputOpen() ||
        box->m_transitionState != Objects::TextBox::kHidden)
        return;
    box->SetTransitionState(Objects::TextBox::kShowing);
    m_cgClickLayout.m_visible = 1;
    CloseInput();
}

void ScenarioScene::ShowEventGraphicClickButton(int displayIndex) {
    m_cgClickLayout.m_visible = 1;
    m_cgClickLayout.m_alpha = 255;
    m_cgDisplayIndex = displayIndex;
    // The index is stored in PlayData as well, because OnActivate reads it from there when the
    // scene returns.
    if (Variable::PlayData::instance != nullptr)
        Variable::PlayData::instance->eventGraphicButton = displayIndex;
}

void ScenarioScene::SetTextBoxHeld(int held) {
    if (Objects::TextBox* box = GetCurrentTextBox()) box->m_held = held;
}

// ---- input ----

bool ScenarioScene::OpenTipAtPoint(const Input::Point& point) {
    // Opens the glossary pop-up if the point lies on a marked word of the current box. It returns
    // true only then, and closes input so the click does not advance the text.
    Objects::TextBox* box = GetCurrentTextBox();
    if (box == nullptr || !InputOpen()) return false;
    const Objects::TextBox::TipsRegion* region = box->HitTestTips(point);
    if (region == nullptr) return false;
    m_tipsBox.Show(region->tipName);
    CloseInput();
    return true;
}

// Stopping auto or skip comes first and may close input; the press then ends here and reaches
// neither the conductor nor the click layout.
void ScenarioScene::OnLeftButtonDown(const Input::Point& point) {
    if (TipsOpen() || m_conductor.displayMode == Scenario::DisplayJump) return;
    StopAutoOrSkip();
    if (!InputOpen()) return;
    m_conductor.LButtonDown(point);
    if (m_cgClickLayout.m_visible == 1) m_cgClickLayout.OnLeftButtonDown(point);
}

void ScenarioScene::OnLeftButtonUp(const Input::Point& point) {
    if (m_conductor.displayMode == Scenario::DisplayJump) return;
    // While the pop-up is open, a release closes it and does nothing else.
    if (TipsOpen()) {
        m_tipsBox.Close();
        CloseInput();
        return;
    }
    if (!InputOpen()) return;
    // One release is offered in turn to the marked words, to a hidden text box and then to the
    // conductor and the click layout. A step that uses it closes input, and the tests in between
    // stop the rest.
    OpenTipAtPoint(point);
    if (InputOpen() && GetCurrentTextBox() != nullptr) ShowTextBoxOnInput();
    if (!InputOpen()) return;
    m_conductor.LButtonUp(point);
    if (m_cgClickLayout.m_visible == 1) m_cgClickLayout.OnLeftButtonUp(point);
}

void ScenarioScene::OnRightButtonDown(const Input::Point& point) {
    if (TipsOpen()) {
        m_tipsBox.Close();
        CloseInput();
        return;
    }
    if (m_conductor.displayMode == Scenario::DisplayJump || !InputOpen()) return;
    // When this really stops a mode it closes input and the next test returns. At a choice or a
    // scene wait it leaves input open, so the text box can still be toggled while auto or skip is
    // on.
    if (m_conductor.displayMode != Scenario::DisplayNormal) StopAutoOrSkip();
    if (!InputOpen()) return;
    ToggleTextBox();
    m_conductor.RButtonDown(point);
}

void ScenarioScene::OnRightButtonUp(const Input::Point& point) {
    // Closed input (a change fade, a press already used) keeps the release from hiding the box too.
    if (TipsOpen() || !InputOpen()) return;
    const Objects::TextBox* box = GetCurrentTextBox();
    // The monologue and history boxes are not hidden this way; for them the release goes on to the
    // conductor.
    if (m_bTextBoxBase == 1 && box != nullptr && box->m_name != ScreenNames::kMonologueBox &&
        box->m_name != ScreenNames::kHistoryBox) {
        HideTextBox();
        return;
    }
    if (m_bTextBoxBase == 0 && box != nullptr) ShowTextBoxOnInput();
    m_conductor.RButtonUp(point);
}

void ScenarioScene::OnWheel(int delta) {
    if (TipsOpen()) {
        m_tipsBox.Close();
        CloseInput();
        return;
    }
    if (InputOpen()) m_conductor.Wheel(delta);
}

// Moves are passed on even while input is closed, so hovering keeps up with the mouse; only the
// pop-up and the jump block them.
void ScenarioScene::OnMouseMove(const Input::Point& point) {
    if (TipsOpen() || m_conductor.displayMode == Scenario::DisplayJump) return;
    m_conductor.Move(point);
    if (m_cgClickLayout.m_visible == 1) m_cgClickLayout.OnMouseMove(point);
}

void ScenarioScene::OnKeyDown(int keyCode) {
    if (TipsOpen()) {
        m_tipsBox.Close();
        CloseInput();
        return;
    }
    // A key that stops auto or skip closes input and is therefore not passed to the conductor.
    StopAutoOrSkip();
    if (InputOpen()) m_conductor.KeyDown(keyCode);
}

void ScenarioScene::OnKeyUp(int keyCode) {
    // A key release does not test the input gate, so the conductor also hears of keys whose press
    // was used up.
    if (!TipsOpen()) m_conductor.KeyUp(keyCode);
}

// ---- loading a slot ----

void ScenarioScene::ResetForLoad() {
    // The current state has to leave while stateId still names it; after the next assignment
    // GetState would look up a different one.
    if (Scenario::IScenarioState* state = m_conductor.GetState(m_conductor.stateId)) state->Exit(this);
    m_conductor.stateId = Scenario::StateStopped;
    for (auto& [name, box] : m_textBoxes) box->ClearPage();
    m_conductor.clearPagePending = false;
    // The mode and its marks are reset together, so a save loaded during skipping does not start
    // with skip marks on the boxes.
    m_conductor.displayMode = Scenario::DisplayNormal;
    ResetModeIndicators();
}

// Chooses the line to resume at. If the line just before the saved one starts with "<voice", it
// steps back by one so that the voice is run again with its text: for a saved line of 5 it looks
// at the fifth line of the file and returns 4 or 5. A script that cannot be opened leaves the
// number as it is.
int ScenarioScene::ResumeLine(const std::string& scriptName, int line) {
    if (line <= 0) return 0;
    IO::StdioFileMediator source;
    if (!Scenario::ScenarioParser::OpenScript(source, scriptName)) return line;
    std::string text, last;
    int read = 0;
    // The saved number counts the lines before the resume point, so after that many reads last
    // holds the line directly in front of it.
    while (read < line && source.GetFile()->ReadString(text)) {
        last = text;
        ++read;
    }
    // Only when the line before the saved one is there: a shorter file resumes where it was saved.
    if (read == line && last.compare(0, 6, "<voice") == 0) return line - 1;
    return line;
}

// Restarts the story at the script and line held in PlayData. The camera is reset, the conductor
// stopped, the script checked, and only then is the parser opened and moved to its place. A return
// along the way leaves the conductor stopped.
void ScenarioScene::ResumeFromPlayData() {
    m_movableCamera.Initialize();
    m_movableCamera.UpdatePan();
    m_movableCamera.UpdateZoom();
    Variable::PlayData* play = Variable::PlayData::instance;
    if (play == nullptr) return;
    // The worker has to be stopped before the parser is opened on another script and moved;
    // StartParseAhead starts it again below.
    m_conductor.Stop();
    // A save whose script is gone, cannot run or is shorter than the saved line cannot be resumed:
    // the player hears so instead of a screen on which clicks do nothing.
    int lineCount = 0;
    std::string fault = Scenario::ScenarioParser::CheckScript(play->scriptFile, &lineCount);
    // Lines count from 0: in a script of 40 lines a saved line of 39 can still be resumed, while
    // 40 lies past the end.
    if (fault.empty() && play->scriptLine >= lineCount)
        fault = "セーブされた位置がスクリプトの終わりを越えています。(" + play->scriptFile + ")";
    if (!fault.empty()) {
        TellCannotGoOn(fault);
        return;
    }
    // The adjusted line is written back to PlayData, so the position stored there is the one the
    // parser skips to below.
    play->scriptLine = ResumeLine(play->scriptFile, play->scriptLine);
    // The name comes from the save database: the parser refuses one that leaves the scenario folder.
    if (!m_conductor.GetParser().Open(play->scriptFile)) return;
    m_conductor.SetScriptName(play->scriptFile);
    m_conductor.GetParser().SkipLines(static_cast<unsigned int>(play->scriptLine));
    m_conductor.GetParser().ParseNext();
    m_conductor.StartParseAhead();
    // The state changes last, when the parser already stands at the right line, so the conductor
    // does not play from an unprepared position.
    m_conductor.stateId = Scenario::StatePlaying;
}

}  // namespace Scenes
