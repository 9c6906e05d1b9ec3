/*
 * Lays out one backlog row and switches its parts to suit the record it holds. Initialize loads
 * the layout and places the two texts, Offset moves the row to its place, and Refresh shows
 * whatever the owner has put into the public fields. Rows are reused for other records while
 * scrolling, so Refresh has to set each part's visibility both ways and must be called after every
 * change of the fields.
 */
#include "game/scenes/HistoryDataParts.h"

#include "engine/core/setting/SettingManager.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/core/variable/PlayData.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/controls/Button.h"
#include "engine/scenes/ScreenNames.h"

namespace Scenes {
namespace {

constexpr const char* kLayoutName = "History_Box";
constexpr const char* kMonologueSpeaker = "__monologue__";

// Null without a settings manager; Refresh then leaves both texts hidden.
const Setting::HistorySetting* Settings() {
    return Setting::SettingManager::instance != nullptr ? &Setting::SettingManager::instance->History
                                                        : nullptr;
}

}  // namespace

HistoryDataParts::~HistoryDataParts() {
    Finalize();
}

// Sets the texts to the absolute positions of their layout parts, so it has to run before Offset.
// The final Refresh works on the fields as they are then.
void HistoryDataParts::Initialize() {
    m_layout.Load(kLayoutName);
    m_layout.m_alpha = 255;
    m_layout.m_visible = 1;
    if (const Objects::Object* name = m_layout.FindPart("textbox_name1")) {
        m_nameText.m_x = name->m_x;
        m_nameText.m_y = name->m_y;
    }
    if (const Objects::Object* text = m_layout.FindPart("textbox1")) {
        m_messageText.m_x = text->m_x;
        m_messageText.m_y = text->m_y;
    }
    if (const Setting::HistorySetting* settings = Settings())
        m_messageText.m_linePitch = settings->WordLineHeight;
    Refresh();
}

void HistoryDataParts::Finalize() {
    m_layout.Finalize();
    m_nameText.Finalize();
    m_messageText.Finalize();
}

void HistoryDataParts::Update() {
    if (m_visible == 0) return;
    m_layout.Update();
    m_nameText.Update();
    m_messageText.Update();
}

void HistoryDataParts::Draw() {
    if (m_visible == 0) return;
    m_layout.Draw();
    m_nameText.Draw();
    m_messageText.Draw();
}

// The texts are not children of the layout and have to be moved separately. The shift is relative:
// calling this twice with (0, 50) moves the row by 100.
void HistoryDataParts::Offset(int dx, int dy) {
    for (Objects::Object* child : m_layout.m_children) {
        child->m_x += static_cast<float>(dx);
        child->m_y += static_cast<float>(dy);
    }
    for (Objects::Text* text : {&m_nameText, &m_messageText}) {
        text->m_x += static_cast<float>(dx);
        text->m_y += static_cast<float>(dy);
    }
}

void HistoryDataParts::SetPartVisible(const std::string& name, int visible) {
    if (Objects::Object* part = m_layout.FindPart(name)) part->m_visible = visible;
}

// Searches by part of the name because HistoryScene appends the row number to it, as in
// "history_voice02". Gives null if the part found is not a button.
Objects::Object* HistoryDataParts::FindButton(const char* partialName) const {
    return dynamic_cast<Controls::Button*>(m_layout.FindPartByPartialName(partialName));
}

// The heroine's key is compared before the cut at "%". "abc%2" is shown as "abc", while "%abc"
// stays whole because its "%" comes first.
std::string HistoryDataParts::ShownName(const std::string& speakerName) {
    const std::string name = Utility::Trim(speakerName);
    if (name == ScreenNames::kHeroineSpeaker)
        return Variable::PlayData::instance != nullptr ? Variable::PlayData::instance->givenName : "";
    // '%' is never a trail byte.
    const size_t percent = name.find('%');
    return percent != std::string::npos && percent > 0 ? name.substr(0, percent) : name;
}

void HistoryDataParts::Refresh() {
    Objects::Object* voice = FindButton("history_voice");
    Objects::Object* back = FindButton("history_return");
    Objects::Object* monologue = FindButton("history_monologue");
    for (Objects::Object* button : {voice, back, monologue})
        if (auto* b = dynamic_cast<Controls::Button*>(button))
            b->m_decideEffect = Controls::Button::kZoomEffect;
    const auto show = [](Objects::Object* part, int visible) {
        if (part != nullptr) part->m_visible = visible;
    };
    // These two records have no spoken page: name, plate and text are hidden, and either the
    // monologue button or the return mark is shown. Only the drawn text is cleared; m_text keeps
    // the monologue for HistoryScene to open.
    if (m_speakerName == kMonologueSpeaker || m_speakerName == ScreenNames::kSceneBackRecord) {
        const bool monologuePage = m_speakerName == kMonologueSpeaker;
        m_nameText.Clear();
        m_messageText.Clear();
        m_nameText.m_visible = 0;
        m_messageText.m_visible = 0;
        for (const char* part : {"name_box", "history_chara", "history_text1"}) SetPartVisible(part, 0);
        SetPartVisible("history_rts1", monologuePage ? 0 : 1);
        show(voice, 0);
        show(back, 0);
        show(monologue, monologuePage ? 1 : 0);
        return;
    }
    // From here on a spoken page: undoes what the branch above may have hidden or shown for the
    // row's previous record.
    show(monologue, 0);
    SetPartVisible("history_rts1", 0);
    show(voice, m_voice.empty() ? 0 : 1);
    show(back, 1);
    if (auto* plate = dynamic_cast<Objects::BoardObject*>(m_layout.FindPart("history_chara"))) {
        plate->m_visible = 1;
        // A -1 in either coordinate means that no plate was found. With m_namePlate (-1, -1) and
        // m_defaultPlate (2, 1), cell (2, 1) is drawn.
        const Plate cell = m_namePlate.u == -1 || m_namePlate.v == -1 ? m_defaultPlate : m_namePlate;
        if (plate->m_pBoard != nullptr) plate->m_pBoard->SetSourceRect(cell.u, cell.v);
    }
    const Setting::HistorySetting* settings = Settings();
    m_nameText.Clear();
    m_nameText.m_visible = 0;
    SetPartVisible("name_box", 1);
    m_speakerName = Utility::Trim(m_speakerName);
    // A page without a speaker keeps its name box but shows no name in it.
    if (!m_speakerName.empty() && settings != nullptr) {
        m_nameText.SetText(ShownName(m_speakerName), settings->NameFont);
        m_nameText.SetLettersAlpha(255);
        m_nameText.m_visible = 1;
    }
    m_messageText.Clear();
    m_messageText.m_visible = 0;
    if (!m_text.empty() && settings != nullptr) {
        m_text = Utility::Trim(m_text);
        m_messageText.SetText(m_text, settings->WordFont);
        m_messageText.SetLettersAlpha(255);
        m_messageText.m_visible = 1;
    }
    SetPartVisible("history_text1", 1);
}

}  // namespace Scenes
