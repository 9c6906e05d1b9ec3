#include "game/scenes/FennaFennaScenarioScene.h"

#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"
#include "game/objects/FennaFennaTextBox.h"

namespace Scenes {
namespace {

const SceneRegistration<FennaFennaScenarioScene> kRegistration("FennaFennaScenarioScene");

}  // namespace

Objects::TextBox* FennaFennaScenarioScene::MakeTextBox(const std::string& type) {
    if (type == ScreenNames::kDialogueBox) return new Objects::FennaFennaTextBox();
    return ScenarioScene::MakeTextBox(type);
}

}  // namespace Scenes
