#pragma once

#include <string>

#include "engine/objects/TextBox.h"

namespace Drawing {
class TextureBoard;
}

namespace Objects {

// The game's main message window (the box "dialogue"): its eleven window buttons are slanted, so
// each gets a four-point hit region, and its affection gauge "player_life" shows one of seven fill
// levels and flashes when the value rises.
class FennaFennaTextBox : public TextBox {
public:
    FennaFennaTextBox() = default;
    ~FennaFennaTextBox() override;

    void Finalize() override;
    void Update() override;
    using TextBox::Draw;
    void Draw() override;
    void Setup(const std::string& layoutName, const std::string& pageEndLayoutName) override;

    // Shows the gauge level of the affection value; `flash` starts the flash, `sound` 1 plays the
    // LoveUpSe sound.
    void SetLife(int value, int flash, int sound);
    // The gauge level 0-6 of an affection value.
    static int LifeLevel(int value);

    Drawing::TextureBoard* m_pFlashBoard = nullptr;
    int m_flashing = 0;
    float m_flashScale = 1.0f;
};

}  // namespace Objects
