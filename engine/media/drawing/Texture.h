#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/GpuTexture.h"

namespace Drawing {

// The image information the loader reports for a file; zero for textures not made from a file.
struct ImageInfo {
    int width = 0;
    int height = 0;
};

// One GPU texture with the path it came from and the image size. Boards hold it through a shared
// handle (TextureHandle); it goes, with its GPU texture, when the last board does.
class Texture {
public:
    Texture();
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Always from the disk. The path is the engine's CP932 path (either separator).
    bool LoadFromFile(const std::string& path);
    // From the archives when the Pack setting is on, else from the disk.
    bool Load(const std::string& path);
    // Transparent pixels, kept in CPU memory as well because their owners write them (letters, effects).
    bool CreateBlank(int width, int height);
    // A copy of the game picture.
    bool CreateFromScreen(int withAlpha);
    // Takes the GPU texture over (it is released with this texture); path empty, size 0.
    void Adopt(Platform::GpuTexture* texture);
    void ReleaseTexture();

    std::unique_ptr<Platform::GpuTexture> m_pTexture;
    ImageInfo m_imageInfo;
    std::string m_path;
    int m_width = 0;
    int m_height = 0;

private:
    bool CreateFromBytes(const std::string& path, const std::vector<unsigned char>& bytes, bool found);
};

using TextureHandle = std::shared_ptr<Texture>;

}  // namespace Drawing
