#pragma once

namespace Scenes {
class Scene;
}

namespace Effects {

// What the screen exchanges need of the scene that shows the story's text box (the scenario scene):
// while an exchange runs its current text box is held (no clicks reach it), and the exchange's end
// lets it go. A scene without a current text box does nothing.
class ITextBoxHold {
public:
    virtual void SetTextBoxHeld(int held) = 0;

    // The hold of `scene`'s current text box, when the scene has one to hold; nothing otherwise.
    static void Set(Scenes::Scene* scene, int held);

protected:
    ~ITextBoxHold() = default;
};

}  // namespace Effects
