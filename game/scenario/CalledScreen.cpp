#include "game/scenario/CalledScreen.h"

#include "engine/core/debug/Log.h"
#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/SaveManager.h"
#include "engine/core/variable/Preference.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/SceneManager.h"

namespace Scenario {
namespace {

// Jump mode takes every picture away when it starts, for the choice's select-item block to set the
// one behind the choice. A screen that ends the jump before any choice would leave the story on black:
// the pictures of the last page seen come back from that page's backlog snapshot.
void RestoreLastPagePictures(Scenario::IStory& story) {
    IO::SaveManager* saves = IO::SaveManager::instance;
    IO::DataBaseManager* databases = IO::DataBaseManager::instance;
    if (saves == nullptr || databases == nullptr) return;
    const int slot = saves->nextHistoryId - 1;
    if (slot < IO::PlayDataSerializer::kFirstHistorySlot) return;
    saves->serializer.LoadObjects(databases->historyDataBase, slot, &story);
}

}  // namespace

void CalledScreen::Prepare(Scenario::IStory& story, bool hideBox) {
    ScenarioConductor& conductor = story.Conductor();
    if (conductor.displayMode == DisplayJump) {
        story.LeaveJumpMode();
        RestoreLastPagePictures(story);
    }
    const Variable::Preference* preference = Variable::Preference::instance;
    if ((preference != nullptr && preference->selectstop != 0) || conductor.displayMode == DisplayJump) {
        conductor.displayMode = DisplayNormal;
        if (Objects::TextBox* box = story.GetCurrentTextBox()) {
            box->ReleaseSkipButton();
            box->ReleaseAutoButton();
            if (hideBox) {
                box->HideNow();
                box->m_transitionState = Objects::TextBox::kKeptHidden;
            }
        }
    }
}

Scenes::Scene* CalledScreen::Call(Scenario::IStory& story, const char* name,
                                  const std::function<void(Scenes::Scene&)>& prepare) {
    Scenes::SceneManager* scenes = Scenes::SceneManager::instance;
    Scenes::Scene* screen = scenes != nullptr ? scenes->CreateScene(name) : nullptr;
    if (screen == nullptr) {
        // The story's scene wait ends at its next update.
        Debug::Log("no screen is registered as %s", name);
        return nullptr;
    }
    if (prepare) prepare(*screen);
    scenes->CallScene(screen, &story.StoryScreen());
    return screen;
}

}  // namespace Scenario
