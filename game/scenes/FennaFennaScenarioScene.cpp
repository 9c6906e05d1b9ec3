#include "game/scenes/FennaFennaScenarioScene.h"

#include "engine/scenario/states/StateId.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"
#include "game/objects/FennaFennaTextBox.h"
#include "game/scenario/SelectState.h"

namespace Scenes {
namespace {

const SceneRegistration<FennaFennaScenarioScene> kRegistration("FennaFennaScenarioScene");

}  // namespace

FennaFennaScenarioScene::FennaFennaScenarioScene() {
    m_conductor.SetState(Scenario::StateChoice, new Scenario::SelectState());
}

Objects::TextBox* FennaFennaScenarioScene::MakeTextBox(const std::string& type) {
    if (type == ScreenNames::kDialogueBox) return new Objects::FennaFennaTextBox();
    return ScenarioScene::MakeTextBox(type);
}

}  // namespace Scenes
