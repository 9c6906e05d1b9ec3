#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {
class GpuTexture;
}

namespace Utility {

// Wipes a picture in or out along the brightness of a grey mask: each pixel gets a level from the mask
// (scaled by its own alpha), and each step changes the alpha of the pixels whose levels lie in a band
// that moves as pixels complete: bright first when appearing, dark first when disappearing. Works on
// the CPU copy of the picture's texture, which must be the effect's own (TextureBoardManager::
// MakeTextureUnique), once per frame on the main thread.
class TransitionCalculator {
public:
    // Masks are read below `textureFolder` (engine text ending with a separator), which the owner
    // passes in: the drawing layer knows no resource folders of its own.
    explicit TransitionCalculator(std::string textureFolder) : m_textureFolder(std::move(textureFolder)) {}
    virtual ~TransitionCalculator();
    TransitionCalculator(const TransitionCalculator&) = delete;
    TransitionCalculator& operator=(const TransitionCalculator&) = delete;

    // The mask name is relative to the texture folder and includes its extension.
    void Setup(Platform::GpuTexture* target, const std::string& maskName, int step, int band, int appear);
    // 1 while pixels are still changing, 0 when the transition is over or there is nothing to do.
    int Step();

    void AllocateBuffers(int rowLength, int rowCount);
    void ReleaseBuffers();

    int m_appear = 1;
    Platform::GpuTexture* m_pTarget = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_step = 1;
    std::vector<uint8_t> m_levels;
    std::vector<uint8_t> m_startAlpha;
    int m_rowLength = 0;
    int m_rowCount = 0;
    int m_band = 64;

private:
    std::string m_textureFolder;
};

}  // namespace Utility
