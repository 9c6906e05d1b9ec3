/*
 * Lets the player pick one of the numbered characters of a layout by pointer or keyboard and keeps
 * the number in a play variable. Initialize loads the layout first and reads the hit areas and
 * highlight parts out of it, so later calls work on those cached arrays. m_decided splits the life
 * of the screen: while it is 0, Update refreshes the highlight and the cursor; Choose sets it to
 * 1, and from then on Update runs the fade and returns to the parent scene when that ends.
 * m_keyFocus decides whether the arrows or the pointer lead.
 */
#include "engine/screens/CharacterSelectScene.h"

#include <cstdio>
#include <string>

#include "engine/core/debug/Log.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/variable/VariableManager.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/MouseDecorater.h"
#include "engine/platform/DirectInputKeys.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"

namespace Scenes {
namespace {

const SceneRegistration<CharacterSelectScene> kRegistration(ScreenNames::kCharacterSelectScene);

std::string Numbered(const char* format, int number) {
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

}  // namespace

CharacterSelectScene::~CharacterSelectScene() = default;

void CharacterSelectScene::Initialize() {
    SetupCamera();
    if (Audio::SoundManager* sounds = Audio::SoundManager::instance;
        sounds != nullptr && sounds->Load(ScreenNames::kCharacterSelectBgm, Audio::SoundKindBgm, false, true))
        sounds->Play(ScreenNames::kCharacterSelectBgm, 1);
    m_layout.Load(ScreenNames::kCharacterSelectLayout);
    m_layout.m_visible = 1;
    m_layout.m_alpha = 255;
    BindCommonButtons();
    // Characters count from 1 and the arrays from 0, hence the n - 1. A character whose collision
    // part is absent keeps the zeroed Area, which holds no point and which NextFocus skips.
    for (int n = 1; n <= kCharacterCount; ++n) {
        // The part's own rectangle; its offsets do not move the area.
        if (auto* collision = dynamic_cast<Objects::BoardObject*>(
                m_layout.FindPart(Numbered(ScreenNames::kCharacterSelectCollision, n)))) {
            Area& area = m_areas[n - 1];
            area.left = static_cast<int>(collision->m_x);
            area.top = static_cast<int>(collision->m_y);
            // Position and width are added before the cut to int: x 10.6 and width 100 give left
            // 10 and right 110.
            area.right = static_cast<int>(collision->m_x + static_cast<float>(collision->GetWidth()));
            area.bottom = static_cast<int>(collision->m_y + static_cast<float>(collision->GetHeight()));
        }
        auto* highlight = dynamic_cast<Objects::BoardObject*>(
            m_layout.FindPart(Numbered(ScreenNames::kCharacterSelectCharacter, n)));
        if (highlight != nullptr) highlight->m_visible = 0;
        m_highlights[n - 1] = highlight;
    }
}

int CharacterSelectScene::CharacterAt(const Input::Point& point) const {
    for (int n = 1; n <= kCharacterCount; ++n)
        if (m_areas[n - 1].Holds(point)) return n;
    return 0;
}

void CharacterSelectScene::Update() {
    m_layout.Update();
    if (m_decided == 0) {
        UpdateHover();
        return;
    }
    if (UpdateFade()) ReturnToParent();
}

int CharacterSelectScene::Hovered() const {
    const Input::InputManager* input = Input::InputManager::instance;
    return input != nullptr ? CharacterAt(input->GetCursorPosition()) : 0;
}

int CharacterSelectScene::Lit() const {
    // The last hand on the controls lights: a key moves the light away from the resting pointer, and
    // the pointer takes it back once it moves.
    return m_keyFocus != 0 ? m_keyFocus : Hovered();
}

void CharacterSelectScene::UpdateHover() {
    const int hovered = Hovered();
    for (Objects::BoardObject* highlight : m_highlights)
        if (highlight != nullptr) highlight->m_visible = 0;
    const int lit = m_keyFocus != 0 ? m_keyFocus : hovered;
    if (lit != 0)
        if (Objects::BoardObject* highlight = m_highlights[lit - 1]) highlight->m_visible = 1;
    // The cursor follows `hovered`, not `lit`: a character lit by the keys does not turn the
    // pointer into a hand.
    Input::MouseDecorater::Ask(hovered != 0 ? Input::MouseDecorater::Hand : Input::MouseDecorater::Arrow);
}

int CharacterSelectScene::NextFocus(int step) const {
    // Brings a number one step outside 1 to 6 back in range: 7 gives 12 % 6 + 1 = 1, and 0 gives 5
    // % 6 + 1 = 6. Adding kCharacterCount keeps the left operand of % from going negative.
    const auto wrap = [](int character) { return (character + kCharacterCount - 1) % kCharacterCount + 1; };
    const int lit = Lit();
    // With nothing lit, the search starts at 1 going forward and at 6 going back.
    int character = lit == 0 ? (step > 0 ? 1 : kCharacterCount) : wrap(lit + step);
    // At most six candidates are tried, so a layout without areas still ends the loop.
    for (int tried = 0; tried < kCharacterCount; ++tried, character = wrap(character + step)) {
        const Area& area = m_areas[character - 1];
        if (area.left < area.right && area.top < area.bottom) return character;
    }
    return lit;
}

void CharacterSelectScene::OnKeyDown(int keyCode) {
    m_layout.OnKeyDown(keyCode);
    switch (keyCode) {
        case Platform::Dik::Right:
        case Platform::Dik::Down:
            m_keyFocus = NextFocus(1);
            break;
        case Platform::Dik::Left:
        case Platform::Dik::Up:
            m_keyFocus = NextFocus(-1);
            break;
        case Platform::Dik::Return:
        case Platform::Dik::NumpadEnter:
        case Platform::Dik::Space:
            if (const int lit = Lit(); lit != 0) Choose(lit);
            break;
        default:
            break;
    }
}

void CharacterSelectScene::OnMouseMove(const Input::Point& point) {
    m_layout.OnMouseMove(point);
    if (m_decided == 0) m_keyFocus = 0;
}

bool CharacterSelectScene::UpdateFade() {
    const char* const parts[] = {ScreenNames::kCharacterSelectBackgrounds[0],
                                 ScreenNames::kCharacterSelectOff,
                                 ScreenNames::kCharacterSelectBackgrounds[1]};
    bool any = false;
    for (const char* name : parts) {
        auto* part = dynamic_cast<Objects::BoardObject*>(m_layout.FindPart(name));
        if (part == nullptr) continue;
        any = true;
        // m_fadeAlpha is shared by the parts, so in the first frame they get 253, 251 and 249, and
        // the next frame goes on from there. With the three parts present, 42 frames leave 3 and
        // the 43rd reaches 0; with fewer parts the fade takes longer.
        m_fadeAlpha = m_fadeAlpha - kFadeStep > 0 ? m_fadeAlpha - kFadeStep : 0;
        part->m_ownAlpha = 1;
        part->m_alpha = m_fadeAlpha;
    }
    // A layout with none of the parts counts as finished at once; m_fadeAlpha would otherwise stay
    // at 255 and the screen would not close.
    return !any || m_fadeAlpha == 0;
}

void CharacterSelectScene::OnLeftButtonUp(const Input::Point& point) {
    const int chosen = CharacterAt(point);
    if (chosen != 0) Choose(chosen);
}

void CharacterSelectScene::Choose(int chosen) {
    const Setting::SettingManager* settings = Setting::SettingManager::instance;
    Variable::VariableManager* variables = Variable::VariableManager::instance;
    if (settings != nullptr && variables != nullptr) {
        const std::string& route = settings->System.RouteFlagName;
        // A name that no play variable has loses the choice; the screen still closes.
        if (!variables->Variables().Exists(route))
            Debug::Log("character select: no play variable %s keeps the choice", route.c_str());
        variables->SetValue(route, chosen);
    }
    // Set even when a manager is missing, so the screen closes whether or not a value was stored.
    m_decided = 1;
    if (Audio::SoundManager* sounds = Audio::SoundManager::instance) {
        sounds->FadeOut(ScreenNames::kCharacterSelectBgm, kBgmFadeMs);
        if (sounds->Load(ScreenNames::kCharacterSelectDecideSe, Audio::SoundKindSe, false, true))
            sounds->Play(ScreenNames::kCharacterSelectDecideSe, 0);
    }
}

}  // namespace Scenes
