#pragma once

#include <cstdint>

#include "engine/core/utility/IncrementCalculator.h"
#include "engine/effects/Effect.h"
#include "engine/objects/Layer.h"

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// The rise and fall of a screen flash: +80 a frame up to 255, then -80 down to 0, so the alphas of
// successive frames are 80, 160, 240, 255, 175, 95, 15, 0. Phase 0 rising, 1 falling, 2 over.
struct FlashCurve {
    void Step();
    bool IsOver() const { return m_phase == 2; }

    int32_t m_alpha = 0;
    int32_t m_phase = 0;
};

// An untextured board of the game size in one colour; its alpha byte alone gives its opacity. Null
// without a board manager or a game size.
Drawing::TextureBoard* MakeScreenColorBoard(uint32_t argb, int alpha);

// "画面フラッシュ白": a white flash under the characters, over in eight frames.
class WhiteFlashEffect : public Effect {
public:
    ~WhiteFlashEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override { return m_curve.IsOver() ? 1 : 0; }
    int GetLayer() override { return Objects::Layers::EffectLower; }

    Drawing::TextureBoard* m_pBoard = nullptr;
    FlashCurve m_curve;
};

// "画面色フラッシュ": the same flash in front of everything, in the colour the argument names (a colour
// word, six hexadecimal digits RRGGBB, or white).
class ColorFlashEffect : public Effect {
public:
    ~ColorFlashEffect() override;

    // The colour an argument gives: empty or unknown white, six bytes as "%x" reads them, else a word.
    static uint32_t ParseColor(const std::string& argument);

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override { return m_curve.IsOver() ? 1 : 0; }
    int GetLayer() override { return Objects::Layers::Mostfront; }

    Drawing::TextureBoard* m_pFlashBoard = nullptr;
    FlashCurve m_curve;
};

// "赤く点滅": a red veil over the faces that brightens to half opacity in 32 frames, darkens in 32 and
// rests 10, until the effect is removed.
class RedBlinkEffect : public Effect {
public:
    enum Phase : int32_t { Brightening = 0, Darkening = 1, Pausing = 2 };
    static constexpr int kPeak = 128;
    static constexpr int kStep = 4;
    static constexpr int kPause = 10;

    ~RedBlinkEffect() override;

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override { return 0; }
    int GetLayer() override { return Objects::Layers::EffectFace; }

    Drawing::TextureBoard* m_pBoard = nullptr;
    int32_t m_phase = Brightening;
    int32_t m_pause = 0;
};

// "キャラ光る": the outline of the character of a layer glows white, rising over 60 frames to the peak
// the argument gives (0-255, else 255) and fading over 10. Without a character, or without the glow
// picture, nothing can show: the effect ends at its first update with one log line.
class CharacterFlashEffect : public Effect {
public:
    enum Phase : int32_t { Brightening = 1, Fading = 2 };
    static constexpr int kRiseFrames = 60;
    static constexpr int kFadeFrames = 10;

    ~CharacterFlashEffect() override;

    // The peak opacity an argument gives: a decimal integer 0-255, anything else 255.
    static int ParsePeak(const std::string& argument);

    void Initialize() override;
    void Finalize() override;
    void Update() override;
    void Draw() override;
    int IsFinished() override { return m_finished; }
    int GetLayer() override { return Objects::Layers::EffectUpper; }

    Drawing::TextureBoard* m_pBoard = nullptr;
    int32_t m_finished = 0;
    Utility::IncrementCalculator m_curve;
    int32_t m_counter = 0;
    int32_t m_phase = Brightening;
    int32_t m_peak = 255;

private:
    // Clears the glow's alpha wherever the character's picture is transparent, on a copy of its own.
    void MaskWith(Drawing::TextureBoard* figure);
};

}  // namespace Effects
