/*
 * Runs effects inside a small real game: a scene manager drives one LayerScene, whose object
 * layers hold the background, the boards a test places and the effects it starts. A test sets up
 * pictures or the effect table, starts an effect, advances with Frame or Frames, then looks at
 * pixels, layer contents or the number of live boards. The scene is reached through a raw pointer
 * that is valid only while the scene manager lives.
 */
#include "tests/support/EffectWorld.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/effects/Effect.h"
#include "engine/effects/EffectBoard.h"
#include "engine/effects/EffectRegistrar.h"
#include "engine/media/drawing/TextureBoard.h"
#include "tests/support/SchemaDataBase.h"

namespace TestSupport {

const std::map<std::string, Effects::EffectManager::Factory>& RegisteredEffects() {
    // Written again first: a game started earlier in this process may have taken the file.
    static const std::map<std::string, Effects::EffectManager::Factory> factories = [] {
        Effects::EffectRegistry().RegisterAgain();
        return Effects::EffectRegistry().TakeFactories();
    }();
    return factories;
}

void LayerScene::Initialize() {
    Scenes::Scene::Initialize();
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    // Uses the current m_background, so a colour chosen through SetBackground before the board
    // exists still takes effect here.
    m_pBackground = new Effects::EffectBoard(
        boards->CreateBoard(graphics->m_gameWidth, graphics->m_gameHeight, 0), "background");
    m_pBackground->SetColor(m_background);
    m_objectManager.Add(m_pBackground, Objects::Layers::BackgroundLower);
}

void LayerScene::Update() {
    m_objectManager.Update();
    // The layers have already been updated, so an effect started by this callback gets its first
    // layer update in the next frame.
    if (m_onUpdate) m_onUpdate();
}

void LayerScene::Draw(Platform::GraphicsDevice* device) {
    Scenes::Scene::Draw(device);
    m_objectManager.Draw();
}

void LayerScene::SetBackground(uint32_t color) {
    m_background = color;
    if (m_pBackground != nullptr) m_pBackground->SetColor(color);
}

// The base fixture comes first because the scene's boards need its graphics object and board
// manager. The effect manager gets its factories before any test can start an effect, and the
// current scene is in place before the first Frame.
void EffectWorld::SetUp() {
    DrawingFixture::SetUp();
    m_resources = std::make_unique<ResourceTree>(0);
    m_scenes = std::make_unique<Scenes::SceneManager>();
    m_effects = std::make_unique<Effects::EffectManager>();
    m_effects->Initialize(RegisteredEffects());
    m_scene = new LayerScene();
    m_scenes->m_pCurrentScene = m_scene;
    Frame();  // the first picture, which the exchanges freeze
}

void EffectWorld::TearDown() {
    // Scenes go before the board manager that the base TearDown destroys, because their boards
    // were created by it. m_scene dangles from here on.
    m_scenes.reset();  // the scene and every effect in its layers go with it
    m_effects.reset();
    m_resources.reset();
    DrawingFixture::TearDown();
}

void EffectWorld::Frame() {
    m_scenes->Update();
    m_scenes->Draw();
}

void EffectWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

// Hides the base version, which only reads back. EndFrame and Render still call the base one, as
// the method is not virtual.
Platform::Image EffectWorld::Picture() {
    m_scenes->Draw();
    Platform::Image image;
    EXPECT_TRUE(m_graphics->CaptureScreenImage(&image));
    return image;
}

// Reads the last picture without drawing again, so it shows what the latest Frame left. At the
// default 160 by 120 this is pixel (80, 60).
uint32_t EffectWorld::Middle() {
    Platform::Image image;
    EXPECT_TRUE(m_graphics->CaptureScreenImage(&image));
    return image.Pixel(m_gameWidth / 2, m_gameHeight / 2);
}

void EffectWorld::LoadSampleEffectTable() {
    SQLite::Connection gameDataBase;
    OpenWithSchema(gameDataBase, "gamedata");
    // Every effect rows file, in name order as the database build reads them.
    const std::filesystem::path folder = std::filesystem::path(QUELMAR_SOURCE_DIR) / "sample" / "database";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Keeps a name such as gamedata_effect_a.sql and passes over gamedata_text.sql.
        if (name.starts_with("gamedata_effect") && name.ends_with(".sql")) files.push_back(entry.path());
    }
    // directory_iterator gives files in no defined order, so without the sort the rows could be
    // inserted differently from one machine to another.
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file);
        std::stringstream rows;
        rows << in.rdbuf();
        // An unreadable file also yields empty text, so this stops the test instead of loading a
        // partial table.
        ASSERT_FALSE(rows.str().empty()) << file;
        ExecuteScript(gameDataBase, rows.str());
    }
    m_effects->LoadEffectTable(gameDataBase);
}

Effects::EffectManager::StartResult EffectWorld::Start(const std::string& name, const std::string& argument) {
    return m_effects->Start(name, "", argument, m_scene);
}

Effects::EffectManager::StartResult EffectWorld::StartAt(const std::string& name, const std::string& position,
                                                         const std::string& argument) {
    return m_effects->Start(name, position, argument, m_scene);
}

// Searches from layer 0 upwards and returns the first match, so with two running effects of one
// name the one in the lower layer is found. The cast passes over objects that are not effects,
// even if they carry the name.
Effects::Effect* EffectWorld::Running(const std::string& name) const {
    for (int layer = 0; layer < Objects::kLayerCount; ++layer) {
        std::vector<Objects::Object*> objects;
        m_scene->m_objectManager.GetLayerObjects(layer, objects);
        for (Objects::Object* object : objects)
            if (auto* effect = dynamic_cast<Effects::Effect*>(object);
                effect != nullptr && effect->m_name == name)
                return effect;
    }
    return nullptr;
}

void EffectWorld::PutPicture(const std::string& path, int width, int height, uint32_t color) {
    // The path is given relative to the texture folder: "Effect/a.png" is stored as
    // "Texture\Effect/a.png".
    m_resources->Put("Texture\\" + path, Platform::Image(width, height, color).EncodePng());
}

Effects::EffectBoard* EffectWorld::PlaceBoard(int layer, int x, int y, int width, int height, uint32_t color,
                                              const char* name) {
    auto* board = new Effects::EffectBoard(m_manager->CreateBoard(width, height, 0), name);
    board->SetColor(color);
    board->m_x = static_cast<float>(x);
    board->m_y = static_cast<float>(y);
    // The scene's layer holds the board from here on; the caller gets the pointer to change or
    // inspect it and must not delete it.
    m_scene->m_objectManager.Add(board, layer);
    return board;
}

std::vector<std::string> EffectWorld::LayerNames(int layer) const {
    std::vector<Objects::Object*> objects;
    m_scene->m_objectManager.GetLayerObjects(layer, objects);
    std::vector<std::string> names;
    // Copies the names, so the list can be compared with a later one after objects have gone.
    for (Objects::Object* object : objects) names.push_back(object->m_name);
    return names;
}

size_t EffectWorld::BoardsBesideBackground() const {
    // Takes one off only when the background board exists: three live boards with a background
    // give 2, without one they give 3.
    return m_manager->Boards().size() - (m_scene->m_pBackground != nullptr ? 1 : 0);
}

}  // namespace TestSupport
