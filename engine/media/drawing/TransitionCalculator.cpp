/*
 * Prepares a fade from a mask image and then advances it one step per call. Setup stores a level
 * and the original alpha for each pixel and writes the level into the picture as its first alpha.
 * Step works out from the current alphas where the band of levels lies, then moves the pixels
 * inside it towards their end value. Setup must come first, and the target must outlive the
 * transition, because only a plain pointer to it is kept.
 */
#include "engine/media/drawing/TransitionCalculator.h"

#include <algorithm>

#include "engine/media/drawing/Texture.h"
#include "engine/platform/GpuTexture.h"

namespace Utility {

TransitionCalculator::~TransitionCalculator() {
    // The target is borrowed, so it is forgotten and not deleted.
    m_pTarget = nullptr;
    ReleaseBuffers();
}

void TransitionCalculator::AllocateBuffers(int rowLength, int rowCount) {
    ReleaseBuffers();
    m_rowLength = rowLength;
    m_rowCount = rowCount;
    // Negative sizes become 0 here, as they would otherwise turn into huge unsigned values.
    const size_t size = static_cast<size_t>(std::max(rowLength, 0)) * std::max(rowCount, 0);
    m_levels.assign(size, 0);
    m_startAlpha.assign(size, 0);
}

void TransitionCalculator::ReleaseBuffers() {
    m_levels.clear();
    m_levels.shrink_to_fit();
    m_startAlpha.clear();
    m_startAlpha.shrink_to_fit();
    m_rowLength = 0;
    m_rowCount = 0;
}

void TransitionCalculator::Setup(Platform::GpuTexture* target, const std::string& maskName, int step,
                                 int band, int appear) {
    if (target == nullptr) return;
    m_appear = appear;
    m_pTarget = target;
    Drawing::Texture mask;
    uint8_t* maskPixels = nullptr;
    if (!mask.Load(m_textureFolder + maskName) || (maskPixels = mask.m_pTexture->Lock()) == nullptr) {
        // A null target marks the failure, which makes later Step calls return 0.
        m_pTarget = nullptr;
        return;
    }
    uint8_t* picture = target->Lock();
    if (picture == nullptr) {
        m_pTarget = nullptr;
        return;
    }
    m_step = step;
    m_band = band;
    // Only the area common to picture and mask takes part; picture pixels outside it keep their
    // alpha.
    m_width = std::min(target->Width(), mask.m_pTexture->Width());
    m_height = std::min(target->Height(), mask.m_pTexture->Height());
    AllocateBuffers(m_width, m_height);
    for (int i = 0; i < m_height; ++i) {
        for (int j = 0; j < m_width; ++j) {
            // Pixels take four bytes with alpha at offset 3 and red at 2. Picture, mask and level
            // buffer each have their own row width, so the three indexes differ.
            uint8_t& alpha = picture[(static_cast<size_t>(i) * target->Width() + j) * 4 + 3];
            const uint8_t red = maskPixels[(static_cast<size_t>(i) * mask.m_pTexture->Width() + j) * 4 + 2];
            // Red 128 over alpha 200 gives 128 / 255 * 200, cut to level 100.
            const int level = std::min(static_cast<int>(red / 255.0 * alpha), 255);
            const size_t at = static_cast<size_t>(i) * m_width + j;
            m_startAlpha[at] = alpha;
            m_levels[at] = static_cast<uint8_t>(level);
            alpha = static_cast<uint8_t>(level);
        }
    }
    target->Unlock();
}

int TransitionCalculator::Step() {
    if (m_pTarget == nullptr) return 0;
    uint8_t* picture = m_pTarget->Lock();
    if (picture == nullptr) return 0;
    const size_t pitch = static_cast<size_t>(m_pTarget->Width());
    auto alphaAt = [&](int i, int j) -> uint8_t& { return picture[(i * pitch + j) * 4 + 3]; };
    int lo = 0;
    int hi = 0;
    // When appearing, the brightest unfinished level is the band's top: 200 with a band of 64
    // gives 136 to 200. With nothing unfinished both ends are 0.
    if (m_appear != 0) {
        for (int i = 0; i < m_height; ++i)
            for (int j = 0; j < m_width; ++j) {
                const size_t at = static_cast<size_t>(i) * m_width + j;
                if (alphaAt(i, j) < m_startAlpha[at]) hi = std::max<int>(hi, m_levels[at]);
            }
        lo = std::max(hi - m_band, 0);
    } else {
        // When disappearing, the darkest level still visible is the bottom: 40 with a band of 64
        // gives 40 to 104. With nothing visible both ends are 255.
        lo = 255;
        for (int i = 0; i < m_height; ++i)
            for (int j = 0; j < m_width; ++j)
                if (alphaAt(i, j) != 0)
                    lo = std::min<int>(lo, m_levels[static_cast<size_t>(i) * m_width + j]);
        hi = std::min(lo + m_band, 255);
    }
    if (lo == hi) return 0;
    bool changed = false;
    for (int i = 0; i < m_height; ++i) {
        for (int j = 0; j < m_width; ++j) {
            const size_t at = static_cast<size_t>(i) * m_width + j;
            if (m_levels[at] < lo || m_levels[at] > hi) continue;
            changed = true;
            uint8_t& alpha = alphaAt(i, j);
            // Clamped so that no pixel passes its original alpha or drops below 0: alpha 190 with
            // step 16 and original 200 stops at 200.
            if (m_appear != 0)
                alpha =
                    static_cast<uint8_t>(std::min({alpha + m_step, 255, static_cast<int>(m_startAlpha[at])}));
            else
                alpha = static_cast<uint8_t>(std::max(alpha - m_step, 0));
        }
    }
    m_pTarget->Unlock();
    return changed ? 1 : 0;
}

}  // namespace Utility
