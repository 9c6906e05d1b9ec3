#pragma once

#include <cstdint>
#include <string>

#include "engine/objects/TextBox.h"

namespace Objects {

// The backlog's box: a text box without a conductor that shows one backlog page on demand, in the
// font of the "history" entry, and only fades.
class HistoryTextBox : public TextBox {
public:
    HistoryTextBox() = default;
    ~HistoryTextBox() override;

    void Setup(const std::string& layoutName, const std::string& pageEndLayoutName) override;
    // Stores the state and shows the box; Update runs that state's step (1 fades in by 16 a frame).
    void SetTransitionState(int state) override;
    void ShowNow() override;
    void HideNow() override;

    // The page: its "<br>" tags become line breaks.
    void SetText(const std::string& text);

    std::string m_historyFontSpec;
    uint32_t m_foreColor = 0;
    uint32_t m_shadowColor = 0;
    uint32_t m_lineColor = 0;
};

}  // namespace Objects
