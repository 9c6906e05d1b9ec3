#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Object.h"
#include "engine/objects/TextLetter.h"

namespace Setting {
struct SettingFont;
}

namespace Objects {

// A row (or column) of glyph letters laid out by a pen that advances by each letter's width. Letters
// added one at a time start hidden and are revealed in order at the player's message speed, each
// fading in; letters set as a whole text are visible at once. "<br>" breaks the line.
class Text : public Object {
public:
    Text();
    ~Text() override;

    int GetWidth() override;
    int GetHeight() override;
    // Resets the text for reuse: reveal, position, pen, fade step, advance and pitch, switches.
    void Initialize() override;
    // Clears, then unloads the letter sound.
    void Finalize() override;
    // The fade of the revealed letters, then at most one more letter revealed.
    void Update() override;
    void Draw(const Drawing::Matrix* parent) override;
    void Draw() override { Draw(nullptr); }

    // One letter (hidden until revealed) in the font of the setting, its size formatted "%02d".
    virtual void AddLetter(const std::string& letter, const Setting::SettingFont& font);
    virtual void AddLetter(const std::string& letter, const std::string& fontSpec, uint32_t boardColor,
                           int withShadow, int withLine, uint32_t foreColor, uint32_t shadowColor,
                           uint32_t lineColor);
    // The whole text as visible letters; the letters already present stay (owners Clear first).
    virtual void SetText(const std::string& text, const Setting::SettingFont& font);
    virtual void SetText(const std::string& text, const std::string& fontSpec, uint32_t boardColor,
                         int withShadow, int withLine, uint32_t foreColor, uint32_t shadowColor,
                         uint32_t lineColor);
    // Deletes every letter; reveal, pen and text back to empty. Sound, direction and the rest stay.
    virtual void Clear();

    // The pen to the start of the next line (column): the line pitch further, or more when a letter
    // of the line just ended is too large for it.
    void NewLine();
    // How far a line break moves the pen: the pitch, or the tallest letter's size and a quarter.
    static int LineAdvance(int pitch, int tallestSize);
    // Takes the last letter back: the pen returns to where it was before the letter was added and
    // the last character leaves the text (the revealed count stays).
    void RemoveLastLetter();
    // Every letter board's corner colours (corner alpha not kept).
    void SetColor(uint32_t argb);
    // 1 once every letter is revealed and opaque (and for no letter at all).
    int IsAllShown() const;
    const std::string& GetLetterSound() const { return m_letterSound; }
    // Loads the sound as a voice played for every revealed letter; unloads the one before.
    void SetLetterSound(const std::string& name);
    // Moves every letter left by half the text's width.
    void CenterHorizontally();
    // Every letter's board alpha.
    void SetLettersAlpha(int alpha);

    // The reveal interval of a message speed in ms; 0 reveals everything at once.
    static uint32_t RevealInterval(int messageSpeed);
    // The font spec of a setting as the text's own operations build it: Name + Size as "%02d".
    static std::string FontSpecOf(const Setting::SettingFont& font);

    int m_vertical = 0;
    int m_revealedCount = 0;
    uint32_t m_lastRevealTime = 0;
    int m_penX = 0;
    int m_penY = 0;
    std::string m_text;
    int m_fadeStep = 24;
    int m_advanceAdjust = -8;
    int m_linePitch = 30;
    std::vector<std::unique_ptr<TextLetter>> m_letters;
    uint32_t m_shadowColor = 0;
    uint32_t m_lineColor = 0;
    int m_withShadow = 1;
    int m_withLine = 1;
    std::string m_letterSound;

protected:
    // A letter at the pen with the board alpha given (0 hidden, 255 shown); null never.
    TextLetter* MakeLetter(const std::string& letter, const std::string& fontSpec, uint32_t boardColor,
                           int withShadow, int withLine, uint32_t foreColor, uint32_t shadowColor,
                           uint32_t lineColor, int alpha);
    // Moves the pen past a letter by its size plus the current advance adjustment.
    void AdvancePen(const TextLetter& letter);
};

// Board width and height of a letter; 0 without a board vertex.
int LetterWidth(const TextLetter& letter);
int LetterHeight(const TextLetter& letter);

}  // namespace Objects
