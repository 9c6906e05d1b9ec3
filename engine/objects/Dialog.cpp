/*
 * Puts a yes/no question on the screen and turns the player's choice into a result that the owner
 * reads from m_result. Open builds the veil, loads the layout and hooks OnButtonDecided to the
 * buttons it finds. OnButtonDecided maps the button's name to an answer, and Answer either sets
 * the result at once or parks it in m_pendingResult while a circle plays. Update moves a parked
 * answer into m_result, so it has to keep running while the dialog is up. Loading appends parts to
 * the layout, so Finalize belongs between two calls of Open.
 */
#include "engine/objects/Dialog.h"

#include "engine/core/debug/Log.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/utility/Delegate.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/Animation.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/controls/Accessory.h"
#include "engine/objects/controls/Button.h"

namespace Objects {
namespace {

const char* const kYes = "adv_yes";
const char* const kNo = "adv_no";
const char* const kYesCircle = "info_circle_yes";
const char* const kNoCircle = "info_circle_no";
constexpr uint32_t kVeilColor = 0xFF000000u;
constexpr uint8_t kVeilAlpha = 128;

}  // namespace

Dialog::~Dialog() {
    Finalize();
}

void Dialog::Open(const std::string& dialogName, const std::string& message) {
    m_dialogName = dialogName;
    const Drawing::DirectXGraphics* graphics = Drawing::DirectXGraphics::instance;
    // The veil is made once and kept: a later Open reuses it until Finalize gives it back. Without
    // graphics or a board manager the question appears without a veil.
    if (m_pDimBoard == nullptr && graphics != nullptr && Drawing::TextureBoardManager::instance != nullptr)
        m_pDimBoard = Drawing::TextureBoardManager::instance->CreateBoard(graphics->m_gameWidth,
                                                                          graphics->m_gameHeight, 0);
    if (m_pDimBoard != nullptr) {
        m_pDimBoard->SetCornerColors(kVeilColor, kVeilColor, kVeilColor, kVeilColor, 0);
        m_pDimBoard->m_pVertex->m_alpha = kVeilAlpha;
    }

    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    if (settings == nullptr) return;
    const Setting::DialogueSetting& setting = settings->Dialog;
    m_layout.Load(setting.Object);
    m_layout.m_visible = 1;
    // LayoutObject::Draw hands this alpha on to each visible part that has none of its own.
    m_layout.m_alpha = 255;

    const Setting::SettingFont& font = setting.Font;
    m_message.SetText(message, Utility::FormatNameNumber(font.Name, font.Size), font.ForeColor,
                      font.WithShadow, font.WithLine, font.ForeColor, font.ShadowColor, font.LineColor);
    m_message.m_x = static_cast<float>(setting.Position.X);
    m_message.m_y = static_cast<float>(setting.Position.Y);

    using Handler = Utility::Delegate<Dialog, Controls::Control>;
    for (const bool yes : {true, false}) {
        const char* name = yes ? kYes : kNo;
        auto* button = dynamic_cast<Controls::Button*>(m_layout.FindPart(name));
        if (button == nullptr) {
            // The question then cannot be answered that way.
            Debug::Log("dialog %s: the layout %s has no %s button", dialogName.c_str(),
                       setting.Object.c_str(), name);
            continue;
        }
        button->m_decideEffect = Controls::Button::kZoomEffect;
        button->AddHandler(Controls::Decided, new Handler(this, &Dialog::OnButtonDecided));
        // With the preference on, the pointer starts at the centre of the yes button: at x 400
        // with width 121, integer division gives 400 + 60 = 460.
        const Variable::Preference* preference = Variable::Preference::instance;
        if (yes && preference != nullptr && preference->cursorautomode != 0 &&
            Input::InputManager::instance != nullptr)
            Input::InputManager::instance->SetCursorPosition(
                {static_cast<int>(button->m_x) + button->m_width / 2,
                 static_cast<int>(button->m_y) + button->m_height / 2});
    }
}

void Dialog::Finalize() {
    m_result = Unanswered;
    // Cleared before the layout goes, because it points at a part that m_layout.Finalize deletes.
    m_pWaitAccessory = nullptr;
    m_waiting = 0;
    m_layout.Finalize();
    ReleaseBoard(m_pDimBoard);
}

void Dialog::Update() {
    m_layout.Update();
    m_message.Update();
    // Checked after m_layout.Update, so the circle has already had this frame's update when it is
    // asked whether it still runs.
    if (m_waiting == 1 && (m_pWaitAccessory == nullptr || !m_pWaitAccessory->IsAnimating())) {
        m_result = m_pendingResult;
        m_waiting = 0;
        m_pendingResult = Unanswered;
    }
}

void Dialog::Draw() {
    // Back to front: the veil covers the game, the parts lie on the veil and the question lies on
    // the parts.
    if (m_pDimBoard != nullptr) m_pDimBoard->Draw();
    m_layout.Draw();
    m_message.Draw();
}

void Dialog::OnLeftButtonDown(const Input::Point& point) {
    // From a copy: a part's handler may change the layout.
    const std::vector<Object*> parts = m_layout.m_children;
    for (Object* part : parts)
        if (auto* listener = dynamic_cast<Input::IMouseListener*>(part)) listener->OnLeftButtonDown(point);
}

void Dialog::OnLeftButtonUp(const Input::Point& point) {
    m_layout.OnLeftButtonUp(point);
}

void Dialog::OnMouseMove(const Input::Point& point) {
    // This also drops the keyboard focus inside the layout.
    m_layout.OnMouseMove(point);
}

// Compares m_name, which for a button record such as "file#adv_yes" is the part after the "#". A
// sender with another name leaves the question open.
void Dialog::OnButtonDecided(Controls::Control* sender) {
    if (sender == nullptr) return;
    if (sender->m_name == kYes)
        Answer(kYesCircle, AnsweredYes);
    else if (sender->m_name == kNo)
        Answer(kNoCircle, AnsweredNo);
}

void Dialog::Answer(const char* circleName, int result) {
    auto* circle = dynamic_cast<Controls::Accessory*>(m_layout.FindPart(circleName));
    // Without a circle there is nothing to wait for, so the answer counts at once.
    if (circle == nullptr) {
        m_result = result;
        return;
    }
    // Rewound so that a circle played before starts from its first frame again, and set to Once
    // because Update waits for it to stop.
    if (auto* animation = dynamic_cast<Animation*>(circle->GetPart(0))) {
        animation->m_frameCounter = 0;
        animation->m_frameIndex = 0;
        animation->m_visible = 1;
        animation->m_mode = Animation::Once;
        animation->m_dirty = 1;
    }
    // A second decision during the wait overwrites the first, and the later answer becomes the
    // result.
    m_pendingResult = result;
    m_pWaitAccessory = circle;
    m_waiting = 1;
}

}  // namespace Objects
