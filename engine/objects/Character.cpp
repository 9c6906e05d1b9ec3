/*
 * Composes a character from the cells of one sheet and draws the result as a single board.
 * Initialize loads the sheet and creates the composite, so it has to run before anything can be
 * shown. Update advances either the blink and the animations or the fade, and then the glide.
 * Face, cheek and voice changes just set dirty flags; Draw collects them, recomposes when one was
 * set, and draws the composite followed by the front animations that reach outside it.
 */
#include "engine/objects/Character.h"

#include <algorithm>

#include "engine/core/debug/Log.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/drawing/Matrix.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/PixelSurface.h"
#include "engine/platform/Cp932.h"
#include "engine/platform/GpuTexture.h"

namespace Objects {
namespace {

constexpr int32_t kOpaque = 255;

// The mouth cells: closed, half open, open.
constexpr int32_t kMouthClosed = 0;
constexpr int32_t kMouthHalf = 1;
constexpr int32_t kMouthOpen = 2;

}  // namespace

Character::~Character() {
    // The listener is known by this object's address, so it has to be removed before the memory
    // goes.
    if (Audio::SoundManager::instance != nullptr) Audio::SoundManager::instance->RemoveGainListener(this);
    ReleaseBoard(m_pSourceBoard);
    ReleaseBoard(m_pComposite);
}

void Character::Initialize() {
    const std::string path = TextureFolder() + "Character\\" + m_imageName;
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    // A second Initialize must not leave the first boards behind.
    ReleaseBoard(m_pSourceBoard);
    ReleaseBoard(m_pComposite);
    if (boards != nullptr) m_pSourceBoard = boards->CreateBoardFromImage(path);
    m_faceParts.Initialize();
    m_eyes.Initialize();
    m_cheeks.Initialize();
    m_mouth.Initialize();
    // Everything starts hidden; the loop further down then shows the first animation of each list,
    // stopped at frame 0.
    for (auto& animation : m_backAnimations) {
        animation->Initialize();
        animation->m_visible = 0;
    }
    for (auto& animation : m_frontAnimations) {
        // The composite starts at the body's corner and has no room for pixels at negative
        // positions. Such an animation gets the sheet as its image before its Initialize, so that
        // Draw can draw it separately.
        if (ReachesOutside(*animation)) animation->m_imageName = path;
        animation->Initialize();
        animation->m_visible = 0;
    }
    for (auto* list : {&m_backAnimations, &m_frontAnimations}) {
        if (list->empty()) continue;
        Animation& first = *list->front();
        first.m_mode = Animation::Stopped;
        first.m_frameIndex = 0;
        first.m_visible = 1;
    }
    // A negative count means no glide; Update moves the character from 0 upwards.
    m_moveFrames = -1;
    m_targetX = 0;
    m_targetY = 0;
    if (boards != nullptr) m_pComposite = boards->CreateBoard(m_body.m_width, m_body.m_height, 1);
}

void Character::StepFade() {
    if (m_state == Normal) return;
    int32_t step = m_fadeStep;
    // FadeOut without a fade arrives here with alpha 0 and step 0. That counts as ended, so it is
    // not logged.
    const bool ended = m_state == FadingIn ? m_alpha >= kOpaque : m_alpha <= 0;
    if (step <= 0 && !ended) {
        // Such a fade would never end (and a fading-out character could never fade again).
        Debug::Log("character %s: fade step %d, the fade ends at once", m_name.c_str(), step);
    }
    // A step of 255 covers the whole alpha range in one update.
    if (step <= 0) step = kOpaque;
    switch (m_state) {
        case FadingIn:
            // Clamped at opaque: alpha 250 with step 16 gives 255, not 266. Reaching it returns
            // the state to Normal and starts the blinking.
            m_alpha = std::min(kOpaque, m_alpha + step);
            if (m_alpha >= kOpaque) {
                m_state = Normal;
                m_eyes.Restart(1);
            }
            break;
        case FadingOut:
            m_alpha = std::max(0, m_alpha - step);
            // Fully transparent: the character queues its own deletion. The state is Normal again,
            // so a further StepFade returns at once and does not queue it twice.
            if (m_alpha <= 0) {
                m_state = Normal;
                QueueSelfDelete();
            }
            break;
        // Stays at alpha 0 in this state without being deleted, until the state is set from
        // outside.
        case FadingOutKept:
            m_alpha = std::max(0, m_alpha - step);
            break;
        default:
            break;
    }
}

void Character::Update() {
    // Blinking and animations stand still during a fade, while the glide below goes on in every
    // state.
    if (m_state == Normal) {
        m_eyes.Update();
        for (auto& animation : m_backAnimations) animation->Update();
        for (auto& animation : m_frontAnimations) animation->Update();
    } else {
        StepFade();
    }
    if (m_moveFrames >= 0) {
        // The calculators are asked for the value at the frames left, and that is taken off the
        // target. A count of 3 moves the character on four updates, with 3, 2, 1 and 0 left,
        // before it becomes -1.
        m_x = static_cast<float>(m_targetX) - m_calcX.GetValue(m_moveFrames);
        m_y = static_cast<float>(m_targetY) - m_calcY.GetValue(m_moveFrames);
        m_moveFrames = std::max(-1, m_moveFrames - 1);
    }
}

// The name need only contain the text. Draw returns on this before it takes the dirty flags, so
// changes made while hidden are composed once the character is shown again.
bool Character::IsHiddenHeroine() const {
    return Platform::Cp932::Find(m_name, "フェンナ") != std::string::npos &&
           Variable::Preference::instance != nullptr &&
           Variable::Preference::instance->heroinefacevisible == 0;
}

bool Character::TakeDirty() {
    bool dirty = false;
    // Clears each flag even after a set one was found; a flag left behind would cause a needless
    // compose on the next frame.
    auto take = [&dirty](int32_t& flag) {
        dirty = dirty || flag != 0;
        flag = 0;
    };
    for (auto& animation : m_backAnimations) take(animation->m_dirty);
    for (auto& animation : m_frontAnimations) take(animation->m_dirty);
    take(m_faceParts.m_dirty);
    take(m_eyes.m_dirty);
    take(m_cheeks.m_dirty);
    take(m_mouth.m_dirty);
    return dirty;
}

void Character::Compose() {
    PixelSurface picture = PixelSurface::OfBoard(m_pComposite);
    if (!picture.IsValid()) return;
    picture.Clear();
    const PixelSurface sheet = PixelSurface::OfBoard(m_pSourceBoard);
    if (sheet.IsValid()) {
        // The order is the layering: later cells are blended over earlier ones. The body goes to
        // 0, 0, so part positions count from its corner. Without a valid sheet the picture stays
        // cleared.
        for (auto& animation : m_backAnimations) animation->CompositeInto(sheet, picture);
        picture.BlendCell(sheet, m_body.m_u, m_body.m_v, m_body.m_width, m_body.m_height, 0, 0);
        m_mouth.Compose(sheet, picture);
        m_cheeks.Compose(sheet, picture);
        m_eyes.Compose(sheet, picture);
        m_faceParts.Compose(sheet, picture);
        for (auto& animation : m_frontAnimations) animation->CompositeInto(sheet, picture);
    }
    // Direct3D cannot draw with a locked texture, so the lock has to end before Draw uses the
    // composite.
    m_pComposite->GetD3DTexture()->Unlock();
    ++m_composeCount;
}

void Character::Draw(const Drawing::Matrix* parent) {
    if (IsHiddenHeroine()) return;
    if (TakeDirty()) Compose();
    const Drawing::Matrix transform = GetObjectTransform(parent);
    if (m_pComposite != nullptr) {
        PaintBoard(m_pComposite);
        m_pComposite->Draw(&transform);
    }
    for (auto& animation : m_frontAnimations) {
        if (animation->m_visible == 0 || !ReachesOutside(*animation)) continue;
        // These animations have boards of their own, so the character's alpha is copied to make
        // them fade with it; its transform is their parent.
        animation->m_alpha = m_alpha;
        animation->Draw(&transform);
    }
}

int Character::OnGain(uint16_t level, int32_t positionMs) {
    int32_t cell = kMouthClosed;
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    if (m_state != FadingOut && m_state != FadingOutKept && positionMs != -1 && settings != nullptr) {
        // Both comparisons are strict and the high one comes first. With thresholds of 100 and
        // 200, level 100 keeps the mouth closed, 101 to 200 half opens it and 201 opens it.
        if (level > settings->Voice.MouseThresholdHigh)
            cell = kMouthOpen;
        else if (level > settings->Voice.MouseThresholdLow)
            cell = kMouthHalf;
    }
    // Marked dirty on a real change alone, so a steady voice level does not recompose the picture.
    if (cell != m_mouth.m_cellIndex) {
        m_mouth.m_cellIndex = cell;
        m_mouth.m_dirty = 1;
    }
    return 0;
}

void Character::SetFace(int32_t faceIndex) {
    m_faceIndex = faceIndex;
    // One index picks the matching part in the face, eye and mouth lists. A list too short for it
    // keeps its earlier part. The cast gives the braced list a single pointer type.
    for (CharacterBodyParts* parts : {&m_faceParts, static_cast<CharacterBodyParts*>(&m_eyes), &m_mouth})
        if (faceIndex >= 0 && faceIndex < static_cast<int32_t>(parts->m_parts.size()))
            parts->Show(faceIndex, 0);
    m_eyes.m_dirty = 1;
    // With the timer at 0, the next eye update draws a new delay if blinking is on, so a blink
    // begun on the old face does not carry over.
    m_eyes.m_blinkTimer = 0;
    m_eyes.m_cellIndex = 0;
}

int Character::SetCheekByName(const std::string& name) {
    for (size_t i = 0; i < m_cheeks.m_parts.size(); ++i) {
        // With duplicate names the first part wins; without a match the cheeks stay as they were.
        if (m_cheeks.m_parts[i]->m_name != name) continue;
        m_cheekIndex = static_cast<int32_t>(i);
        m_cheeks.Show(m_cheekIndex, 0);
        return 1;
    }
    return 0;
}

void Character::SetCheek(int32_t index, int32_t shown) {
    // A bad index changes nothing, visibility included, so hiding the cheeks needs a valid index
    // too.
    if (index < 0 || index >= static_cast<int32_t>(m_cheeks.m_parts.size())) return;
    m_cheekIndex = index;
    m_cheeks.Show(index, 0);
    m_cheeks.m_shown = shown;
}

void Character::ResetState() {
    m_state = Normal;
    m_eyes.Restart(1);
}

Animation* Character::FindAnimation(const std::string& name,
                                    const std::vector<std::unique_ptr<Animation>>& list) {
    for (const auto& animation : list)
        if (animation->m_name == name) return animation.get();
    return nullptr;
}

void Character::StopAnimations() {
    for (auto& animation : m_backAnimations) animation->m_mode = Animation::Stopped;
    for (auto& animation : m_frontAnimations) animation->m_mode = Animation::Stopped;
}

void Character::MoveTo(int curveMode, int x, int y, int frames) {
    m_targetX = x;
    m_targetY = y;
    m_moveFrames = frames;
    // With 0 frames Update still places the character once; a negative count leaves it where it
    // is.
    if (frames < 1) return;
    const int type = Utility::IncrementCalculator::TypeForCurveMode(curveMode);
    // The distance is measured from the present position, so a call during a glide carries on from
    // where the character stands.
    m_calcX.Initialize(type, static_cast<float>(x) - m_x, frames);
    m_calcY.Initialize(type, static_cast<float>(y) - m_y, frames);
}

void Character::StopForFadeOut() {
    m_eyes.Restart(0);
    // Off the listener list first, so that no later voice level opens the mouth closed below.
    if (Audio::SoundManager::instance != nullptr) Audio::SoundManager::instance->RemoveGainListener(this);
    if (m_mouth.m_cellIndex != kMouthClosed) {
        m_mouth.m_cellIndex = kMouthClosed;
        m_mouth.m_dirty = 1;
    }
    StopAnimations();
}

void Character::FadeOut(int fade, int step) {
    // A repeated call must not change the step of a fade-out already running.
    if (m_state == FadingOut) return;
    StopForFadeOut();
    m_state = FadingOut;
    if (fade == 1) {
        m_fadeStep = step;
        return;
    }
    m_alpha = 0;
    m_fadeStep = 0;
    // Runs the fade at once: alpha is already 0, so StepFade queues the deletion within this call.
    Update();
}

}  // namespace Objects
