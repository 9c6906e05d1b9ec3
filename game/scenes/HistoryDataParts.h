#pragma once

#include <string>

#include "engine/objects/LayoutObject.h"
#include "engine/objects/Text.h"
#include "engine/objects/controls/Control.h"

namespace Scenes {

// One row of the backlog screen: the speaker's plate and name, the page's text, and the buttons that
// replay its voice, return to it or open its monologue, from the layout "History_Box".
class HistoryDataParts : public Controls::Control {
public:
    struct Plate {
        int u = 0;
        int v = 0;
    };

    HistoryDataParts() = default;
    ~HistoryDataParts() override;

    int GetWidth() override { return 0; }
    int GetHeight() override { return 0; }
    void Initialize() override;
    void Finalize() override;
    void Update() override;
    using Controls::Control::Draw;
    void Draw() override;

    void OnLeftButtonDown(const Input::Point& point) override { m_layout.OnLeftButtonDown(point); }
    void OnLeftButtonUp(const Input::Point& point) override { m_layout.OnLeftButtonUp(point); }
    void OnMouseMove(const Input::Point& point) override { m_layout.OnMouseMove(point); }
    void OnRightButtonDown(const Input::Point&) override {}
    void OnRightButtonUp(const Input::Point&) override {}
    void OnWheel(int) override {}
    void OnKeyDown(int) override {}
    void OnKeyUp(int) override {}

    // Shows the row's record as its speaker name says (monologue, return point, or a spoken page).
    void Refresh();
    // Moves every part of the row and both texts; the row itself stays at (0, 0).
    void Offset(int dx, int dy);
    // The name as shown: the part before a "%" that is not the first character, the heroine's name for
    // her key, else the whole (trimmed) name.
    static std::string ShownName(const std::string& speakerName);

    std::string m_voice;
    Objects::LayoutObject m_layout;
    int m_recordIndex = 0;
    std::string m_speakerName;
    std::string m_text;
    Objects::Text m_nameText;
    Objects::Text m_messageText;
    Plate m_namePlate;
    Plate m_defaultPlate;

private:
    void SetPartVisible(const std::string& name, int visible);
    Objects::Object* FindButton(const char* partialName) const;
};

}  // namespace Scenes
