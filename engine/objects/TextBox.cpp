/*
 * Runs a message box: its layout, message and name texts, page-end mark and the speakers' faces,
 * taken together through the shown, showing, hiding and hidden states. Setup loads the layouts and
 * applies the setting entry whose type equals m_name, so the name has to be set before it.
 * SetTransitionState starts a change, Update carries it on frame by frame as a slide or a fade,
 * and ShowNow and HideNow jump to its end. The story is reached through m_pConductor, which
 * receives button names, history records and the time a voice ended; without one the box still
 * shows and animates.
 */
#include "engine/objects/TextBox.h"

#include <cmath>
#include <vector>

#include "engine/core/debug/Log.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/core/variable/PlayData.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/drawing/Matrix.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/ITextBoxConductor.h"
#include "engine/objects/MouseDecorater.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/controls/Accessory.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Cp932.h"

namespace Objects {
namespace {

// Holds the conductor's pending name from the start of a button's decide effect until its end,
// when the button's real name replaces it.
constexpr const char* kDecidingName = "_diciding_";
constexpr const char* kJumpButton = "tbU_JUMP";
// The layers of the speakers' face pictures, which show and hide with the box.
constexpr int kFaceLayers[] = {17, 18, 21, 22};
// Buttons usable only while the conductor can be interrupted (choice, text wait, and 9).
constexpr const char* kSaveLoadButtons[] = {"tbD_SAVE", "tbU_QSAVE", "tbD_LOAD", "tbU_QLOAD"};

// The vector member of the same name hides the entry type.
using BoxEntry = struct Setting::TextBoxSetting::TextBox;

bool EndsWith(const std::string& text, const std::string& suffix) {
    // Without this test the unsigned subtraction below would wrap to a huge position for a text
    // shorter than the suffix.
    if (text.size() < suffix.size()) return false;
    const size_t at = text.size() - suffix.size();
    return Platform::Cp932::Find(text, suffix, at) == at;
}

bool Contains(const std::string& text, const std::string& part) {
    return Platform::Cp932::Find(text, part) != std::string::npos;
}

// The first entry of a type wins. The pointer leads into the setting manager's own list, so it is
// for immediate use, not for keeping.
const BoxEntry* FindEntry(const std::string& type) {
    if (Setting::SettingManager::instance == nullptr) return nullptr;
    for (const auto& entry : Setting::SettingManager::instance->TextBox.TextBox)
        if (entry.Type == type) return &entry;
    return nullptr;
}

bool DebugWindowOn() {
    return Setting::SettingManager::instance != nullptr &&
           Setting::SettingManager::instance->System.DebugWindow != 0;
}

void SetButtonEnabled(Controls::Button* button, int enabled) {
    if (button != nullptr) button->m_enabled = enabled;
}

// A selected button goes back to its normal look.
void ReleaseButton(Controls::Button* button) {
    if (button != nullptr) button->Unselect();
}

}  // namespace

TextBox::TextBox() {
    // Update and Draw do nothing until a show sets this to 1.
    m_visible = 0;
}

TextBox::~TextBox() {
    // The sound manager calls OnGain on its listeners, so a box still registered after its
    // destruction would be called through a dangling pointer.
    if (Audio::SoundManager::instance != nullptr) Audio::SoundManager::instance->RemoveGainListener(this);
}

void TextBox::Finalize() {
    if (Audio::SoundManager::instance != nullptr) Audio::SoundManager::instance->RemoveGainListener(this);
    m_messageText.Finalize();
    m_nameText.Finalize();
    m_mainLayout.Finalize();
    m_pageEndLayout.Finalize();
    m_tipName.clear();
    m_tipsRegions.clear();
}

void TextBox::Setup(const std::string& layoutName, const std::string& pageEndLayoutName) {
    // The reset has to precede ApplySettingEntry, which writes positions, fonts and shadow
    // switches that a later Initialize would wipe.
    m_messageText.Initialize();
    m_nameText.Initialize();
    m_scriptFile.clear();
    m_voiceName.clear();
    m_speakerName.clear();
    m_tipName.clear();
    m_speakerLine = 0;
    m_tipsRegions.clear();

    m_mainLayout.Load(layoutName);
    m_mainLayout.ResetAccessories();
    if (!pageEndLayoutName.empty()) {
        m_pageEndLayout.Load(pageEndLayoutName);
        m_pageEndLayout.ResetAccessories();
    }
    m_pageEndLayout.m_visible = 0;
    // Lasts only when no setting entry matches: ApplySettingEntry ends in HideNow, which leaves a
    // configured box hidden until it is told to show.
    m_transitionState = kShown;
    m_transitionFrame = 0;
    m_playerNameSpeaker = 0;

    if (ApplySettingEntry(m_name)) {
        SetPartsVisibleBySuffix("_skip", 0);
        SetPartsVisibleBySuffix("_auto", 0);
    } else if (DebugWindowOn()) {
        Debug::Log("%s textbox initialize error(%s)", m_name.c_str(), layoutName.c_str());
    }
}

bool TextBox::ApplySettingEntry(const std::string& type) {
    const BoxEntry* entry = FindEntry(type);
    if (entry == nullptr) return false;
    m_textWithShadow = entry->Font.WithShadow;
    m_textWithLine = entry->Font.WithLine;
    m_messageText.m_x = static_cast<float>(entry->TextPosition.X);
    m_messageText.m_y = static_cast<float>(entry->TextPosition.Y);
    m_nameText.m_x = static_cast<float>(entry->NamePosition.X);
    m_nameText.m_y = static_cast<float>(entry->NamePosition.Y);
    m_messageText.m_faceSpec = Utility::FormatNameNumber(entry->Font.Name, entry->Font.Size);
    m_messageText.m_colorStack.push_back(entry->Font.ForeColor);
    m_messageText.m_shadowColor = entry->Font.ShadowColor;
    m_messageText.m_lineColor = entry->Font.LineColor;
    m_messageText.m_withShadow = m_textWithShadow;
    m_messageText.m_withLine = m_textWithLine;
    m_nameFontSpec = Utility::FormatNameNumber(entry->NameFont.Name, entry->NameFont.Size);
    m_nameColor = entry->NameFont.ForeColor;
    // The name takes its shadow and outline from the message font; NameFont supplies just the
    // face, size and colour.
    m_nameText.m_shadowColor = entry->Font.ShadowColor;
    m_nameText.m_lineColor = entry->Font.LineColor;
    m_nameText.m_withShadow = m_textWithShadow;
    m_nameText.m_withLine = m_textWithLine;
    // Has to be stored before HideNow at the end of this method, which chooses between moving the
    // box away and making it transparent by this value.
    m_transitionKind = entry->IsSlide;
    for (Object* child : m_mainLayout.m_children) {
        auto* button = dynamic_cast<Controls::Button*>(child);
        if (button == nullptr) continue;
        button->m_decideEffect = Controls::Button::kZoomEffect;
        button->AddHandler(Controls::DecideEffectStarted, new Utility::Delegate<TextBox, Controls::Control>(
                                                              this, &TextBox::OnButtonDecideEffectStarted));
        button->AddHandler(Controls::Decided, new Utility::Delegate<TextBox, Controls::Control>(
                                                  this, &TextBox::OnButtonDecided));
    }
    HideNow();
    return true;
}

void TextBox::OnButtonDecideEffectStarted(Controls::Control* sender) {
    (void)sender;
    if (m_pConductor == nullptr) return;
    std::string* pending = m_pConductor->GetPendingButtonName();
    // Only an empty name is claimed, so a second button pressed while the first plays its effect,
    // or a name not yet consumed, changes nothing.
    if (pending != nullptr && pending->empty()) *pending = kDecidingName;
}

void TextBox::OnButtonDecided(Controls::Control* sender) {
    if (m_pConductor == nullptr || sender == nullptr) return;
    std::string* pending = m_pConductor->GetPendingButtonName();
    // The name is written only while the marker still stands. If the pending name was cleared or
    // replaced during the effect, this decision is dropped.
    if (pending != nullptr && *pending == kDecidingName) *pending = sender->m_name;
}

void TextBox::Update() {
    if (m_visible != 1) return;
    m_mainLayout.Update();
    m_pageEndLayout.Update();
    // The reveal waits for the end of the transition, so no letters are used up while Draw leaves
    // the message out.
    if (m_transitionState == kShown) m_messageText.Update();
    m_nameText.Update();
    if (m_transitionState == kShowing) {
        if (m_transitionKind == kSlide)
            UpdateSlideIn();
        else
            UpdateFadeIn();
    } else if (m_transitionState == kHiding) {
        if (m_transitionKind == kSlide)
            UpdateSlideOut();
        else
            UpdateFadeOut();
    }
    // The region returned is not needed here; the call is made for its side effect, the hand
    // cursor over a tip.
    if (Input::InputManager::instance != nullptr)
        HitTestTips(Input::InputManager::instance->GetCursorPosition());
    // IsAllShown answers 1 for a text without letters, so the revealed count is tested as well to
    // keep the mark off an empty page.
    m_pageEndLayout.m_visible = m_messageText.IsAllShown() != 0 && m_messageText.m_revealedCount > 0 ? 1 : 0;
    if (m_pConductor != nullptr) {
        const int state = m_pConductor->GetStateId();
        // Written on each update while a conductor is set, so for these buttons it overrides
        // whatever SetButtonsEnabled decided.
        const int enabled = state == 4 || state == 5 || state == 9 ? 1 : 0;
        for (const char* name : kSaveLoadButtons)
            if (Controls::Button* button = FindButton(name)) SetButtonEnabled(button, enabled);
    }
}

void TextBox::Draw() {
    if (m_visible != 1) return;
    const Drawing::Matrix transform = GetObjectTransform(nullptr);
    m_mainLayout.m_alpha = m_alpha;
    m_mainLayout.Draw(&transform);
    // Each message letter keeps its own reveal alpha and cannot follow m_alpha, so the message is
    // left out entirely during a transition.
    if (m_transitionState == kShown) m_messageText.Draw(&transform);
    if (m_pageEndLayout.m_visible == 1) {
        m_pageEndLayout.m_alpha = m_alpha;
        m_pageEndLayout.Draw(&transform);
    }
    // The name has no reveal of its own on screen: its letters take the box's alpha on every draw
    // and so fade with the layout.
    m_nameText.SetLettersAlpha(m_alpha);
    m_nameText.Draw(&transform);
}

bool TextBox::IsImmediate() const {
    if (m_pConductor == nullptr) return false;
    const int mode = m_pConductor->GetDisplayMode();
    // In these two display modes transitions are skipped, except in state 4, where the box still
    // animates.
    return (mode == 2 || mode == 3) && m_pConductor->GetStateId() != 4;
}

// Applies one state to the face pictures of the box's layers. A negative fadeStep or alpha means
// leave that value as it is. With accessories set, an accessory gets its own fade fields and goes
// no further; a character whose display state is 2 is left untouched.
void TextBox::SetFaceObjects(int state, int fadeStep, int alpha, bool accessories) {
    const ObjectManager* layers = m_pFaceLayers;
    // The layers set on the box come first and the current scene's serve as fallback; with neither
    // there are no faces to change.
    if (layers == nullptr && currentSceneObjects) layers = currentSceneObjects();
    if (layers == nullptr) return;
    std::vector<Object*> objects;
    for (int layer : kFaceLayers) layers->GetLayerObjects(static_cast<Layer>(layer), objects);
    for (Object* object : objects) {
        if (auto* accessory = dynamic_cast<Controls::Accessory*>(object);
            accessory != nullptr && accessories) {
            accessory->m_fadeState = state;
            accessory->m_fadeStep = fadeStep;
            continue;
        }
        auto* character = dynamic_cast<IFadeOutCharacter*>(object);
        if (character == nullptr || character->GetDisplayState() == 2) continue;
        character->SetDisplayState(state);
        if (fadeStep >= 0) character->SetFadeStep(fadeStep);
        if (alpha >= 0) object->m_alpha = alpha;
    }
}

void TextBox::FadeInFaces() {
    SetFaceObjects(1, kFaceFadeInStep, -1, true);
}

void TextBox::FadeOutFaces() {
    SetFaceObjects(3, kFaceFadeOutStep, -1, true);
}

void TextBox::ShowFacesNow() {
    SetFaceObjects(0, -1, 255, false);
}

void TextBox::HideFacesNow() {
    // The same state as a fade-out but with alpha already at 0, so the faces vanish at once
    // instead of over several frames.
    SetFaceObjects(3, -1, 0, false);
}

// The state passed in is not always the one that remains: in immediate mode kShowing ends as
// kShown and kHiding as kHidden, because ShowNow and HideNow overwrite it.
void TextBox::SetTransitionState(int state) {
    m_transitionState = state;
    const bool immediate = IsImmediate();
    switch (state) {
        case kShown:
            m_alpha = 255;
            m_x = 0.0f;
            m_y = 0.0f;
            break;
        case kShowing:
            if (immediate) {
                ShowNow();
                m_visible = 1;
                break;
            }
            // Only a slide forces full alpha. A fade continues from the current value, so a box
            // called back at alpha 120 while fading out brightens from 120 without a jump.
            if (m_transitionKind == kSlide) {
                m_tween.Initialize(Utility::IncrementCalculator::EaseOut, kSlideDistance, kSlideFrames);
                m_alpha = 255;
            }
            FadeInFaces();
            m_visible = 1;
            break;
        case kHiding:
            if (immediate) {
                HideNow();
                break;
            }
            if (m_transitionKind == kSlide)
                m_tween.Initialize(Utility::IncrementCalculator::EaseIn, kSlideDistance, kSlideFrames);
            FadeOutFaces();
            // Buttons go off as hiding starts and come back only when showing has finished, so
            // none can be pressed on a moving or fading box.
            SetButtonsEnabled(0);
            break;
        case kHidden:
            m_x = 0.0f;
            m_y = kSlideDistance;
            HideFacesNow();
            break;
        default:
            break;
    }
}

void TextBox::UpdateSlideIn() {
    m_x = 0.0f;
    // The tween grows from 0 to the slide distance, so subtracting it brings the box from its
    // offset up to 0. Truncation keeps it on whole pixels.
    m_y = std::trunc(kSlideDistance - m_tween.GetValue(m_transitionFrame));
    // Frames 0 to kSlideFrames inclusive are evaluated, one more than the constant, so the last
    // position uses the tween's full length before the state changes.
    if (m_transitionFrame + 1 > kSlideFrames) {
        m_transitionState = kShown;
        m_held = 0;
        SetButtonsEnabled(1);
        m_transitionFrame = 0;
    } else {
        ++m_transitionFrame;
    }
}

void TextBox::UpdateSlideOut() {
    m_x = 0.0f;
    m_y = std::trunc(m_tween.GetValue(m_transitionFrame));
    if (m_transitionFrame + 1 > kSlideFrames) {
        // Assigned directly because SetTransitionState(kHidden) would also call HideFacesNow and
        // cut short the fade that FadeOutFaces gave the faces.
        m_transitionState = kHidden;
        m_transitionFrame = 0;
    } else {
        ++m_transitionFrame;
    }
}

void TextBox::UpdateFadeIn() {
    m_alpha = std::min(m_alpha + kFadeStep, 255);
    // The equality test is enough because the line above caps the sum at exactly 255.
    if (m_alpha == 255) {
        m_transitionState = kShown;
        m_held = 0;
        SetButtonsEnabled(1);
    }
}

void TextBox::UpdateFadeOut() {
    // Anything up to kFadeStep drops straight to 0, so alpha never turns negative and the test for
    // 0 below is sure to succeed.
    m_alpha = m_alpha >= kFadeStep + 1 ? m_alpha - kFadeStep : 0;
    if (m_alpha == 0) m_transitionState = kHidden;
}

void TextBox::ShowNow() {
    if (m_transitionKind == kSlide)
        ShowSlideNow();
    else
        ShowFadeNow();
    m_visible = 1;
}

// Leaves m_visible as it is, unlike ShowNow: a hidden box is out of sight through its offset or
// its alpha, and Update keeps running.
void TextBox::HideNow() {
    if (m_transitionKind == kSlide)
        HideSlideNow();
    else
        HideFadeNow();
}

void TextBox::ShowSlideNow() {
    m_x = 0.0f;
    m_y = 0.0f;
    m_transitionState = kShown;
    m_held = 0;
    ShowFacesNow();
    m_alpha = 255;
    SetButtonsEnabled(1);
}

void TextBox::HideSlideNow() {
    m_x = 0.0f;
    m_y = kSlideDistance;
    m_transitionState = kHidden;
    HideFacesNow();
    SetButtonsEnabled(0);
}

void TextBox::ShowFadeNow() {
    m_transitionState = kShown;
    m_held = 0;
    m_alpha = 255;
    ShowFacesNow();
    SetButtonsEnabled(1);
}

void TextBox::HideFadeNow() {
    m_transitionState = kHidden;
    m_alpha = 0;
    HideFacesNow();
    SetButtonsEnabled(0);
}

// Wipes the text, voice and speaker that AddToHistory reads, so a page has to be recorded before
// it is cleared.
int TextBox::ClearPage() {
    m_messageText.Clear();
    m_nameText.Clear();
    m_speakerName.clear();
    m_tipName.clear();
    m_tipsRegions.clear();
    m_voiceName.clear();
    m_voiceEnded = 0;
    // A late report from the old page's voice could otherwise mark the new page's voice as ended
    // and start the automatic wait too early.
    if (Audio::SoundManager::instance != nullptr) Audio::SoundManager::instance->RemoveGainListener(this);
    m_pageEndLayout.m_visible = 0;
    m_playerNameSpeaker = 0;
    return 0;
}

int TextBox::AddToHistory() {
    // Only a box with "dialogue" in its name passes its voice on; records from other boxes carry
    // an empty one.
    const std::string voice = Contains(m_name, "dialogue") ? m_voiceName : std::string();
    std::string speaker = m_speakerName;
    // The box type outranks the speaker flag: a monologue is recorded under its marker even when
    // m_playerNameSpeaker is 1. Otherwise the flag stores a placeholder instead of the name.
    if (m_name == "monologue" || m_name == "mobilephone")
        speaker = "__monologue__";
    else if (m_playerNameSpeaker == 1)
        speaker = "%name%";
    int result = 0;
    // A box that no conductor drives belongs to no story: it has no backlog to write to.
    if (m_pConductor != nullptr) {
        m_pConductor->AddHistoryRecord(m_messageText.m_text, voice, speaker, m_scriptFile, m_speakerLine);
        // The snapshot comes after the record is added, and its result is what the caller gets;
        // without a conductor that is 0.
        result = m_pConductor->SaveHistorySnapshot();
    }
    m_playerNameSpeaker = 0;
    return result;
}

int TextBox::OnGain(uint16_t level, int32_t positionMs) {
    (void)level;
    // The first report of the end, position -1, starts the wait. Later reports are ignored until
    // the flag is cleared, as ClearPage does, so the start time is not pushed back.
    if (m_voiceEnded == 1) return 0;
    if (positionMs == -1) {
        m_voiceEnded = 1;
        if (m_pConductor != nullptr) m_pConductor->SetAutoWaitStart(Platform::Clock::Now());
    } else {
        m_voiceEnded = 0;
    }
    return 0;
}

void TextBox::SetSpeakerName(const std::string& name) {
    m_speakerName = name;
    const size_t cut = Platform::Cp932::Find(name, "%");
    // Text from the first percent sign on is kept in m_speakerName but not shown: "Guard%2"
    // appears as "Guard". A name that begins with the sign, such as "%name%", is shown whole.
    const std::string shown = cut != std::string::npos && cut != 0 ? name.substr(0, cut) : name;
    // SetText appends to the letters already present, so the previous name has to be cleared
    // first, as ClearPage does.
    m_nameText.SetText(shown, m_nameFontSpec, m_nameColor, 1, 1, m_nameColor, m_nameText.m_shadowColor,
                       m_nameText.m_lineColor);
    const BoxEntry* entry = FindEntry(m_name);
    if (entry != nullptr && entry->IsNameCentering != 0) m_nameText.CenterHorizontally();
}

// Looks only at direct children of the main layout and passes over other parts with the same name.
// Null when nothing matches, which the callers here tolerate.
Controls::Button* TextBox::FindButton(const std::string& name) const {
    for (Object* child : m_mainLayout.m_children)
        if (auto* button = dynamic_cast<Controls::Button*>(child);
            button != nullptr && button->m_name == name)
            return button;
    return nullptr;
}

void TextBox::ReleaseSkipButton() {
    ReleaseButton(FindButton("tbU_SKIP"));
}

void TextBox::ReleaseAutoButton() {
    ReleaseButton(FindButton("tbU_AUTO"));
}

void TextBox::SetPartsVisibleBySuffix(const std::string& suffix, int visible) {
    for (Object* child : m_mainLayout.m_children)
        if (EndsWith(child->m_name, suffix)) child->m_visible = visible;
}

void TextBox::SetMonologueBaseVisible(int visible) {
    if (m_name != "monologue") return;
    if (Object* base = m_mainLayout.FindPart("monologue_base")) base->m_visible = visible;
}

void TextBox::SetButtonsEnabled(int enabled) {
    for (Object* child : m_mainLayout.m_children) {
        auto* button = dynamic_cast<Controls::Button*>(child);
        if (button == nullptr) continue;
        if (button->m_name != kJumpButton) {
            SetButtonEnabled(button, enabled);
            continue;
        }
        const bool locked =
            Variable::PlayData::instance != nullptr && Variable::PlayData::instance->jumpLock == 1;
        const int jumpMode =
            Variable::Preference::instance != nullptr ? Variable::Preference::instance->jumpmode : 0;
        // The lock beats everything. Without it the jump button needs both the request and a
        // non-zero jump mode, so enabled 1 with mode 0 still gives 0; a missing Preference counts
        // as mode 0.
        SetButtonEnabled(button, locked ? 0 : (enabled != 0 && jumpMode != 0 ? 1 : 0));
    }
}

void TextBox::AddTipsRegion(int left, int top, int right, int bottom, int index) {
    if (m_tipName.empty()) return;
    const int dx = static_cast<int>(m_messageText.m_x);
    const int dy = static_cast<int>(m_messageText.m_y);
    // Regions end 8 above the given bottom: with the message at y 100, a bottom of 40 becomes 132
    // and not 140. The box's own slide offset is not added, as HitTestTips answers only in the
    // shown state.
    const int dyBottom = static_cast<int>(m_messageText.m_y - 8.0f);
    m_tipsRegions.emplace(index, TipsRegion{m_tipName, left + dx, top + dy, right + dx, bottom + dyBottom});
}

void TextBox::AddTipsRegionForLetter(int index) {
    if (m_tipName.empty() || index < 0 || index >= static_cast<int>(m_messageText.m_letters.size())) return;
    const TextLetter& letter = *m_messageText.m_letters[index];
    AddTipsRegion(letter.m_x, letter.m_y, letter.m_x + LetterWidth(letter), letter.m_y + LetterHeight(letter),
                  index);
}

// The pointer returned leads into m_tipsRegions and must not be kept past the next ClearPage,
// which empties it.
const TextBox::TipsRegion* TextBox::HitTestTips(const Input::Point& point) {
    if (m_transitionState != kShown) return nullptr;
    for (const auto& [index, region] : m_tipsRegions) {
        if (index > m_messageText.m_revealedCount) continue;
        // Right and bottom edges are exclusive: a region from 10 to 30 takes x from 10 to 29.
        if (point.x >= region.left && point.x < region.right && point.y >= region.top &&
            point.y < region.bottom) {
            Input::MouseDecorater::Ask(Input::MouseDecorater::Hand);
            return &region;
        }
    }
    return nullptr;
}

}  // namespace Objects
