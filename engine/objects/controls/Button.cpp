/*
 * Runs a picture button from mouse input to the Decided event. The mouse handlers pass through
 * TakesMouse, then switch m_state between Normal and Hover, and a release over the button calls
 * Decide. Decide either raises Decided at once or starts the zoom, in which case Update raises it
 * on the zoom's last frame. Draw shows whichever cell CurrentCell picks from the override, the
 * selection, the enabled flag and the state.
 */
#include "engine/objects/controls/Button.h"

#include "engine/core/debug/Log.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/drawing/Matrix.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/MouseDecorater.h"

namespace Controls {

// IsZoom compares bytes, so the text put into m_decideEffect must use the same encoding as this
// literal.
const char* const Button::kZoomEffect = "拡大";

namespace {

constexpr float kZoomScaleStep = 1.0f / 30.0f;

bool IsZoom(const std::string& effect) {
    return effect == Button::kZoomEffect;
}

}  // namespace

Button::~Button() {
    Objects::ReleaseBoard(m_pBoard);
    Objects::ReleaseBoard(m_pZoomBoard);
}

void Button::Initialize() {
    if (m_pBoard == nullptr && Drawing::TextureBoardManager::instance != nullptr)
        m_pBoard = Drawing::TextureBoardManager::instance->CreateBoardWithImage(
            m_normalCell.m_width, m_normalCell.m_height, Objects::TextureFolder() + "UI\\" + m_image);
    if (m_pBoard == nullptr) return;
    m_pBoard->SetSourceRect(m_normalCell.m_u, m_normalCell.m_v);
    // Control::HitTest works with these two fields, not with GetWidth and GetHeight. Without a
    // board they keep their earlier values, zero by default, and a rectangle of zero size is never
    // hit.
    m_width = m_pBoard->GetWidth();
    m_height = m_pBoard->GetHeight();
}

void Button::Finalize() {
    Objects::ReleaseBoard(m_pBoard);
    Objects::ReleaseBoard(m_pZoomBoard);
    m_region.reset();
}

void Button::SetRegion(const Input::Point* points, int count) {
    m_region = std::make_unique<PolygonRegion>(points, count);
}

// The first match wins, so a button that is both selected and disabled shows the decided cell. An
// override changes only U and V and keeps the normal cell's size.
Objects::Board Button::CurrentCell() const {
    if (m_cellOverrideU != -1) {
        Objects::Board cell = m_normalCell;
        cell.m_u = m_cellOverrideU;
        cell.m_v = m_cellOverrideV;
        return cell;
    }
    if (m_selected != 0) return m_decidedCell;
    if (m_enabled == 0) return m_disabledCell;
    switch (m_state) {
        case Hover:
            return m_hoverCell;
        case DecidedState:
        case EffectRunning:
            return m_decidedCell;
        case DisabledState:
            return m_disabledCell;
        default:
            return m_normalCell;
    }
}

void Button::Unselect() {
    // Only a selected button loses its state, so clearing a whole group leaves the hover of an
    // unselected button alone.
    if (m_selected != 0) m_state = Normal;
    m_selected = 0;
}

// Only m_enabled is checked here. The click lock, visibility and alpha are tested in the mouse
// handlers, so a direct call goes through regardless of them.
void Button::Decide() {
    if (m_enabled == 0) return;
    if (!m_decideEffect.empty()) {
        m_state = EffectRunning;
        RaiseEvent(DecideEffectStarted, this);
        if (IsZoom(m_decideEffect)) {
            // The copy is made on the first zoom and kept for later ones until Finalize or the
            // destructor releases it.
            if (m_pZoomBoard == nullptr && m_pBoard != nullptr &&
                Drawing::TextureBoardManager::instance != nullptr)
                m_pZoomBoard = Drawing::TextureBoardManager::instance->CloneBoard(m_pBoard);
            if (m_pZoomBoard != nullptr) {
                // A second click starts the zoom over, from the button's centre.
                m_pZoomBoard->m_x = static_cast<int>(m_width / 2 + m_x) - m_pZoomBoard->GetWidth() / 2;
                m_pZoomBoard->m_y = static_cast<int>(m_height / 2 + m_y) - m_pZoomBoard->GetHeight() / 2;
                m_pZoomBoard->SetSourceRect(m_decidedCell.m_u, m_decidedCell.m_v);
                if (m_pZoomBoard->m_pVertex != nullptr) m_pZoomBoard->m_pVertex->m_alpha = 255;
                m_pZoomBoard->m_scale = 1.0f;
            }
        } else {
            // Such a button stays in the effect state for good; the screens only set the zoom.
            Debug::Log("button %s: unknown decide effect (%s)", m_name.c_str(), m_decideEffect.c_str());
        }
    } else {
        m_state = DecidedState;
        // The sound members are read after the handlers return, so a handler must not destroy the
        // button during this event.
        RaiseEvent(Decided, this);
    }
    if (!m_decideSound.empty()) {
        if (Audio::SoundManager* sound = Audio::SoundManager::instance)
            if (sound->Load(m_decideSound, Audio::SoundKindSe, false, true)) sound->Play(m_decideSound, 0);
    }
}

void Button::Update() {
    if (m_pBoard == nullptr || m_visible != 1) return;
    if (m_state == EffectRunning) {
        if (!IsZoom(m_decideEffect)) return;
        Drawing::TextureBoard* zoom = m_pZoomBoard;
        // Starting from 0 means that a missing zoom board ends the effect in this frame, and
        // Decided is still raised.
        int alpha = 0;
        if (zoom != nullptr && zoom->m_pVertex != nullptr) {
            zoom->m_scale += kZoomScaleStep;
            zoom->SetCornerColors(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0);
            alpha = zoom->m_pVertex->m_alpha;
            // The threshold keeps the result from going below zero, which would wrap in the 8-bit
            // field. From 255 in steps of 17, alpha reaches 0 on the 15th frame, when the scale
            // has grown from 1.0 to 1.5.
            alpha = alpha <= 16 ? 0 : alpha - kZoomAlphaStep;
            zoom->m_pVertex->m_alpha = static_cast<uint8_t>(alpha);
        }
        if (alpha == 0) {
            // The state is reset before the event, so handlers see a button that is no longer in
            // the effect.
            m_state = Normal;
            RaiseEvent(Decided, this);
        }
        return;
    }
    // Repeated every frame because mouse moves set Hover or Normal on a selected button too.
    if (m_selected != 0) m_state = DecidedState;
    // Clamped before the narrowing cast, since 256 would otherwise wrap to 0 and make the button
    // vanish.
    if (m_pBoard->m_pVertex != nullptr)
        m_pBoard->m_pVertex->m_alpha = static_cast<uint8_t>(m_alpha < 0 ? 0 : m_alpha > 255 ? 255 : m_alpha);
}

void Button::Draw(const Drawing::Matrix* parent) {
    if (m_pBoard == nullptr || m_visible != 1) return;
    const Drawing::Matrix transform = GetObjectTransform(parent);
    // Keeps the hand after a click until a mouse event changes the state; a selected button does
    // not ask for it.
    if (m_state == DecidedState && m_selected == 0 && m_enabled != 0)
        Input::MouseDecorater::Ask(Input::MouseDecorater::Hand);
    const Objects::Board cell = CurrentCell();
    m_pBoard->SetSourceRect(cell.m_u, cell.m_v);
    m_pBoard->Draw(&transform);
    // Drawn without the parent matrix, at the place Decide worked out from the button's own
    // position.
    if (m_state == EffectRunning && IsZoom(m_decideEffect) && m_pZoomBoard != nullptr) m_pZoomBoard->Draw();
}

int Button::HitTest(const Input::Point& point) {
    if (m_alpha != 255) return 0;
    if (m_region) return m_region->Contains(point) ? 1 : 0;
    return Control::HitTest(point);
}

bool Button::TakesMouse(bool click) const {
    if (m_state == EffectRunning || m_state == DisabledState) return false;
    if (m_visible != 1 || m_enabled == 0 || m_alpha != 255) return false;
    return !click || m_clickLocked == 0;
}

void Button::OnLeftButtonDown(const Input::Point& point) {
    if (!TakesMouse(true)) return;
    if (HitTest(point) != 0) {
        m_state = Hover;
        Input::MouseDecorater::Ask(Input::MouseDecorater::Hand);
    } else {
        m_state = Normal;
        Input::MouseDecorater::Ask(Input::MouseDecorater::Arrow);
    }
}

// The release alone decides; where the press began is not recorded.
void Button::OnLeftButtonUp(const Input::Point& point) {
    if (!TakesMouse(true)) return;
    if (HitTest(point) != 0) {
        Decide();
        Input::MouseDecorater::Ask(Input::MouseDecorater::Hand);
    } else {
        m_state = Normal;
        Input::MouseDecorater::Ask(Input::MouseDecorater::Arrow);
    }
}

void Button::OnMouseMove(const Input::Point& point) {
    if (!TakesMouse(false)) return;
    if (HitTest(point) != 0) {
        // Both events are raised before m_state changes, so a handler still sees the previous
        // state. The comparison with Hover keeps further moves inside the button from raising
        // MouseEnter again.
        if (m_state != Hover) RaiseEvent(MouseEnter, this);
        m_state = Hover;
        if (m_clickLocked == 0) Input::MouseDecorater::Ask(Input::MouseDecorater::Hand);
    } else {
        if (m_state == Hover) RaiseEvent(MouseLeave, this);
        m_state = Normal;
        Input::MouseDecorater::Ask(Input::MouseDecorater::Arrow);
    }
}

// Leaving the second region sets the state to Normal, which makes the first region count again.
// Alpha is not tested here, so the mouse handlers rely on TakesMouse for that.
int RegionButton::HitTest(const Input::Point& point) {
    if (m_secondRegion && m_state != Normal) return m_secondRegion->Contains(point) ? 1 : 0;
    return m_firstRegion.Contains(point) ? 1 : 0;
}

}  // namespace Controls
