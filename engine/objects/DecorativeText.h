#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Ruby.h"
#include "engine/objects/Text.h"

namespace Objects {

// The message text of the text boxes: a text with a colour stack and rubies, filled letter by letter
// by the script or at once with inline ruby tags.
class DecorativeText : public Text {
public:
    DecorativeText();
    ~DecorativeText() override;

    // Closes any ruby and resets the face and the colours; the pen and the reveal stay.
    void Initialize() override;
    void Finalize() override;
    // The text's fade and reveal, then the placed rubies whose base has begun to show.
    void Update() override;
    // The text, then every ruby's reading with the same parent (rubies are placed in its space).
    void Draw(const Drawing::Matrix* parent) override;
    using Text::Draw;
    using Text::SetText;
    // As the text's, with "<ruby value="…">" … "</ruby>" placing readings over their base.
    void SetText(const std::string& text, const std::string& fontSpec, uint32_t boardColor, int withShadow,
                 int withLine, uint32_t foreColor, uint32_t shadowColor, uint32_t lineColor) override;
    // The text's clear, then every ruby goes.
    void Clear() override;

    // Every letter, readings included, opaque and revealed at once.
    void ShowAll();
    // Takes the ruby over, its reading in the text's direction.
    void AddRuby(Ruby* ruby);
    Ruby* GetLastRuby() const;
    // Opens a ruby: the letters up to EndRuby are its base.
    void BeginRuby(const std::string& reading);
    // Adds the base letters and lays the reading out centred over them.
    void EndRuby();
    // The colour of the next letters: the top of the colour stack (opaque white when it is empty).
    uint32_t CurrentColor() const;

    std::string m_faceSpec = "メイリオ22";
    std::vector<uint32_t> m_colorStack;
    int m_rubyOpen = 0;
    std::vector<std::unique_ptr<Ruby>> m_rubies;
};

}  // namespace Objects
