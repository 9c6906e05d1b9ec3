/*
 * Lays out message text with small readings, the rubies, placed beside their base letters.
 * BeginRuby opens a ruby, its base letters gather in m_baseLetters, and EndRuby adds them to the
 * text and positions the reading, which is a Text of its own. Update, Draw and ShowAll therefore
 * handle the main text and the readings separately. SetText drives the same steps from inline
 * tags.
 */
#include "engine/objects/DecorativeText.h"

#include <map>

#include "engine/core/utility/StringUtility.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/TextTokens.h"

namespace Objects {
namespace {

constexpr const char* kDefaultFaceSpec = "メイリオ22";
constexpr int kRubySize = 12;
// A reading sits this far above its base (or beside it, in a column).
constexpr int kRubyGap = 10;

}  // namespace

DecorativeText::DecorativeText() = default;

DecorativeText::~DecorativeText() = default;

void DecorativeText::Initialize() {
    m_rubyOpen = 0;
    m_faceSpec = kDefaultFaceSpec;
    SetColor(0x00FFFFFFu);
    m_shadowColor = 0;
    m_lineColor = 0;
}

void DecorativeText::Finalize() {
    Clear();
    m_colorStack.clear();
    Text::Finalize();
}

void DecorativeText::Clear() {
    Text::Clear();
    m_rubies.clear();
}

void DecorativeText::Update() {
    Text::Update();
    // A reading waits until the reveal has reached the index of its first base letter, and until
    // EndRuby has placed it.
    for (const auto& ruby : m_rubies)
        if (ruby->m_placed != 0 && ruby->m_startIndex <= m_revealedCount) ruby->m_readingText.Update();
}

void DecorativeText::Draw(const Drawing::Matrix* parent) {
    Text::Draw(parent);
    for (const auto& ruby : m_rubies) ruby->m_readingText.Draw(parent);
}

uint32_t DecorativeText::CurrentColor() const {
    return m_colorStack.empty() ? 0xFFFFFFFFu : m_colorStack.back();
}

void DecorativeText::ShowAll() {
    if (IsAllShown() != 0) return;
    for (const auto& ruby : m_rubies)
        if (ruby->m_placed != 0) ruby->m_readingText.SetLettersAlpha(255);
    SetLettersAlpha(255);
    // The count has to match the opaque letters, because Update compares it with the start index
    // of each ruby.
    m_revealedCount = static_cast<int>(m_letters.size());
}

void DecorativeText::AddRuby(Ruby* ruby) {
    ruby->m_readingText.m_vertical = m_vertical;
    // The list deletes the ruby later, so it must come from new and the caller must not delete it.
    m_rubies.emplace_back(ruby);
}

Ruby* DecorativeText::GetLastRuby() const {
    return m_rubies.empty() ? nullptr : m_rubies.back().get();
}

void DecorativeText::BeginRuby(const std::string& reading) {
    auto ruby = std::make_unique<Ruby>();
    ruby->SetReading(reading);
    m_rubyOpen = 1;
    // The base letters join m_letters in EndRuby, so the present count is the index the first of
    // them will get.
    ruby->m_startIndex = static_cast<int>(m_letters.size());
    m_rubies.push_back(std::move(ruby));
}

void DecorativeText::EndRuby() {
    if (m_rubyOpen == 0) return;
    m_rubyOpen = 0;
    Ruby* ruby = GetLastRuby();
    if (ruby == nullptr) return;
    // The pen is noted before the base letters move it; the difference afterwards is the width
    // they take.
    const int startX = m_penX;
    const int startY = m_penY;
    const uint32_t color = CurrentColor();
    for (const std::string& letter : ruby->m_baseLetters)
        AddLetter(letter, m_faceSpec, color, m_withShadow, m_withLine, color, m_shadowColor, m_lineColor);
    ruby->m_baseLetters.clear();
    const int baseWidth = m_penX - startX;
    Text& reading = ruby->m_readingText;
    const std::string readingSpec = Utility::FormatNameNumber(ruby->m_face, kRubySize);
    for (const std::string& letter : ruby->m_readingLetters)
        reading.AddLetter(letter, readingSpec, color, m_withShadow, m_withLine, color, m_shadowColor,
                          m_lineColor);
    int x = 0;
    int y = 0;
    if (m_vertical == 1) {
        x = startX + kRubyGap;
        y = startY + (baseWidth - reading.m_penY) / 2;
    } else {
        // Centres the reading: a base 44 wide with a reading 24 wide starts it 10 to the right. A
        // reading wider than its base starts to the left, so 20 and 36 give -8.
        x = startX + (baseWidth - reading.m_penX) / 2;
        y = startY - kRubyGap;
    }
    // The reading is drawn with the text's parent, not with the text as parent, so the text's own
    // position has to be added here.
    reading.m_x = static_cast<float>(x + static_cast<int>(m_x));
    reading.m_y = static_cast<float>(y + static_cast<int>(m_y));
    // From now on Update and ShowAll include this reading.
    ruby->m_placed = 1;
}

void DecorativeText::SetText(const std::string& text, const std::string& fontSpec, uint32_t boardColor,
                             int withShadow, int withLine, uint32_t foreColor, uint32_t shadowColor,
                             uint32_t lineColor) {
    m_text = text;
    std::vector<std::string> tokens;
    SplitTextTokens(WithoutLineEnds(text), tokens);
    for (const std::string& token : tokens) {
        if (token.empty()) continue;
        if (token == "br") {
            // A line break acts on the pen straight away, even between ruby tags, while base
            // letters wait for the closing tag.
            NewLine();
        } else if (token.rfind("ruby", 0) == 0) {
            std::map<std::string, std::string> attributes;
            // Skips the four characters of "ruby", leaving the attributes. The closing tag starts
            // with a slash and so does not match this prefix.
            ParseTagAttributes(attributes, token.substr(4));
            const auto value = attributes.find("value");
            // A tag without a value opens no ruby. If none was open, its base goes in as ordinary
            // letters and the closing tag does nothing.
            if (value != attributes.end()) BeginRuby(value->second);
        } else if (token == "/ruby") {
            EndRuby();
        } else if (m_rubyOpen != 0 && GetLastRuby() != nullptr) {
            GetLastRuby()->m_baseLetters.push_back(token);
        } else {
            AdvancePen(*MakeLetter(token, fontSpec, boardColor, withShadow, withLine, foreColor, shadowColor,
                                   lineColor, 255));
        }
    }
}

}  // namespace Objects
