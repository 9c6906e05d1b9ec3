#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace Platform {

class GraphicsDevice;

// One GPU texture of B, G, R, A texels, rows from the top (the layout of Platform::Image). Made only by
// GraphicsDevice. A texture the CPU reads or writes keeps a CPU copy: Lock hands it out and Unlock
// marks it changed, and the device uploads it on the main thread before the texture is next drawn, so
// another thread (a movie decoder) may write the copy under its owner's lock without touching GL.
// A texture without a copy gets one, read back from the GPU, at its first Lock (main thread only).
// Move-free and copy-free: the device and the boards refer to it by address.
class GpuTexture {
public:
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsRenderTarget() const { return m_framebuffer != 0; }
    bool HasCpuCopy() const { return !m_cpuCopy.empty(); }

    // Width × Height × 4 bytes, or null when no copy can be had.
    uint8_t* Lock();
    void Unlock() { m_dirty.store(true, std::memory_order_release); }

    // Times the pixels were sent to the GPU (creation included); tests check that drawing an unchanged
    // texture sends nothing.
    uint32_t UploadCount() const { return m_uploads; }

private:
    friend class GraphicsDevice;
    GpuTexture(GraphicsDevice* device, int width, int height)
        : m_device(device), m_width(width), m_height(height) {}

    GraphicsDevice* m_device;
    int m_width;
    int m_height;
    unsigned m_id = 0;
    unsigned m_framebuffer = 0;
    int m_filter = -1;
    uint64_t m_serial = 0;
    uint64_t m_stamp = 0;
    std::vector<uint8_t> m_cpuCopy;
    std::atomic<bool> m_dirty{false};
    uint32_t m_uploads = 0;
};

}  // namespace Platform
