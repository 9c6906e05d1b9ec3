#include "engine/scenario/states/SceneWaitState.h"

#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/ScenarioScene.h"

namespace Scenario {

void SceneWaitState::Enter(Scenes::ScenarioScene*) {}

void SceneWaitState::Exit(Scenes::ScenarioScene* scene) {
    (void)scene;
    // The jump button follows the lock and the jumpmode preference in the text box.
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->jumpLock = 0;
}

int SceneWaitState::Update(Scenes::ScenarioScene* scene) {
    const Variable::Preference* preference = Variable::Preference::instance;
    if (preference != nullptr && preference->selectstop != 0) {
        scene->m_conductor.displayMode = DisplayNormal;
        if (Objects::TextBox* box = scene->GetCurrentTextBox()) {
            box->ReleaseAutoButton();
            box->ReleaseSkipButton();
        }
    }
    return StatePlaying;
}

int SceneWaitState::UpdateAuto(Scenes::ScenarioScene* scene) {
    return Update(scene);
}

int SceneWaitState::UpdateSkip(Scenes::ScenarioScene* scene) {
    return Update(scene);
}

}  // namespace Scenario
