#include "engine/scenario/states/SceneWaitState.h"

#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/objects/TextBox.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {

void SceneWaitState::Enter(Scenario::IStory*) {}

void SceneWaitState::Exit(Scenario::IStory* scene) {
    (void)scene;
    // The jump button follows the lock and the jumpmode preference in the text box.
    if (Variable::PlayData::instance != nullptr) Variable::PlayData::instance->jumpLock = 0;
}

int SceneWaitState::Update(Scenario::IStory* scene) {
    const Variable::Preference* preference = Variable::Preference::instance;
    if (preference != nullptr && preference->selectstop != 0) {
        scene->Conductor().displayMode = DisplayNormal;
        if (Objects::TextBox* box = scene->GetCurrentTextBox()) {
            box->ReleaseAutoButton();
            box->ReleaseSkipButton();
        }
    }
    return StatePlaying;
}

int SceneWaitState::UpdateAuto(Scenario::IStory* scene) {
    return Update(scene);
}

int SceneWaitState::UpdateSkip(Scenario::IStory* scene) {
    return Update(scene);
}

}  // namespace Scenario
