#pragma once

#include <string>
#include <vector>

#include "engine/objects/Board.h"
#include "engine/objects/controls/Control.h"

namespace Drawing {
class TextureBoard;
}

namespace Controls {

// A picture the scenario places: a board from "Accessory\" with child animation parts, fading in and
// out, optionally moving along a straight line across the screen and coming back from the other side,
// and clickable while it carries a jump target.
class Accessory : public Control {
public:
    enum FadeState : int { NoFade = 0, FadingIn = 1, FadingOut = 2 };

    Accessory() = default;
    ~Accessory() override;

    int GetWidth() override { return m_cell.m_width; }
    int GetHeight() override { return m_cell.m_height; }
    // The board (once) from the texture folder + "Accessory\" + image; every part gets the same picture,
    // is initialised and hidden; no fade; the current position becomes the start of the line of motion.
    void Initialize() override;
    // Gives the board back and deletes every part.
    void Finalize() override;
    void Update() override;
    void Draw(const Drawing::Matrix* parent) override;
    void Draw() override { Draw(nullptr); }

    void OnLeftButtonDown(const Input::Point& point) override;
    void OnMouseMove(const Input::Point& point) override;

    // The part at `index`, or null.
    Objects::Object* GetPart(int index) const;
    // The first part named `name`, or null.
    Objects::Object* FindPart(const std::string& name) const;
    // True while any part's animation is looping or playing once.
    bool IsAnimating() const;
    // Where the line of motion through the start enters and leaves the screen grown by the accessory's
    // size (and by a start outside it). Called after the position and the velocity are set.
    void ComputeScreenCrossing();

    int m_fadeState = NoFade;
    int m_fadeStep = 0;  // alpha per frame; 0 means at once
    std::string m_image;
    Objects::Board m_cell;
    // Owned; animation parts read from the object file.
    std::vector<Objects::Object*> m_parts;
    Drawing::TextureBoard* m_pBoard = nullptr;
    float m_startX = 0.0f;
    float m_startY = 0.0f;
    // The scenario target of a click; without a block the accessory is not clickable.
    std::string m_jumpFile;
    std::string m_jumpBlock;
    float m_entryX = 0.0f;
    float m_entryY = 0.0f;
    float m_exitX = 0.0f;
    float m_exitY = 0.0f;
    // 1 once the line of motion was found to enter and leave the grown screen at exactly two points;
    // only then does a moving accessory come back from the entry point.
    int m_wraps = 0;

private:
    bool IsClickedAt(const Input::Point& point);
};

}  // namespace Controls
