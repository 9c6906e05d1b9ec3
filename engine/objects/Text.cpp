/*
 * Builds a text from separately drawn letters and lays them out with a pen that moves right, or
 * down when m_vertical is 1. AddLetter and SetText both go through MakeLetter and AdvancePen; the
 * first creates letters at alpha 0, the second at 255. Update raises the alpha of the first
 * m_revealedCount letters and moves that count on by the clock, so the order of m_letters is also
 * the reveal order. Letter positions are relative to the text, whose transform Draw hands to each
 * letter.
 */
#include "engine/objects/Text.h"

#include <algorithm>

#include "engine/core/setting/SettingFont.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/Matrix.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/TextTokens.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Cp932.h"

namespace Objects {
namespace {

constexpr const char* kLineBreak = "<br>";
constexpr const char* kLineBreakToken = "br";
// Added to a letter's board size when the pen moves, so neighbouring boards overlap: a board 30
// wide moves the pen 22 across, one 30 high moves it 27 down.
constexpr int kHorizontalAdvance = -8;
constexpr int kVerticalAdvance = -3;

uint8_t BoardAlpha(const TextLetter& letter) {
    return letter.m_pBoard != nullptr && letter.m_pBoard->m_pVertex != nullptr
               ? letter.m_pBoard->m_pVertex->m_alpha
               : 0;
}

void SetBoardAlpha(TextLetter& letter, int alpha) {
    // The clamp has to come before the narrowing cast: 264 would wrap to 8 and turn an almost
    // opaque letter nearly invisible.
    if (letter.m_pBoard != nullptr && letter.m_pBoard->m_pVertex != nullptr)
        letter.m_pBoard->m_pVertex->m_alpha = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
}

}  // namespace

int LetterWidth(const TextLetter& letter) {
    return letter.m_pBoard != nullptr && letter.m_pBoard->m_pVertex != nullptr ? letter.m_pBoard->GetWidth()
                                                                               : 0;
}

int LetterHeight(const TextLetter& letter) {
    return letter.m_pBoard != nullptr && letter.m_pBoard->m_pVertex != nullptr ? letter.m_pBoard->GetHeight()
                                                                               : 0;
}

Text::Text() : m_lastRevealTime(Platform::Clock::Now()) {}

Text::~Text() = default;

int Text::GetWidth() {
    // Both edges start at 0, so the text's origin counts as part of the width: a single letter
    // from 10 to 40 gives 40, not 30.
    int left = 0;
    int right = 0;
    for (const auto& letter : m_letters) {
        left = std::min(left, letter->m_x);
        right = std::max(right, letter->m_x + LetterWidth(*letter));
    }
    return right - left;
}

int Text::GetHeight() {
    int top = 0;
    int bottom = 0;
    for (const auto& letter : m_letters) {
        top = std::min(top, letter->m_y);
        bottom = std::max(bottom, letter->m_y + LetterHeight(*letter));
    }
    return bottom - top;
}

void Text::Initialize() {
    m_revealedCount = 0;
    m_lastRevealTime = Platform::Clock::Now();
    m_x = 0.0f;
    m_y = 0.0f;
    m_penX = 0;
    m_penY = 0;
    m_fadeStep = 24;
    m_advanceAdjust = kHorizontalAdvance;
    m_linePitch = 30;
    m_withShadow = 1;
    m_withLine = 1;
}

void Text::Finalize() {
    Clear();
    if (!m_letterSound.empty() && Audio::SoundManager::instance != nullptr)
        Audio::SoundManager::instance->Unload(m_letterSound);
}

// A speed outside 1 to 3 means instant reveal, which is also what Update gets without a
// Preference, since it then passes 0.
uint32_t Text::RevealInterval(int messageSpeed) {
    switch (messageSpeed) {
        case 1:
            return 20;
        case 2:
            return 100;
        case 3:
            return 200;
        default:
            return 0;
    }
}

std::string Text::FontSpecOf(const Setting::SettingFont& font) {
    return Utility::AppendTwoDigits(font.Name, font.Size);
}

void Text::Update() {
    const int letterCount = static_cast<int>(m_letters.size());
    // The fade counts calls, not time: with a step of 24 a letter is opaque after 11 updates. The
    // second bound is needed because RemoveLastLetter can leave m_revealedCount above the number
    // of letters.
    for (int i = 0; i < m_revealedCount && i < letterCount; ++i) {
        const int alpha = BoardAlpha(*m_letters[i]);
        if (alpha < 255) SetBoardAlpha(*m_letters[i], std::min(alpha + m_fadeStep, 255));
    }
    const int speed =
        Variable::Preference::instance != nullptr ? Variable::Preference::instance->messagespeed : 0;
    const uint32_t interval = RevealInterval(speed);
    if (interval == 0) {
        // With a time of 0 the next letter is due almost at once if the player later picks a timed
        // speed. The letters counted here begin to fade on the next call, as the fade loop has
        // already run.
        m_lastRevealTime = 0;
        m_revealedCount = letterCount;
        return;
    }
    const uint32_t now = Platform::Clock::Now();
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps. After a long
    // pause still only one letter follows, because the time restarts from now.
    if (now - m_lastRevealTime >= interval && m_revealedCount < letterCount) {
        ++m_revealedCount;
        m_lastRevealTime = now;
        if (!m_letterSound.empty() && Audio::SoundManager::instance != nullptr)
            Audio::SoundManager::instance->Play(m_letterSound, 0);
    }
}

void Text::Draw(const Drawing::Matrix* parent) {
    const Drawing::Matrix transform = GetObjectTransform(parent);
    for (const auto& letter : m_letters) letter->Draw(&transform);
}

void Text::AddLetter(const std::string& letter, const Setting::SettingFont& font) {
    AddLetter(letter, FontSpecOf(font), font.ForeColor, font.WithShadow, font.WithLine, font.ForeColor,
              font.ShadowColor, font.LineColor);
}

// The pointer returned belongs to m_letters. It survives growth of the vector, which moves only
// the unique_ptrs, but not the removal of the letter.
TextLetter* Text::MakeLetter(const std::string& letter, const std::string& fontSpec, uint32_t boardColor,
                             int withShadow, int withLine, uint32_t foreColor, uint32_t shadowColor,
                             uint32_t lineColor, int alpha) {
    auto made = std::make_unique<TextLetter>();
    made->m_vertical = m_vertical;
    made->Create(fontSpec, letter, boardColor, withShadow, withLine, foreColor, shadowColor, lineColor);
    made->m_x = m_penX;
    made->m_y = m_penY;
    // SetBoardAlpha does nothing for a letter without a board vertex, so this comes after Create.
    SetBoardAlpha(*made, alpha);
    m_letters.push_back(std::move(made));
    return m_letters.back().get();
}

void Text::AdvancePen(const TextLetter& letter) {
    if (m_vertical == 1)
        m_penY += LetterHeight(letter) + m_advanceAdjust;
    else
        m_penX += LetterWidth(letter) + m_advanceAdjust;
}

void Text::AddLetter(const std::string& letter, const std::string& fontSpec, uint32_t boardColor,
                     int withShadow, int withLine, uint32_t foreColor, uint32_t shadowColor,
                     uint32_t lineColor) {
    // A break creates no letter and leaves m_text alone, so what AddLetter appends to m_text stays
    // in step with the letters that RemoveLastLetter takes back.
    if (letter == kLineBreak) {
        NewLine();
        return;
    }
    TextLetter* made =
        MakeLetter(letter, fontSpec, boardColor, withShadow, withLine, foreColor, shadowColor, lineColor, 0);
    // Overwritten before the pen moves, so RemoveLastLetter finds the same amount to take back.
    // SetText instead uses whatever value m_advanceAdjust holds.
    m_advanceAdjust = m_vertical == 1 ? kVerticalAdvance : kHorizontalAdvance;
    AdvancePen(*made);
    m_text += letter;
}

void Text::SetText(const std::string& text, const Setting::SettingFont& font) {
    SetText(text, FontSpecOf(font), font.ForeColor, font.WithShadow, font.WithLine, font.ForeColor,
            font.ShadowColor, font.LineColor);
}

void Text::SetText(const std::string& text, const std::string& fontSpec, uint32_t boardColor, int withShadow,
                   int withLine, uint32_t foreColor, uint32_t shadowColor, uint32_t lineColor) {
    // Replaces the stored text while the letters below are appended, so the two agree only on a
    // cleared text.
    m_text = text;
    std::vector<std::string> tokens;
    SplitTextTokens(WithoutLineEnds(text), tokens);
    for (const std::string& token : tokens) {
        if (token.empty()) continue;
        if (token == kLineBreakToken) {
            NewLine();
            continue;
        }
        // These letters are opaque, yet m_revealedCount does not move, so IsAllShown stays 0 until
        // Update has counted them.
        AdvancePen(*MakeLetter(token, fontSpec, boardColor, withShadow, withLine, foreColor, shadowColor,
                               lineColor, 255));
    }
}

void Text::Clear() {
    m_letters.clear();
    m_revealedCount = 0;
    m_lastRevealTime = 0;
    m_penX = 0;
    m_penY = 0;
    m_text.clear();
}

// The quarter is rounded up: size 24 needs 24 + 6 = 30, which a pitch of 30 still covers, while
// size 40 needs 40 + 10 = 50 and overrides it.
int Text::LineAdvance(int pitch, int tallestSize) {
    // A glyph fills its em from the line's top; a quarter of it more keeps the next line clear.
    return std::max(pitch, tallestSize + (tallestSize + 3) / 4);
}

void Text::NewLine() {
    // The pitch suits the text's own font; a line with larger letters (a font tag) moves the next
    // line further, so that the two never overlap.
    int tallest = 0;
    // Letters of the line being ended are those that share the pen's cross position. An empty line
    // finds none, so tallest stays 0 and the pitch alone applies.
    for (const auto& letter : m_letters)
        if (m_vertical == 1 ? letter->m_x == m_penX : letter->m_y == m_penY)
            tallest = std::max(tallest, letter->m_size);
    const int advance = LineAdvance(m_linePitch, tallest);
    if (m_vertical == 1) {
        // Columns run from right to left, so later columns have negative x; GetWidth covers them
        // through its left edge.
        m_penX -= advance;
        m_penY = 0;
    } else {
        m_penX = 0;
        m_penY += advance;
    }
}

void Text::RemoveLastLetter() {
    if (m_letters.empty()) return;
    const TextLetter& last = *m_letters.back();
    if (m_vertical == 1)
        m_penY -= LetterHeight(last) + m_advanceAdjust;
    else
        m_penX -= LetterWidth(last) + m_advanceAdjust;
    // Has to follow the pen correction, which still reads the letter that is destroyed here.
    m_letters.pop_back();
    // The last character's start is found walking from the beginning: a trail byte may have the value
    // of a lead byte, so the byte before the last says nothing by itself.
    m_text.erase(Platform::Cp932::PreviousChar(m_text, m_text.size()));
}

void Text::SetColor(uint32_t argb) {
    for (const auto& letter : m_letters)
        if (letter->m_pBoard != nullptr) letter->m_pBoard->SetCornerColors(argb, argb, argb, argb, 0);
}

void Text::SetLettersAlpha(int alpha) {
    for (const auto& letter : m_letters) SetBoardAlpha(*letter, alpha);
}

int Text::IsAllShown() const {
    if (m_revealedCount < static_cast<int>(m_letters.size())) return 0;
    for (const auto& letter : m_letters) {
        // A letter without a board vertex has no alpha to reach 255, so a single one keeps the
        // answer at 0.
        if (letter->m_pBoard == nullptr || letter->m_pBoard->m_pVertex == nullptr) return 0;
        if (BoardAlpha(*letter) != 255) return 0;
    }
    return 1;
}

void Text::SetLetterSound(const std::string& name) {
    if (!m_letterSound.empty() && m_letterSound == name) return;
    Audio::SoundManager* sounds = Audio::SoundManager::instance;
    if (!m_letterSound.empty() && sounds != nullptr) sounds->Unload(m_letterSound);
    // An empty name is stored too and switches the sound off, since Update plays only a non-empty
    // one.
    m_letterSound = name;
    if (!name.empty() && sounds != nullptr) sounds->Load(name, Audio::SoundKindVoice, false, false);
}

// Meant to run once per layout: letters from 0 to 100 move to -50 to 50, and a second call would
// move them another 50. The pen is not shifted, so letters added later would not line up.
void Text::CenterHorizontally() {
    const int shift = GetWidth() / 2;
    for (const auto& letter : m_letters) letter->m_x -= shift;
}

}  // namespace Objects
