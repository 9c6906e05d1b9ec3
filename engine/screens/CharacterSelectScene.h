#pragma once

#include <array>

#include "engine/scenes/Scene.h"

namespace Objects {
class BoardObject;
}

namespace Scenes {

// The screen where the player chooses which of six characters to follow. Called over the story, which
// waits for it: the character under the pointer lights up, and a click stores its number, 1 to 6, in the
// play variable the `RouteFlagName` setting names; then the screen's ground fades out and the story
// goes on, free to branch on that variable. The keyboard can choose too: the arrows move a focus over
// the characters the layout has and Enter or Space chooses; moving the mouse hands over to the pointer.
class CharacterSelectScene : public Scene {
public:
    static constexpr int kCharacterCount = 6;
    // Each of the three fading parts takes this much more alpha away, so the fade loses 6 a frame.
    static constexpr int kFadeStep = 2;
    static constexpr int kBgmFadeMs = 1000;

    struct Area {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        // Left and top inclusive, right and bottom exclusive: an empty area holds nothing.
        bool Holds(const Input::Point& point) const {
            return left <= point.x && point.x < right && top <= point.y && point.y < bottom;
        }
    };

    ~CharacterSelectScene() override;

    void Initialize() override;
    void Update() override;
    // Not passed to the layout: a release either chooses a character or does nothing.
    void OnLeftButtonUp(const Input::Point& point) override;
    void OnKeyDown(int keyCode) override;
    void OnMouseMove(const Input::Point& point) override;

    // The character (1-6) whose area holds the point, or 0.
    int CharacterAt(const Input::Point& point) const;

    int m_decided = 0;
    int m_fadeAlpha = 255;
    std::array<Area, kCharacterCount> m_areas{};
    // Parts of the layout, not owned; null where the layout has none.
    std::array<Objects::BoardObject*, kCharacterCount> m_highlights{};
    // The character (1-6) the arrow keys lit, 0 while the pointer leads.
    int m_keyFocus = 0;

private:
    void Choose(int character);
    // The next character with an area from the focus, `step` 1 or -1, round the ends.
    int NextFocus(int step) const;
    // The character under the pointer, and the one lit (the key focus, else the pointer's); 0 for none.
    int Hovered() const;
    int Lit() const;
    void UpdateHover();
    // One frame of the closing fade; true once it is over.
    bool UpdateFade();
};

}  // namespace Scenes
