/*
 * Takes two names from text edits laid over the "Nameentry" layout and starts the story with them.
 * Initialize loads the layout, ties its buttons to handlers and places the edits; each edit that
 * found its part is then updated, drawn and given mouse presses through its placed flag. Focus
 * lives in the edits' m_active, which the handlers switch. OK stores the names before it creates
 * the story, so that they are in place when the first script starts.
 */
#include "engine/screens/NameEntryScene.h"

#include "engine/core/debug/Log.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/utility/Delegate.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/DirectInputKeys.h"
#include "engine/platform/TextMessages.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"
#include "engine/screens/ScenarioScene.h"

namespace Scenes {
namespace {

const SceneRegistration<NameEntryScene> kRegistration(ScreenNames::kNameEntryScene);

constexpr const char* kLayoutName = "Nameentry";
constexpr const char* kOkButton = "nameentry_ok";
constexpr const char* kResetButton = "nameentry_reset";

using Handler = Utility::Delegate<NameEntryScene, Controls::Control>;

}  // namespace

const char* const NameEntryScene::kDefaultGivenName = "ふぇんな";
const char* const NameEntryScene::kDefaultFamilyName = "みなせ";

// Repeats what Finalize does for the edits, for a scene deleted without it; Finalize on an edit
// must therefore bear a second call.
NameEntryScene::~NameEntryScene() {
    givenNameEdit.Finalize();
    familyNameEdit.Finalize();
}

void NameEntryScene::SetEditText(Controls::TextEdit& edit, const std::string& text) {
    // Append adds to the text already there, so without the Clear a reset would join the default
    // name to the typed one.
    edit.m_text.Clear();
    edit.Append(text);
}

bool NameEntryScene::PlaceEdit(Controls::TextEdit& edit, const char* partName, const char* editName,
                               const char* text, int active) {
    // Needs the layout loaded. The part only lends its position, copied once, so moving the part
    // later does not move the edit.
    const Objects::Object* part = m_layout.FindPart(partName);
    if (part == nullptr) {
        // OK can never pass this edit's empty name: the layout is damaged.
        Debug::Log("name entry: the layout has no part %s", partName);
        return false;
    }
    edit.Initialize();
    edit.m_x = part->m_x;
    edit.m_y = part->m_y;
    edit.m_name = editName;
    SetEditText(edit, text);
    edit.m_active = active;
    edit.m_visible = 1;
    edit.m_alpha = 255;
    edit.AddHandler(Controls::Decided, new Handler(this, &NameEntryScene::OnEditPressed));
    return true;
}

void NameEntryScene::Initialize() {
    SetupCamera();
    m_layout.Load(kLayoutName);
    m_layout.m_visible = 1;
    m_layout.m_alpha = 255;
    for (Objects::Object* child : m_layout.m_children) {
        auto* button = dynamic_cast<Controls::Button*>(child);
        // Only the two named buttons get a handler from this loop; other children and buttons pass
        // through unchanged.
        if (button == nullptr) continue;
        Handler::Method method = nullptr;
        if (button->m_name == kOkButton)
            method = &NameEntryScene::OnOkDecided;
        else if (button->m_name == kResetButton)
            method = &NameEntryScene::OnResetDecided;
        if (method == nullptr) continue;
        button->m_decideEffect = Controls::Button::kZoomEffect;
        button->AddHandler(Controls::Decided, new Handler(this, method));
    }
    m_givenPlaced = PlaceEdit(givenNameEdit, "textbox_firstname", "firstName", kDefaultGivenName, 0);
    // The family name starts with the focus, the given name without it; OnResetDecided restores
    // the same state.
    m_familyPlaced = PlaceEdit(familyNameEdit, "textbox_lastname", "familyName", kDefaultFamilyName, 1);
    BindCommonButtons();
}

void NameEntryScene::Finalize() {
    m_layout.Finalize();
    m_objectManager.Terminate();
    givenNameEdit.Finalize();
    familyNameEdit.Finalize();
}

void NameEntryScene::Update() {
    m_layout.Update();
    // The edits place the input method's candidates beside their caret themselves.
    if (m_givenPlaced) givenNameEdit.Update();
    if (m_familyPlaced) familyNameEdit.Update();
}

void NameEntryScene::Draw(Platform::GraphicsDevice* device) {
    ApplyCamera(m_camera, device);
    m_layout.Draw();
    if (m_givenPlaced) givenNameEdit.Draw();
    if (m_familyPlaced) familyNameEdit.Draw();
}

void NameEntryScene::ReturnToParent() {
    if (SceneManager::instance != nullptr) SceneManager::instance->ReturnOrGoToTitle(this);
}

void NameEntryScene::OnLeftButtonDown(const Input::Point& point) {
    m_layout.OnLeftButtonDown(point);
    if (m_givenPlaced) givenNameEdit.OnLeftButtonDown(point);
    if (m_familyPlaced) familyNameEdit.OnLeftButtonDown(point);
}

void NameEntryScene::OnKeyUp(int keyCode) {
    m_layout.OnKeyUp(keyCode);
    if (keyCode == Platform::Dik::Tab) {
        // Tab needs both edits, since focus must have somewhere to go. With neither active, as
        // after Enter, it goes to the given name.
        if (m_givenPlaced && m_familyPlaced)
            OnEditPressed(givenNameEdit.m_active != 0 ? &familyNameEdit : &givenNameEdit);
        return;
    }
    if (keyCode != Platform::Dik::Return && keyCode != Platform::Dik::NumpadEnter) return;
    // An active edit that is still empty keeps the focus, so Enter cannot end the typing with no
    // name.
    for (Controls::TextEdit* edit : {&givenNameEdit, &familyNameEdit})
        if (edit->m_active != 0 && !edit->GetText().empty()) edit->m_active = 0;
}

void NameEntryScene::OnEditPressed(Controls::Control* sender) {
    // Compares addresses, so at most one edit is active afterwards; a sender that is neither edit
    // would turn both off.
    givenNameEdit.m_active = sender == &givenNameEdit ? 1 : 0;
    familyNameEdit.m_active = sender == &familyNameEdit ? 1 : 0;
}

void NameEntryScene::OnResetDecided(Controls::Control*) {
    for (Controls::TextEdit* edit : {&givenNameEdit, &familyNameEdit}) {
        edit->m_text.Clear();
        // The input method forgets what was being composed, and so does the edit.
        Platform::CancelTextComposition();
        // The result is taken only to be dropped, so that text the input method had already
        // committed does not turn up in the reset edit.
        edit->m_ime.TakeResult();
        // The drawing below needs a started input method object. Rendering an empty composition
        // and copying it to the texture wipes the half-typed text from the picture as well as from
        // the state.
        if (!edit->m_ime.IsStarted()) continue;
        edit->m_ime.RenderComposition(Platform::TextComposition{});
        edit->m_ime.CopyToTexture(edit->m_pCompositionTexture);
        edit->m_ime.m_composing = 0;
    }
    if (m_givenPlaced) SetEditText(givenNameEdit, kDefaultGivenName);
    if (m_familyPlaced) SetEditText(familyNameEdit, kDefaultFamilyName);
    givenNameEdit.m_active = 0;
    familyNameEdit.m_active = 1;
}

void NameEntryScene::OnOkDecided(Controls::Control*) {
    // Both checks come before any store, so an empty edit leaves the previously stored names as
    // they were. The given name is checked first and gets the focus if both are empty.
    if (givenNameEdit.GetText().empty()) {
        givenNameEdit.m_active = 1;
        return;
    }
    if (familyNameEdit.GetText().empty()) {
        familyNameEdit.m_active = 1;
        return;
    }
    // The edits already keep script characters out; the names are checked again where they are stored,
    // whatever put them into the edits.
    const std::string given = Utility::ScriptSafeName(givenNameEdit.GetText());
    const std::string family = Utility::ScriptSafeName(familyNameEdit.GetText());
    // The names go to two places, the current play data and the system variables; either is
    // skipped if its manager is absent, without stopping the start of the story.
    if (Variable::PlayData* play = Variable::PlayData::instance) {
        play->givenName = given;
        play->familyName = family;
    }
    if (Variable::SystemVariableManager* variables = Variable::SystemVariableManager::instance) {
        variables->SetString("lastfirstname", given);
        variables->SetString("lastfamilyname", family);
    }
    givenNameEdit.m_active = 0;
    familyNameEdit.m_active = 0;

    SceneManager* manager = SceneManager::instance;
    if (manager == nullptr) return;
    auto* story = dynamic_cast<ScenarioScene*>(manager->CreateScene(ScreenNames::kFennaFennaScenarioScene));
    // The names are stored by now even if no story scene comes back; the screen then stays, and
    // another OK stores them again.
    if (story == nullptr) return;
    // The story never returns to the title it was started from: the title goes with this screen
    // instead of staying alive, frozen, for the rest of the program.
    manager->ChangeSceneClosingCallers(this, story);
    // Initialised now, so that its conductor starts in this update.
    manager->ClearPendingScenes();
    // Initialize has to come before Start, so that the first script runs on a scene that is
    // already set up.
    story->Initialize();
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    story->m_conductor.Start(settings != nullptr ? settings->System.StartScriptFile : "");
}

}  // namespace Scenes
