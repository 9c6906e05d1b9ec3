/*
 * Fits the engine's story scene with this game's choice state and dialogue box. The constructor
 * installs the state in the conductor, MakeTextBox supplies the box type, and CreateTextBoxes then
 * sets its gauge from the same variable that the choice state writes.
 */
#include "game/scenes/FennaFennaScenarioScene.h"

#include "engine/core/variable/VariableManager.h"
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

void FennaFennaScenarioScene::CreateTextBoxes() {
    ScenarioScene::CreateTextBoxes();
    // The boxes must exist before this lookup, so the base call comes first. The gauge is skipped
    // if the dialogue box is missing or of another type.
    const auto found = m_textBoxes.find(ScreenNames::kDialogueBox);
    auto* box =
        found != m_textBoxes.end() ? dynamic_cast<Objects::FennaFennaTextBox*>(found->second) : nullptr;
    if (box == nullptr) return;
    // Stays 0 when there is no variable manager.
    int affection = 0;
    if (Variable::VariableManager::instance != nullptr)
        Variable::VariableManager::instance->Variables().GetValue(Scenario::SelectState::kTargetAffection,
                                                                  affection);
    box->SetLife(affection, 0, 0);
}

}  // namespace Scenes
