/*
 * Shows the explanation of a glossary word in a small window that opens and closes through a
 * four-state cycle. Showing and closing only request a change and play its sound; the next update
 * completes it, so an update has to run between the request and its full effect. Drawing follows
 * the state: nothing when closed, the layout alone during a change, layout and texts when open.
 */
#include "engine/objects/TipsBox.h"

#include "engine/core/debug/Log.h"
#include "engine/core/gamedata/TipsManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/SoundEffect.h"

namespace Objects {
namespace {

constexpr int kExplanationPitch = 15;

// Points into the setting manager, which keeps ownership; null without a manager, so callers check
// it.
const Setting::TipsSetting* TipsSettings() {
    return Setting::SettingManager::instance != nullptr ? &Setting::SettingManager::instance->Tips : nullptr;
}

void SetFromFont(Text& text, const std::string& value, const Setting::SettingFont& font) {
    text.SetText(value, Utility::FormatNameNumber(font.Name, font.Size), font.ForeColor, font.WithShadow,
                 font.WithLine, font.ForeColor, font.ShadowColor, font.LineColor);
}

}  // namespace

TipsBox::~TipsBox() {
    m_title.Clear();
    m_explanation.Clear();
    m_layout.Finalize();
}

void TipsBox::Initialize() {
    m_state = kClosed;
    const Setting::TipsSetting* tips = TipsSettings();
    if (tips == nullptr) return;
    m_layout.Load(tips->Object);
    m_title.m_x = static_cast<float>(tips->WordPoint.X);
    m_title.m_y = static_cast<float>(tips->WordPoint.Y);
    m_explanation.m_x = static_cast<float>(tips->ExplainPoint.X);
    m_explanation.m_y = static_cast<float>(tips->ExplainPoint.Y);
    m_explanation.m_linePitch = kExplanationPitch;
}

void TipsBox::Finalize() {
    m_title.Clear();
    m_explanation.Clear();
    m_layout.Finalize();
}

void TipsBox::Show(const std::string& tipName) {
    GameData::TipsManager* catalogue = GameData::TipsManager::instance;
    const GameData::TipsManager::Tip* tip = catalogue != nullptr ? catalogue->Find(tipName) : nullptr;
    // Also covers an absent catalogue, which is why it is used unchecked further down. The box
    // keeps its state.
    if (tip == nullptr) {
        if (Setting::SettingManager::instance != nullptr &&
            Setting::SettingManager::instance->System.DebugWindow != 0)
            Debug::Log("不明なTIPSです。(%s)", tipName.c_str());
        return;
    }
    const Setting::TipsSetting* tips = TipsSettings();
    // Texts are filled only from the closed state; otherwise the earlier ones stay, while state,
    // unlocking and sound still follow.
    if (m_state == kClosed && tips != nullptr) {
        m_title.Clear();
        m_explanation.Clear();
        SetFromFont(m_title, tip->word, tips->WordFont);
        SetFromFont(m_explanation, tip->explain, tips->ExplainFont);
    }
    m_state = kOpening;
    catalogue->Unlock(tipName);
    if (tips != nullptr) PlaySoundEffect(tips->OpenSEFile, true);
}

void TipsBox::Close() {
    m_state = kClosing;
    // Whoever reads these fields next finds no accepted input and no wheel movement.
    if (Input::InputManager::instance != nullptr) {
        Input::InputManager::instance->m_bAcceptInput = 0;
        Input::InputManager::instance->m_wheelDelta = 0;
    }
    if (const Setting::TipsSetting* tips = TipsSettings()) PlaySoundEffect(tips->CloseSEFile, true);
}

void TipsBox::Update() {
    // One change per call, with the alpha jumping straight between 0 and 255.
    if (m_state == kOpening) {
        m_alpha = 255;
        m_state = kOpen;
    } else if (m_state == kClosing) {
        m_alpha = 0;
        m_title.Clear();
        m_explanation.Clear();
        m_state = kClosed;
    }
}

void TipsBox::Draw() {
    if (m_state == kClosed) return;
    m_layout.m_alpha = m_alpha;
    m_layout.Draw();
    // While opening, the layout above still uses the alpha from before the update, such as the 0
    // left by an earlier close.
    if (m_state != kOpen) return;
    m_title.SetLettersAlpha(m_alpha);
    m_explanation.SetLettersAlpha(m_alpha);
    m_title.Draw();
    m_explanation.Draw();
}

}  // namespace Objects
