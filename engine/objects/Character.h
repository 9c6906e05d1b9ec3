#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/utility/IncrementCalculator.h"
#include "engine/media/audio/SoundManager.h"
#include "engine/objects/Animation.h"
#include "engine/objects/Board.h"
#include "engine/objects/CharacterBodyParts.h"
#include "engine/objects/CharacterCheeks.h"
#include "engine/objects/CharacterEyes.h"
#include "engine/objects/Object.h"
#include "engine/objects/ObjectManager.h"

namespace Objects {

// A standing character picture. Its body cell, back and front animations, mouth, cheeks, eyes and face
// overlay are composed on the CPU into a texture of its own, again only on a frame in which one of
// them changed; the texture is then drawn as one board. It blinks, moves its mouth with the level of
// the voice it follows, fades in and out and glides to a point.
class Character : public Object, public Audio::SoundManager::IGainListener, public IFadeOutCharacter {
public:
    enum State : int32_t { Normal = 0, FadingIn = 1, FadingOut = 2, FadingOutKept = 3 };

    Character() = default;
    // Stops following its voice and gives both boards back.
    ~Character() override;

    int GetWidth() override { return m_body.m_width; }
    int GetHeight() override { return m_body.m_height; }
    void Initialize() override;
    void Update() override;
    using Object::Draw;
    void Draw(const Drawing::Matrix* parent) override;
    void Draw() override { Draw(nullptr); }

    // The mouth follows the voice level: closed when the voice ended (position -1) or while fading out.
    int OnGain(uint16_t level, int32_t positionMs) override;

    void SetFace(int32_t faceIndex);
    // 1 when a cheek part has that name (it becomes the shown variant; visibility is the caller's).
    int SetCheekByName(const std::string& name);
    void SetCheek(int32_t index, int32_t shown);
    void ResetState();
    static Animation* FindAnimation(const std::string& name,
                                    const std::vector<std::unique_ptr<Animation>>& list);
    void StopAnimations();
    // Curve mode 1 starts slowly, 2 starts fast, others are linear; 0 frames jump at the next update.
    void MoveTo(int curveMode, int x, int y, int frames);
    // fade 1: fades by `step` a frame and is then deleted; otherwise goes at once.
    void FadeOut(int fade, int step);

    // The object manager's layer fade.
    int GetDisplayState() const override { return m_state; }
    void SetDisplayState(int state) override { m_state = state; }
    void SetFadeStep(int step) override { m_fadeStep = step; }
    void StopForFadeOut() override;

    // Below the texture folder's "Character\".
    std::string m_imageName;
    Board m_body;
    CharacterBodyParts m_faceParts;
    CharacterEyes m_eyes;
    CharacterCheeks m_cheeks;
    CharacterBodyParts m_mouth;
    std::vector<std::unique_ptr<Animation>> m_backAnimations;
    std::vector<std::unique_ptr<Animation>> m_frontAnimations;
    int32_t m_faceIndex = 0;
    int32_t m_cheekIndex = 0;
    // The whole character sheet: its pixels are the source of the picture; never drawn.
    Drawing::TextureBoard* m_pSourceBoard = nullptr;
    int32_t m_state = Normal;
    int32_t m_fadeStep = 0;
    Utility::IncrementCalculator m_calcX;
    Utility::IncrementCalculator m_calcY;
    int32_t m_moveFrames = -1;
    int32_t m_targetX = 0;
    int32_t m_targetY = 0;
    // The composed picture, of the body cell's size.
    Drawing::TextureBoard* m_pComposite = nullptr;
    // Times the picture was composed (for checking that an unchanged frame composes nothing).
    uint32_t m_composeCount = 0;

private:
    void StepFade();
    // Reads and clears every dirty flag; true when any was set.
    bool TakeDirty();
    void Compose();
    // A front animation that reaches left of or above the body cell also gets a board of its own.
    static bool ReachesOutside(const Animation& animation) { return animation.m_x < 0 || animation.m_y < 0; }
    bool IsHiddenHeroine() const;
};

}  // namespace Objects
