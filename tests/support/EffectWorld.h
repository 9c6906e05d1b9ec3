#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/sqlite/Connection.h"
#include "engine/effects/EffectManager.h"
#include "engine/effects/ITextBoxHold.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/ResourceTree.h"

namespace Effects {
class EffectBoard;
}

namespace TestSupport {

// `color` drawn at `alpha` over black, as the blending rounds it.
inline uint32_t OverBlack(uint32_t color, int alpha) {
    uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const uint32_t c = (color >> shift) & 0xFF;
        out |= ((c * static_cast<uint32_t>(alpha) + 127) / 255) << shift;
    }
    return out;
}

// `top` drawn at `alpha` over the opaque colour `below`, as the blending rounds it.
inline uint32_t Over(uint32_t below, uint32_t top, int alpha) {
    uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const uint32_t b = (below >> shift) & 0xFF;
        const uint32_t t = (top >> shift) & 0xFF;
        const uint32_t a = static_cast<uint32_t>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
        out |= ((t * a + b * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

// Every effect factory this program registered, read once from the registration file (reading it
// deletes the file, so each world gets a copy of the same map).
const std::map<std::string, Effects::EffectManager::Factory>& RegisteredEffects();

// A scene that updates and draws its layers, shows a full-screen background of one colour in layer 0,
// and keeps a text-box hold the effects can set and release.
class LayerScene : public Scenes::Scene, public Effects::ITextBoxHold {
public:
    void Initialize() override;
    void Update() override;
    using Scenes::Scene::Draw;
    void Draw(Platform::GraphicsDevice* device) override;
    void SetTextBoxHeld(int held) override { m_held = held; }

    // Repaints the background (the script rebuilding the scene behind a cover).
    void SetBackground(uint32_t color);

    // Runs inside the scene's update, after its layers (a script command starting an effect).
    std::function<void()> m_onUpdate;
    int m_held = 0;
    uint32_t m_background = kRed;
    Effects::EffectBoard* m_pBackground = nullptr;
};

// A hidden game window with real drawing, a resource tree for pictures, the scene manager with one
// LayerScene as current scene and the effect manager with every registered effect.
class EffectWorld : public DrawingFixture {
protected:
    explicit EffectWorld(int gameWidth = 160, int gameHeight = 120) : DrawingFixture(gameWidth, gameHeight) {}

    void SetUp() override;
    void TearDown() override;

    // One frame of the game: the scene manager's update (layers, then finished effects removed) and draw.
    void Frame();
    void Frames(int count);
    // Draws the current state without updating, and reads the picture back.
    Platform::Image Picture();
    // The pixel in the middle of the last drawn picture.
    uint32_t Middle();

    // The effect table of the sample game's database (every gamedata_effect*.sql), loaded into the effect
    // manager.
    void LoadSampleEffectTable();

    Effects::EffectManager::StartResult Start(const std::string& name, const std::string& argument = {});
    // The effect command's road with a position, as a script line names it.
    Effects::EffectManager::StartResult StartAt(const std::string& name, const std::string& position,
                                                const std::string& argument = {});
    // The first effect of that name in the current scene's layers, or null once it has been removed.
    Effects::Effect* Running(const std::string& name) const;
    // A picture of one colour and size below the texture folder ("Effect/一閃/a.png").
    void PutPicture(const std::string& path, int width, int height, uint32_t color);
    // A board object of one colour and size at (x, y) in a layer of the current scene.
    Effects::EffectBoard* PlaceBoard(int layer, int x, int y, int width, int height, uint32_t color,
                                     const char* name = "board");
    // The names of the objects of a layer of the current scene, in order.
    std::vector<std::string> LayerNames(int layer) const;
    // Texture boards alive beside the background's.
    size_t BoardsBesideBackground() const;

    std::unique_ptr<ResourceTree> m_resources;
    std::unique_ptr<Scenes::SceneManager> m_scenes;
    std::unique_ptr<Effects::EffectManager> m_effects;
    LayerScene* m_scene = nullptr;
};

}  // namespace TestSupport
