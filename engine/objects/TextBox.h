#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/utility/IncrementCalculator.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/media/input/Point.h"
#include "engine/objects/DecorativeText.h"
#include "engine/objects/LayoutObject.h"
#include "engine/objects/Object.h"
#include "engine/objects/Text.h"

namespace Controls {
class Button;
class Control;
}  // namespace Controls
namespace Scenario {
class ITextBoxConductor;
}
namespace Setting {
struct TextBoxSetting;
}

namespace Objects {

class ObjectManager;

// The message window of the story: a window layout with its buttons, a page-end layout shown when
// the page is complete, the message revealed letter by letter and the speaker's name. It slides or
// fades in and out with the face pictures of the speakers, follows the page's voice, keeps the
// glossary regions of its letters and records each finished page in the backlog.
class TextBox : public Object, public Audio::SoundManager::IGainListener {
public:
    enum TransitionState : int {
        kShown = 0,
        kShowing = 1,
        kHiding = 2,
        kHidden = 3,
        kKeptHidden = 4,  // stored by the script while it keeps the box hidden
    };
    enum TransitionKind : int {
        kFade = 0,
        kSlide = 1,
    };

    // A glossary region of one letter, in game pixels.
    struct TipsRegion {
        std::string tipName;
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    // How far a slide moves the box below its place, and over how many frames.
    static constexpr float kSlideDistance = 250.0f;
    static constexpr int kSlideFrames = 15;
    static constexpr int kFadeStep = 16;
    // Face characters fade in and out with the box by these steps.
    static constexpr int kFaceFadeInStep = 34;
    static constexpr int kFaceFadeOutStep = 10;

    TextBox();
    ~TextBox() override;

    int GetWidth() override { return 0; }
    int GetHeight() override { return 0; }
    void Initialize() override {}
    // Unsubscribes from every sound, finalizes both texts and both layouts, drops the tips regions.
    void Finalize() override;
    void Update() override;
    void Draw(const Drawing::Matrix* parent) override { (void)parent; }
    void Draw() override;

    virtual void UpdateSlideIn();
    virtual void UpdateSlideOut();
    virtual void UpdateFadeIn();
    virtual void UpdateFadeOut();
    virtual void ShowSlideNow();
    virtual void HideSlideNow();
    virtual void ShowFadeNow();
    virtual void HideFadeNow();
    // Loads the layouts, applies the box's `TextBox` setting entry (found by the box's name) and
    // hides the box.
    virtual void Setup(const std::string& layoutName, const std::string& pageEndLayoutName);
    // Empties the page: texts, speaker, tips, voice; unsubscribes from the sounds. Always 0.
    virtual int ClearPage();
    // The finished page to the backlog and a history snapshot; the snapshot's result (0 without a
    // conductor).
    virtual int AddToHistory();
    // 1 shows and 2 hides (at once in the skip modes outside the choice state, else animated);
    // 0 shown and 3 hidden in place; other values are only stored.
    virtual void SetTransitionState(int state);
    virtual void ShowNow();
    virtual void HideNow();

    // Voice ended (position -1) sets the auto-wait start; any other position marks the voice playing.
    int OnGain(uint16_t level, int32_t positionMs) override;

    // The name as given; the part before the first "%" (unless it comes first) is shown.
    void SetSpeakerName(const std::string& name);
    const std::string& GetSpeakerName() const { return m_speakerName; }
    // The first button of the window layout with that name, or null.
    Controls::Button* FindButton(const std::string& name) const;
    void ReleaseSkipButton();
    void ReleaseAutoButton();
    // Every window-layout part whose name ends with the suffix ("_skip", "_auto").
    void SetPartsVisibleBySuffix(const std::string& suffix, int visible);
    // Only for the box "monologue": the part "monologue_base".
    void SetMonologueBaseVisible(int visible);
    // Every window button; "tbU_JUMP" also by the jump lock and the jumpmode preference.
    void SetButtonsEnabled(int enabled);
    // A region for the letter at `index` (kept when the index has one); nothing without a tip name.
    void AddTipsRegion(int left, int top, int right, int bottom, int index);
    void AddTipsRegionForLetter(int index);
    // The region of a revealed letter under the point (and the hand cursor), or null.
    const TipsRegion* HitTestTips(const Input::Point& point);

    // The conductor of the owning scene (not owned); null for a box without one.
    void SetConductor(Scenario::ITextBoxConductor* conductor) { m_pConductor = conductor; }
    Scenario::ITextBoxConductor* GetConductor() const { return m_pConductor; }
    // The layers whose face pictures show and hide with the box; null (the default) takes the
    // current scene's.
    void SetFaceLayers(ObjectManager* layers) { m_pFaceLayers = layers; }
    // The current scene's objects, for a box given no face layers; the scene manager installs it.
    static inline std::function<const ObjectManager*()> currentSceneObjects;

    // Written by the script's text commands.
    std::string m_tipName;
    std::string m_scriptFile;
    int m_speakerLine = 0;
    std::string m_voiceName;
    int m_voiceEnded = 0;
    int m_transitionState = kShown;
    int m_transitionFrame = 0;
    DecorativeText m_messageText;
    std::string m_nameFontSpec;
    uint32_t m_nameColor = 0x00FFFFFFu;
    Text m_nameText;
    int m_transitionKind = kFade;
    // 1 while a screen exchange runs or the script hid the box: the box takes no clicks.
    int m_held = 0;
    LayoutObject m_mainLayout;
    LayoutObject m_pageEndLayout;
    int m_playerNameSpeaker = 0;
    Utility::IncrementCalculator m_tween;
    int m_textWithShadow = 1;
    int m_textWithLine = 1;
    std::string m_speakerName;
    std::map<int, TipsRegion> m_tipsRegions;

protected:
    // Applies the entry with the box's own name (Type); false when there is none.
    bool ApplySettingEntry(const std::string& type);
    // The transition runs at once: a skip display mode outside the choice state.
    bool IsImmediate() const;
    // Face-layer characters (and accessories) follow the box: fade in, fade out, shown, hidden.
    void FadeInFaces();
    void FadeOutFaces();
    void ShowFacesNow();
    void HideFacesNow();
    void OnButtonDecideEffectStarted(Controls::Control* sender);
    void OnButtonDecided(Controls::Control* sender);

    // The face characters and accessories not leaving get the state, and the step or alpha (-1: kept).
    void SetFaceObjects(int state, int fadeStep, int alpha, bool accessories);

    Scenario::ITextBoxConductor* m_pConductor = nullptr;
    ObjectManager* m_pFaceLayers = nullptr;
};

}  // namespace Objects
