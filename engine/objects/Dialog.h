#pragma once

#include <string>

#include "engine/media/input/IKeyboardListener.h"
#include "engine/media/input/IMouseListener.h"
#include "engine/objects/LayoutObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Text.h"

namespace Controls {
class Accessory;
class Control;
}  // namespace Controls
namespace Drawing {
class TextureBoard;
}

namespace Objects {

// The modal yes/no question: a half-dark veil over the game, the layout of the `Dialog` settings with
// its "adv_yes" and "adv_no" buttons (and optional "info_circle_yes" / "info_circle_no" accessories
// whose animation plays before the answer counts), and the question text. The scene manager owns it,
// gives it the mouse and the key presses (the scene under it hears the keys too), and polls the result
// (0 open, 1 no, 2 yes).
class Dialog : public Object, public Input::IMouseListener, public Input::IKeyboardListener {
public:
    enum Result : int { Unanswered = 0, AnsweredNo = 1, AnsweredYes = 2 };

    Dialog() = default;
    ~Dialog() override;

    // Shows the question `message` ("<br>" breaks lines) under the name the result is reported with.
    void Open(const std::string& dialogName, const std::string& message);

    // The result back to open, the layout's parts and the veil given back.
    void Finalize() override;
    // The layout and the text; the answer waited for becomes the result once its circle has stopped.
    void Update() override;
    using Object::Draw;
    void Draw(const Drawing::Matrix*) override {}
    void Draw() override;

    // A press goes to every part of the layout, in order; a release and a move through the layout
    // (last part first); the right button and the wheel answer nothing.
    void OnLeftButtonDown(const Input::Point& point) override;
    void OnLeftButtonUp(const Input::Point& point) override;
    void OnMouseMove(const Input::Point& point) override;
    // The arrows move between the answers and Enter gives the one moved to; releases do nothing.
    void OnKeyDown(int keyCode) override { m_layout.HandleFocusKey(keyCode); }

    // The yes or no button's Decided.
    void OnButtonDecided(Controls::Control* sender);

    int m_result = Unanswered;
    int m_pendingResult = Unanswered;
    int m_waiting = 0;
    Drawing::TextureBoard* m_pDimBoard = nullptr;
    LayoutObject m_layout;
    Text m_message;
    std::string m_dialogName;
    Controls::Accessory* m_pWaitAccessory = nullptr;  // a part of the layout

private:
    void Answer(const char* circleName, int result);
};

}  // namespace Objects
