#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/platform/Image.h"
#include "engine/platform/ReferenceQuadRenderer.h"

namespace Bench {

// One picture of the standard scene, at its place.
struct Placed {
    int x, y, width, height;
};

// The standard scene: a 1024 × 576 background, four 400 × 576 characters, a 1024 × 200 text box and
// forty 64 × 64 parts, in drawing order.
inline std::vector<Placed> StandardScene() {
    std::vector<Placed> scene = {{0, 0, 1024, 576}};
    for (int i = 0; i < 4; ++i) scene.push_back({i * 200, 0, 400, 576});
    scene.push_back({0, 376, 1024, 200});
    for (int i = 0; i < 40; ++i) scene.push_back({(i % 10) * 100 + 8, 40 + (i / 10) * 80, 64, 64});
    return scene;
}

// A translucent pattern, so that blending does real work on every pixel.
inline Platform::Image Picture(int width, int height, int seed) {
    Platform::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y,
                           static_cast<uint32_t>(128 + (x + y + seed) % 128) << 24 |
                               static_cast<uint32_t>((x * 3 + seed) & 0xFF) << 16 |
                               static_cast<uint32_t>((y * 5) & 0xFF) << 8 | static_cast<uint32_t>(seed * 40));
    return image;
}

// An opaque picture with detail in every pixel (full-screen pictures of the exchanges and transitions).
inline Platform::Image OpaquePicture(int width, int height, int seed) {
    Platform::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y,
                           0xFF000000u | static_cast<uint32_t>((x + seed * 90) & 0xFF) << 16 |
                               static_cast<uint32_t>((y * 2 + seed * 50) & 0xFF) << 8 |
                               static_cast<uint32_t>((x ^ y) & 0xFF));
    return image;
}

// Makes the standard scene's pictures in `folder`, a board of each placed in `boards`, and the same
// quad for the bare renderer. False when a board cannot be made.
inline bool AddStandardScene(const std::filesystem::path& folder, Drawing::TextureBoardManager& manager,
                             std::vector<Drawing::TextureBoard*>& boards,
                             Platform::ReferenceQuadRenderer& bare) {
    int seed = 0;
    for (const Placed& p : StandardScene()) {
        const Platform::Image image = Picture(p.width, p.height, seed++);
        const std::string path = (folder / ("board" + std::to_string(seed) + ".png")).string();
        image.SavePng(path);
        Drawing::TextureBoard* board = manager.CreateBoardFromImage(path);
        if (board == nullptr) return false;
        board->m_x = p.x;
        board->m_y = p.y;
        boards.push_back(board);
        bare.AddQuad(image, p.x, p.y);
    }
    return true;
}

}  // namespace Bench
