#pragma once

#include <string>

#include "engine/media/input/IKeyboardListener.h"
#include "engine/media/input/IMouseListener.h"
#include "engine/objects/LayoutObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Text.h"

namespace Objects {

// The glossary pop-up over the story: the word of a tips entry and its explanation in a small window.
// It opens on a click on a word of the page that has an entry and closes on the next; the scene calls
// it directly, so its listener parts do nothing.
class TipsBox : public Object, public Input::IKeyboardListener, public Input::IMouseListener {
public:
    enum State : int { kClosed = 0, kOpening = 1, kOpen = 2, kClosing = 3 };

    TipsBox() = default;
    ~TipsBox() override;

    // Loads the window layout and places the two texts from the `Tips` settings.
    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw(const Drawing::Matrix* parent) override { (void)parent; }
    void Draw() override;

    // Opens the entry of that tips name (texts set only when closed), unlocks it and plays the open
    // sound; an unknown name writes one debug line and changes nothing.
    void Show(const std::string& tipName);
    // Closes, takes the click and the wheel of this frame from everything else, plays the close sound.
    void Close();

    int m_state = kClosed;
    Text m_title;
    Text m_explanation;
    LayoutObject m_layout;
};

}  // namespace Objects
