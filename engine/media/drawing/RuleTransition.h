#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/GpuTexture.h"
#include "engine/platform/GraphicsDevice.h"

namespace Drawing {

// Wipes a picture in or out along the brightness of a grey rule image, with the pixels of the
// TransitionCalculator, computed on the GPU. Each pixel's level (the rule's red byte scaled by the
// pixel's own alpha) is fixed at Setup, and every pixel of one level changes alike, so one step is a
// walk over 256 levels: how far each level has come is a 256-entry table, and the device draws the
// picture through it (Platform::LevelMask) without the picture's texture ever being written.
class RuleTransition {
public:
    RuleTransition() = default;
    RuleTransition(const RuleTransition&) = delete;
    RuleTransition& operator=(const RuleTransition&) = delete;

    // Reads the picture's pixels and the rule image (the path as Texture::Load takes it). False
    // when there is nothing to do (no picture, no rule, no device): Step then returns 0 at once and the
    // picture is drawn as it is.
    bool Setup(Platform::GpuTexture* picture, const std::string& rulePath, int step, int band, int appear);
    // One step: 1 while pixels of some level are being changed, 0 when the transition is over.
    int Step();
    // The mask to draw the picture through (Platform::GraphicsDevice::SetLevelMask), or null.
    const Platform::LevelMask* Mask() const { return m_levelsTexture != nullptr ? &m_mask : nullptr; }
    // The alpha the picture shows now at level `level` for a pixel whose own alpha is `alpha`.
    int AlphaOf(int level, int alpha) const;
    void Release();

private:
    void UploadProgress();

    int m_appear = 1;
    int m_step = 1;
    int m_band = 64;
    // Per level: whether a pixel has it, the highest alpha of its pixels, and how far it has come
    // (its alpha change so far, at most 255).
    std::array<bool, 256> m_present{};
    std::array<int, 256> m_highestAlpha{};
    std::array<int, 256> m_progress{};
    std::unique_ptr<Platform::GpuTexture> m_levelsTexture;
    std::unique_ptr<Platform::GpuTexture> m_progressTexture;
    Platform::LevelMask m_mask;
};

}  // namespace Drawing
