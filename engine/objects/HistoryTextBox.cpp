/*
 * Adapts the text box to the backlog: Setup starts it in the shown state with fading as its
 * transition, ShowNow and HideNow switch fade, visibility and buttons together, and SetText
 * replaces the page.
 */
#include "engine/objects/HistoryTextBox.h"

#include "engine/core/debug/Log.h"
#include "engine/core/setting/SettingManager.h"

namespace Objects {

HistoryTextBox::~HistoryTextBox() = default;

void HistoryTextBox::Setup(const std::string& layoutName, const std::string& pageEndLayoutName) {
    // Runs first so that the transition values set below are the ones that remain.
    TextBox::Setup(layoutName, pageEndLayoutName);
    m_transitionState = kShown;
    m_transitionFrame = 0;
    if (!ApplySettingEntry("history") && Setting::SettingManager::instance != nullptr &&
        Setting::SettingManager::instance->System.DebugWindow != 0)
        Debug::Log("history textbox initialize error(%s)", layoutName.c_str());
    // Its state changes set no slide curve, so a sliding backlog box would end out of sight: it fades.
    m_transitionKind = kFade;
}

void HistoryTextBox::SetTransitionState(int state) {
    // Visible whatever the state, since a box on its way out has to be drawn too; HideNow clears
    // the flag.
    m_transitionState = state;
    m_visible = 1;
}

void HistoryTextBox::ShowNow() {
    ShowFadeNow();
    m_visible = 1;
    SetButtonsEnabled(1);
}

void HistoryTextBox::HideNow() {
    HideFadeNow();
    m_visible = 0;
    SetButtonsEnabled(0);
}

void HistoryTextBox::SetText(const std::string& text) {
    m_messageText.Clear();
    m_messageText.SetText(text, m_historyFontSpec, m_foreColor, m_textWithShadow, m_textWithLine, m_foreColor,
                          m_shadowColor, m_lineColor);
}

}  // namespace Objects
