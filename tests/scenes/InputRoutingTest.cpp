// Input from the devices to the controls: the input manager tells the scene manager, which tells the
// open dialog or the current scene, which tells its layout's parts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/utility/Delegate.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/Dialog.h"
#include "engine/objects/controls/Button.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "tests/support/FakeInputDevices.h"

namespace {

using Strings = std::vector<std::string>;

// A control covering the whole game that writes down what it hears.
class Listening : public Controls::Control {
public:
    // All three listeners write into one shared list, so the order of its entries is the order in
    // which the parts were told.
    Listening(std::string name, Strings& heard) : m_heard(heard) { m_name = std::move(name); }
    void Initialize() override {}
    void Finalize() override {}
    using Controls::Control::Draw;
    void Draw() override {}
    void OnLeftButtonDown(const Input::Point&) override { Note("press"); }
    void OnLeftButtonUp(const Input::Point&) override { Note("release"); }
    void OnWheel(int) override { Note("wheel"); }
    void OnKeyDown(int) override { Note("key"); }

private:
    // Gives entries such as "press a": the event first, then the part that heard it.
    void Note(const std::string& what) { m_heard.push_back(what + " " + m_name); }
    Strings& m_heard;
};

// Stands in for a scene's button handler. It keeps the senders' names in the order their decisions
// arrive.
struct Decisions {
    void OnDecided(Controls::Control* sender) { names.push_back(sender->m_name); }
    Strings names;
};

class InputRouting : public ::testing::Test {
protected:
    void SetUp() override {
        auto devices = std::make_unique<TestSupport::FakeInputDevices>();
        // The raw pointer has to be taken before the move below, which leaves the unique_ptr
        // empty. The tests steer the devices through it.
        m_devices = devices.get();
        ASSERT_TRUE(m_input.Initialize(std::move(devices)));
        Input::AddListener<Input::IMouseListener>(m_input.m_mouseListeners, m_scenes.get());
        Input::AddListener<Input::IKeyboardListener>(m_input.m_keyboardListeners, m_scenes.get());
        m_scene = new Scenes::Scene();  // owned by the scene manager
        m_scenes->m_pCurrentScene = m_scene;
        for (const char* name : {"a", "b", "c"})
            m_scene->m_layout.m_children.push_back(new Listening(name, m_heard));
        // Both buttons cover the same rectangle, x 10 to 50 and y 10 to 30, and come after the
        // listeners. The layout's order is therefore a, b, c, on, off.
        for (const char* name : {"on", "off"}) {
            auto* button = new Controls::Button();
            button->m_name = name;
            button->m_x = 10;
            button->m_y = 10;
            button->m_width = 40;
            button->m_height = 20;
            button->m_alpha = 255;
            button->AddHandler(Controls::Decided, new Utility::Delegate<Decisions, Controls::Control>(
                                                      &m_decisions, &Decisions::OnDecided));
            m_scene->m_layout.m_children.push_back(button);
        }
        Button("off")->m_enabled = 0;
        m_scenes->Update();  // the scene's initialisation
        // The point (20, 20) lies inside both buttons. This first frame lets the parts learn of
        // the pointer before a test presses anything, and whatever it made the listeners note is
        // thrown away.
        m_devices->pointerX = 20;
        m_devices->pointerY = 20;
        Frame();
        m_heard.clear();
    }
    void TearDown() override {
        // The input manager was given a plain pointer to the scene manager and outlives it, so the
        // pointer is taken out of both lists before the scene manager is destroyed.
        Input::RemoveListener<Input::IMouseListener>(m_input.m_mouseListeners, m_scenes.get());
        Input::RemoveListener<Input::IKeyboardListener>(m_input.m_keyboardListeners, m_scenes.get());
        m_scenes.reset();
    }

    Controls::Button* Button(const char* name) {
        return dynamic_cast<Controls::Button*>(m_scene->m_layout.FindPart(name));
    }
    // One frame of input as the view runs it.
    void Frame() {
        // Input goes first, so the scene hears of a press before it updates in the same frame.
        m_input.Update();
        m_scenes->Update();
    }
    // Hands over the list and leaves it empty, so each check sees just the events since the
    // previous one.
    Strings TakeHeard() { return std::exchange(m_heard, {}); }

    Input::InputManager m_input;
    TestSupport::FakeInputDevices* m_devices = nullptr;
    std::unique_ptr<Scenes::SceneManager> m_scenes = std::make_unique<Scenes::SceneManager>();
    Scenes::Scene* m_scene = nullptr;
    Strings m_heard;
    Decisions m_decisions;
};

TEST_F(InputRouting, APressGoesToThePartsFirstToLastAReleaseAndTheWheelLastToFirst) {
    m_devices->buttons[0] = 0x80;
    Frame();
    EXPECT_EQ(TakeHeard(), (Strings{"press a", "press b", "press c"}));
    // The release comes from the change between two frames: the button was held in the last one
    // and is up in this one.
    m_devices->buttons[0] = 0;
    Frame();
    EXPECT_EQ(TakeHeard(), (Strings{"release c", "release b", "release a"}));
    m_devices->wheel = -120;
    Frame();
    EXPECT_EQ(TakeHeard(), (Strings{"wheel c", "wheel b", "wheel a"}));
}

TEST_F(InputRouting, OnlyTheEnabledButtonUnderThePointerIsDecided) {
    m_devices->buttons[0] = 0x80;
    Frame();
    m_devices->buttons[0] = 0;
    Frame();
    // Both buttons lay under the pointer for the whole click, so only the enabled flag can tell
    // them apart.
    EXPECT_EQ(m_decisions.names, (Strings{"on"}));
    EXPECT_EQ(Button("off")->m_state, Controls::Button::Normal);
    EXPECT_EQ(Button("on")->m_state, Controls::Button::DecidedState);

    Button("off")->m_enabled = 1;
    m_decisions.names.clear();
    m_devices->buttons[0] = 0x80;
    Frame();
    m_devices->buttons[0] = 0;
    Frame();
    EXPECT_EQ(m_decisions.names, (Strings{"off", "on"})) << "a release reaches the last part first";
}

TEST_F(InputRouting, WhileTheDialogIsOpenTheSceneHearsOnlyKeys) {
    m_scenes->ShowDialog("GameEnd", "");
    ASSERT_NE(m_scenes->m_pDialog, nullptr);
    // The mouse press and the key go down in the same frame. The listeners must hear the key and
    // not the press.
    m_devices->buttons[0] = 0x80;
    m_devices->Press(28);
    Frame();
    m_devices->buttons[0] = 0;
    m_devices->wheel = 120;
    Frame();
    EXPECT_EQ(TakeHeard(), (Strings{"key c", "key b", "key a"}));
    // The enabled button lies under the pointer, so this click would have decided it had it passed
    // the dialog.
    EXPECT_TRUE(m_decisions.names.empty());
}

}  // namespace
