/*
 * Joins one choice's layout and caption into a single control. Initialize loads the layout, puts
 * the caption on its anchor and sets the text; MoveBy then shifts both to their place in the menu.
 * Draw hands the box's own offset and alpha to the two of them, and mouse events go on to the
 * layout only while the box is enabled.
 */
#include "engine/objects/SelectBoxParts.h"

#include <cstdio>

#include "engine/core/setting/SettingManager.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/objects/controls/Button.h"

namespace Objects {
namespace {

// The hit regions of the first two boxes' buttons, in game pixels; later boxes keep the rectangle.
constexpr Input::Point kBoxRegions[2][9] = {
    {{217, 191},
     {373, 175},
     {672, 176},
     {783, 131},
     {785, 209},
     {723, 235},
     {644, 241},
     {365, 224},
     {215, 236}},
    {{254, 264},
     {410, 248},
     {709, 249},
     {820, 204},
     {822, 282},
     {760, 308},
     {681, 314},
     {402, 297},
     {252, 309}},
};

}  // namespace

SelectBoxParts::SelectBoxParts(int index) : m_index(index) {}

SelectBoxParts::~SelectBoxParts() {
    m_caption.Clear();
}

void SelectBoxParts::Initialize() {
    if (m_index == -1) {
        m_layout.Load("ADV_select_Box");
    } else {
        char name[32];
        // File names count from one: index 0 loads "ADV_select_Box01".
        std::snprintf(name, sizeof name, "ADV_select_Box%02d", m_index + 1);
        m_layout.Load(name);
        auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart("adv_select"));
        // The index check also keeps the lookup inside the two-row region table.
        if (button != nullptr && m_index >= 0 && m_index < 2) button->SetRegion(kBoxRegions[m_index], 9);
    }
    m_layout.m_alpha = 0;
    m_layout.m_visible = 1;
    if (Object* anchor = m_layout.FindPart("adv_select_textbox")) {
        m_caption.m_x = anchor->m_x;
        m_caption.m_y = anchor->m_y;
    }
    m_caption.Clear();
    // Without text or settings the box still has its layout, but the caption stays blank.
    if (m_text.empty() || Setting::SettingManager::instance == nullptr) return;
    m_text = Utility::Trim(m_text);
    const Setting::SettingManager& settings = *Setting::SettingManager::instance;
    // The choice texts take the menu font's face and size, and the backlog words' colours.
    const Setting::SettingFont& colours = settings.History.WordFont;
    m_caption.SetText(m_text, Utility::FormatNameNumber(settings.Select.Font.Name, settings.Select.Font.Size),
                      colours.ForeColor, colours.WithShadow, colours.WithLine, colours.ForeColor,
                      colours.ShadowColor, colours.LineColor);
    m_caption.SetLettersAlpha(0);
}

// The caption is left as it is; the destructor and Initialize are what clear it.
void SelectBoxParts::Finalize() {
    m_layout.Finalize();
}

void SelectBoxParts::Update() {
    if (m_visible != 1) return;
    m_layout.Update();
    m_caption.Update();
}

void SelectBoxParts::Draw() {
    if (m_visible != 1) return;
    // Pushed down on every draw, so an offset or alpha set directly on the layout or caption is
    // overwritten here.
    m_layout.m_offsetX = m_offsetX;
    m_layout.m_offsetY = m_offsetY;
    m_layout.m_alpha = m_alpha;
    m_layout.Draw();
    m_caption.m_offsetX = m_offsetX;
    m_caption.m_offsetY = m_offsetY;
    m_caption.SetLettersAlpha(m_alpha);
    m_caption.Draw();
}

void SelectBoxParts::OnLeftButtonDown(const Input::Point& point) {
    if (m_enabled != 0) m_layout.OnLeftButtonDown(point);
}

void SelectBoxParts::OnLeftButtonUp(const Input::Point& point) {
    if (m_enabled != 0) m_layout.OnLeftButtonUp(point);
}

void SelectBoxParts::OnMouseMove(const Input::Point& point) {
    if (m_enabled != 0) m_layout.OnMouseMove(point);
}

// The shift is added to current coordinates, so two calls move the box twice. It has to follow
// Initialize, which loads the parts and resets the caption to its anchor.
void SelectBoxParts::MoveBy(int dx, int dy) {
    for (Object* child : m_layout.m_children) {
        child->m_x += static_cast<float>(dx);
        child->m_y += static_cast<float>(dy);
    }
    m_caption.m_x += static_cast<float>(dx);
    m_caption.m_y += static_cast<float>(dy);
}

Controls::Button* SelectBoxParts::GetButton() const {
    // A partial match still finds the button after the menu has renamed it, for example to
    // "adv_select2".
    return dynamic_cast<Controls::Button*>(m_layout.FindPartByPartialName("adv_select"));
}

}  // namespace Objects
