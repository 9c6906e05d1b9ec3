#include "engine/screens/MemoryScene.h"

#include "engine/core/debug/Log.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/objects/TextBox.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"

namespace Scenes {
namespace {

namespace N = ScreenNames;

const SceneRegistration<MemoryScene> kRegistration(N::kMemoryScene);

}  // namespace

std::string MemoryScene::BoxNameOf(const std::string& entryType) {
    if (entryType == N::kMemoryDialogueBox) return N::kDialogueBox;
    if (entryType == N::kMemoryMonologueBox) return N::kMonologueBox;
    if (entryType == N::kMemoryDialogue2Box) return N::kDialogue2Box;
    if (entryType == N::kDialogueBox || entryType == N::kMonologueBox || entryType == N::kDialogue2Box)
        return {};
    return entryType;
}

void MemoryScene::CreateTextBoxes() {
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    if (settings == nullptr) return;
    for (const auto& entry : settings->TextBox.TextBox) {
        const std::string name = BoxNameOf(entry.Type);
        // The story's own entries, and a box already made (the first of a name stays).
        if (name.empty() || m_textBoxes.count(name) != 0) continue;
        // Always the plain box: a replay shows no gauge of the game's own box.
        auto* box = new Objects::TextBox();
        box->SetConductor(&m_conductor);
        // Set up under the entry's own type, so that it takes that entry's fonts, positions and slide
        // switch rather than those of the story's box of the same name.
        box->m_name = entry.Type;
        box->Setup(entry.Object, entry.IconFile);
        box->m_name = name;
        box->m_transitionKind = entry.IsSlide == 1 ? Objects::TextBox::kSlide : Objects::TextBox::kFade;
        m_textBoxes.emplace(name, box);
    }
}

void MemoryScene::OnActivate() {
    ResumeOnActivate();
    if (Variable::Preference::instance != nullptr) Variable::Preference::instance->outsideStory = 0;
}

void MemoryScene::OnTextBoxButton(const std::string& buttonName) {
    if (buttonName == N::kSaveButton || buttonName == N::kLoadButton || buttonName == N::kQuickSaveButton ||
        buttonName == N::kQuickLoadButton) {
        // A save made here would resume a replay as the story, and a load would play the story in
        // the replay's boxes.
        Debug::Log("MemoryScene: no saving or loading during a replay (%s)", buttonName.c_str());
        m_pendingButtonName.clear();
        return;
    }
    ScenarioScene::OnTextBoxButton(buttonName);
}

void MemoryScene::OnScenarioEnd() {
    SceneManager* manager = SceneManager::instance;
    if (manager == nullptr) return;
    // Back to the list that started the replay, which keeps its own caller: changing to the list
    // instead would leave the bonus menu that called it alive with nothing to return to it.
    if (m_pParent != nullptr) {
        manager->ReturnToParent(this);
        return;
    }
    Scene* list = manager->CreateScene(N::kSpecialSubScenarioScene);
    if (list == nullptr) {
        Debug::Log("MemoryScene: no scene-replay list to return to");
        list = manager->CreateScene(N::kTitleScene);
    }
    if (list != nullptr) manager->ChangeScene(this, list);
}

void MemoryScene::Finalize() {
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->jumpLock = 0;
    ScenarioScene::Finalize();
}

}  // namespace Scenes
