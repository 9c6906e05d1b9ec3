#include "game/scenes/FennaFennaScenarioScene.h"

#include "engine/scenes/SceneRegistrar.h"

namespace Scenes {
namespace {

const SceneRegistration<FennaFennaScenarioScene> kRegistration("FennaFennaScenarioScene");

}  // namespace
}  // namespace Scenes
