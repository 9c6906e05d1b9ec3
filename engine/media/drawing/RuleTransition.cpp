/*
 * Turns a picture and a rule image into a table of 256 levels and moves a band of levels along it.
 * Setup sorts the pixels into levels and makes two textures: one with the fixed level of each
 * pixel, one with the progress of each level. Step advances the progress and uploads it, and Mask
 * gives the device both textures. Setup has to succeed before Step changes anything.
 */
#include "engine/media/drawing/RuleTransition.h"

#include <algorithm>
#include <vector>

#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/Texture.h"

namespace Drawing {

bool RuleTransition::Setup(Platform::GpuTexture* picture, const std::string& rulePath, int step, int band,
                           int appear) {
    // The tables below are built up by adding to them, so they must start empty. A Setup that
    // fails therefore also ends the transition before it.
    Release();
    Platform::GraphicsDevice* device = DirectXGraphics::CurrentDevice();
    if (picture == nullptr || device == nullptr) return false;
    Texture rule;
    if (!rule.Load(rulePath) || rule.m_pTexture == nullptr) return false;
    std::vector<uint8_t> rulePixels, picturePixels;
    if (!device->ReadPixels(*rule.m_pTexture, &rulePixels) || !device->ReadPixels(*picture, &picturePixels))
        return false;
    m_appear = appear;
    m_step = step;
    m_band = band;
    // Only the area that both images cover, from the top left corner, takes part.
    const int width = std::min(picture->Width(), rule.m_pTexture->Width());
    const int height = std::min(picture->Height(), rule.m_pTexture->Height());
    // The area's colours with the levels in place of the alpha: the picture's own texture is left
    // as it is (other boards of the file share it).
    std::vector<uint8_t> levels(static_cast<size_t>(width) * height * 4, 0);
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* texel = &picturePixels[(static_cast<size_t>(y) * picture->Width() + x) * 4];
            const int alpha = texel[3];
            const int red = rulePixels[(static_cast<size_t>(y) * rule.m_pTexture->Width() + x) * 4 + 2];
            // Byte 2 of a texel is red and byte 3 alpha. Red 128 with alpha 200 gives 100.39, cut
            // to level 100.
            const int level = std::min(static_cast<int>(red / 255.0 * alpha), 255);
            uint8_t* out = &levels[(static_cast<size_t>(y) * width + x) * 4];
            out[0] = texel[0];
            out[1] = texel[1];
            out[2] = texel[2];
            out[3] = static_cast<uint8_t>(level);
            opaque = opaque && alpha == 255;
            m_present[level] = true;
            m_highestAlpha[level] = std::max(m_highestAlpha[level], alpha);
        }
    }
    m_levelsTexture = device->CreateTexture(width, height, levels.data(), false);
    m_progressTexture = device->CreateTexture(256, 1, nullptr, true);
    if (m_levelsTexture == nullptr || m_progressTexture == nullptr) {
        Release();
        return false;
    }
    // The mask holds plain pointers to the two textures. They stay the same from step to step, so
    // the mask is built once.
    m_mask = Platform::LevelMask{
        m_levelsTexture.get(), m_progressTexture.get(), width, height, appear != 0, opaque};
    return true;
}

// With level 100, own alpha 200 and progress 30, an appearing pixel shows 130 and a vanishing one
// 70. The limits are the pixel's own alpha and 0.
int RuleTransition::AlphaOf(int level, int alpha) const {
    level = std::clamp(level, 0, 255);
    return m_appear != 0 ? std::min(level + m_progress[level], alpha)
                         : std::max(level - m_progress[level], 0);
}

int RuleTransition::Step() {
    if (m_levelsTexture == nullptr) return 0;
    int lo = 0;
    int hi = 0;
    if (m_appear != 0) {
        // The brightest level with a pixel not yet back at its own alpha sets the band.
        for (int level = 255; level >= 0; --level)
            if (m_present[level] && level + m_progress[level] < m_highestAlpha[level]) {
                hi = level;
                break;
            }
        // With a band of 64 and hi at 255, levels 191 to 255 advance together.
        lo = std::max(hi - m_band, 0);
    } else {
        // The darkest level still visible sets it.
        lo = 255;
        // Level 0 shows nothing and is never picked, so the search finds level 1 at the earliest;
        // a band of 64 then reaches 65.
        for (int level = 0; level < 256; ++level)
            if (m_present[level] && level - m_progress[level] > 0) {
                lo = level;
                break;
            }
        hi = std::min(lo + m_band, 255);
    }
    // When the search finds no level, both ends meet, at 0 when appearing and at 255 when
    // vanishing.
    if (lo == hi) return 0;
    bool changed = false;
    for (int level = lo; level <= hi; ++level) {
        if (!m_present[level]) continue;
        changed = true;
        // The cap keeps the value within the one byte that UploadProgress writes.
        m_progress[level] = std::min(m_progress[level] + m_step, 255);
    }
    if (changed) UploadProgress();
    return changed ? 1 : 0;
}

void RuleTransition::UploadProgress() {
    uint8_t* table = m_progressTexture->Lock();
    // A failed lock loses nothing: m_progress keeps the values, and the next upload writes the
    // whole table again.
    if (table == nullptr) return;
    for (int level = 0; level < 256; ++level) table[level * 4 + 2] = static_cast<uint8_t>(m_progress[level]);
    m_progressTexture->Unlock();
}

void RuleTransition::Release() {
    m_levelsTexture.reset();
    m_progressTexture.reset();
    // Cleared together with the textures, as it would otherwise point at freed ones.
    m_mask = Platform::LevelMask();
    m_present.fill(false);
    m_highestAlpha.fill(0);
    m_progress.fill(0);
}

}  // namespace Drawing
