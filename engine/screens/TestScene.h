#pragma once

#include "engine/scenes/Scene.h"

namespace Scenes {

// Starts the program straight into the story: on its first update it hands over to the game's
// scenario scene running the StartScriptFile script. Shows nothing of its own.
class TestScene : public Scene {
public:
    TestScene() = default;
    ~TestScene() override = default;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw(Platform::GraphicsDevice* device) override;
    using Scene::Draw;
};

}  // namespace Scenes
