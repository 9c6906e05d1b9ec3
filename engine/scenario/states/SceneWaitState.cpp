#include "engine/scenario/states/SceneWaitState.h"

#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/objects/TextBox.h"
#include "engine/objects/controls/Button.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/ScenarioConductor.h"
#include "engine/scenario/states/StateId.h"

namespace Scenario {

void SceneWaitState::Enter(Scenario::IStory*) {}

void SceneWaitState::Exit(Scenario::IStory* scene) {
    // Back from the called screen the jump button follows the player's jumpmode preference alone: the
    // lock that the end of a jump or a choice left is lifted here.
    if (Objects::TextBox* box = scene->GetCurrentTextBox())
        if (Controls::Button* jump = box->FindButton("tbU_JUMP")) {
            const Variable::Preference* preference = Variable::Preference::instance;
            jump->m_enabled = preference != nullptr && preference->jumpmode != 0 ? 1 : 0;
        }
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
