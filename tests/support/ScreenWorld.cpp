/*
 * Runs the scene manager with real drawing, fake input devices and a hand-moved clock, on top of a
 * save set-up in a temporary folder. SetUp builds the managers and a shared button; a test then
 * writes layouts, registers and starts a scene, and moves it on through Frame, on which the click
 * helpers also rest. Scenes use the managers, so TearDown removes them first and then drops the
 * managers in reverse order.
 */
#include "tests/support/ScreenWorld.h"

#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/objects/LayoutObject.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/FileSystem.h"
#include "tests/support/OggToneEncoder.h"
#include "tests/support/ResourceDescriptions.h"
#include "tests/support/SchemaDataBase.h"

namespace TestSupport {

void ScreenWorld::SetUp() {
    DrawingFixture::SetUp();
    m_save = std::make_unique<SaveWorld>();
    m_sound = std::make_unique<Audio::SoundManager>();
    m_sound->Initialize(std::make_unique<Platform::AudioMixer>(44100), false);
    m_input = std::make_unique<Input::InputManager>();
    auto devices = std::make_unique<FakeInputDevices>();
    // Kept before the move, since the input manager then owns the devices; the pointer is good
    // only as long as that manager lives.
    m_devices = devices.get();
    ASSERT_TRUE(m_input->Initialize(std::move(devices)));
    m_history = std::make_unique<Scenario::HistoryManager>();
    m_marks = std::make_unique<Scenario::AlreadyReadTextManager>();
    m_scenes = std::make_unique<Scenes::SceneManager>();
    // The input manager gets plain pointers to the scene manager, so TearDown has to take them out
    // before deleting it.
    Input::AddListener<Input::IMouseListener>(m_input->m_mouseListeners, m_scenes.get());
    Input::AddListener<Input::IKeyboardListener>(m_input->m_keyboardListeners, m_scenes.get());
    m_save->preference->screenfade = 0;

    // One picture of 40 x 80 holds four cells of 40 x 20, one below the other, starting at y 0,
    // 20, 40 and 60.
    Put("Texture\\UI\\button.png", MakeImage(40, 80, [](int, int) { return 0xFF808080u; }).EncodePng());
    Put("Object\\UI\\button.qmobj", ObjectFileBytes(R"({
        "type": "button", "name": "b", "image": "button.png",
        "cells": {"normal": [0, 0, 40, 20], "hover": [0, 20, 40, 20],
                  "decided": [0, 40, 40, 20], "disabled": [0, 60, 40, 20]}})"));
}

void ScreenWorld::TearDown() {
    // Null when the assertion in SetUp returned early; the test framework calls TearDown even
    // then.
    if (m_scenes) {
        Input::RemoveListener<Input::IMouseListener>(m_input->m_mouseListeners, m_scenes.get());
        Input::RemoveListener<Input::IKeyboardListener>(m_input->m_keyboardListeners, m_scenes.get());
        // Scenes go first, while every manager they use is still there.
        while (!m_scenes->m_scenes.empty()) {
            Scenes::Scene* scene = m_scenes->m_scenes.front();
            // Off the list before it is finalized and deleted, so the list does not hold a dead
            // pointer.
            m_scenes->m_scenes.erase(m_scenes->m_scenes.begin());
            scene->Finalize();
            delete scene;
        }
        // The current scene may be one of those just deleted.
        m_scenes->m_pCurrentScene = nullptr;
        m_scenes->m_pendingScenes.clear();
        m_scenes->m_deleteQueue.clear();
        m_scenes->m_fadeLayer.Terminate();
    }
    m_scenes.reset();
    m_marks.reset();
    m_history.reset();
    m_input.reset();
    m_sound.reset();
    m_save.reset();
    DrawingFixture::TearDown();
}

// Takes an engine path with backslashes and turns it into a native one below game/Resource.
void ScreenWorld::Put(const std::string& relative, const std::string& bytes) {
    m_save->Dir().Write("game/Resource/" + Platform::FileSystem::NativePath(relative), bytes);
}

// The name follows the # in the file reference: "ok" gives "button.qmobj#ok".
std::string ScreenWorld::Button(const std::string& name, int x, int y) {
    return R"({"type": "button", "file": "button.qmobj#)" + name + R"(", "x": )" + std::to_string(x) +
           R"(, "y": )" + std::to_string(y) + "}";
}

std::string ScreenWorld::Board(const std::string& name, int x, int y, int width, int height) {
    return R"({"type": "board", "name": ")" + name + R"(", "image": "UI\\button.png", "cell": [0, 0, )" +
           std::to_string(width) + ", " + std::to_string(height) + R"(], "x": )" + std::to_string(x) +
           R"(, "y": )" + std::to_string(y) + "}";
}

void ScreenWorld::PutLayout(const std::string& name, const std::vector<std::string>& records) {
    std::string joined;
    // The separator goes before every record but the first, so an empty list still gives valid
    // JSON.
    for (const std::string& record : records) joined += (joined.empty() ? "" : ", ") + record;
    Put("Layout\\" + name + ".qmlay", LayoutFileBytes(R"({"records": [)" + joined + "]}"));
}

void ScreenWorld::PutSound(int kind, const std::string& name, long frames) {
    OggTone tone;
    tone.frames = frames;
    // A voice's folder is worked out from its name; kinds other than voice and BGM go to the SE
    // folder.
    const std::string folder = kind == Audio::SoundKindVoice ? Audio::SoundManager::VoiceFolder(name) + "\\"
                               : kind == Audio::SoundKindBgm ? std::string("Sound\\BGM\\")
                                                             : std::string("Sound\\SE\\");
    Put(folder + name + ".ogg", EncodeOggTone(tone));
}

// The manager's connection is closed while a separate writer changes the file, then opened again
// so that later reads see the new rows.
void ScreenWorld::ExecuteOnGameDataBase(const std::string& sql) {
    IO::DataBaseManager& databases = *m_save->databases;
    databases.gameDataBase.Close();
    {
        SQLite::Connection writer;
        ASSERT_EQ(writer.Open((m_save->ModuleFolder() + "gamedata.qmed").c_str()), 1);
        ExecuteScript(writer, sql);
    }
    databases.OpenGameDataBase();
}

Scenes::Scene* ScreenWorld::Start(const std::string& name) {
    // Set directly, without the scene manager's own change of scenes.
    m_scenes->m_pCurrentScene = m_scenes->CreateScene(name);
    return m_scenes->m_pCurrentScene;
}

void ScreenWorld::Frame() {
    m_clock.Advance(16);
    // Input comes before the scenes, so they react to it in the same frame.
    m_input->Update();
    m_scenes->Update();
    m_scenes->Draw();
}

void ScreenWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

// Move, press and release each get a frame of their own, so the change of button state is seen.
// The release is handled in the first of the closing frames, so the count must be at least 1.
void ScreenWorld::Click(int x, int y, int frames) {
    m_devices->pointerX = x;
    m_devices->pointerY = y;
    Frame();
    m_devices->buttons[0] = 0x80;
    Frame();
    m_devices->buttons[0] = 0;
    Frames(frames);
}

void ScreenWorld::ClickPart(Objects::LayoutObject& layout, const std::string& part, int frames) {
    const Objects::Object* object = layout.FindPart(part);
    ASSERT_NE(object, nullptr) << part;
    // Aims 5 pixels inside the part's corner: a part at (100, 50) is clicked at (105, 55).
    Click(static_cast<int>(object->m_x) + 5, static_cast<int>(object->m_y) + 5, frames);
}

bool ScreenWorld::IsPlaying(const std::string& name) const {
    // A sound that is not found counts as not playing.
    const Audio::Sound* sound = m_sound->FindSound(name);
    return sound != nullptr && sound->GetState() == Audio::Sound::Playing;
}

}  // namespace TestSupport
