#pragma once

#include <list>
#include <string>

#include "engine/core/utility/Singleton.h"
#include "engine/media/drawing/Texture.h"
#include "engine/media/drawing/TextureBoard.h"

namespace Drawing {

// Owner of every texture board, and the place where textures are shared: a board of an image that a
// live board already shows, or of a GPU texture that a live board already wraps, gets that board's
// texture. A texture goes with the last board holding it. Factories never throw and leave nothing
// behind on failure: they log and return null. Main thread only.
class TextureBoardManager : public Utility::Singleton<TextureBoardManager> {
public:
    TextureBoardManager() = default;
    ~TextureBoardManager() override;

    TextureBoard* CreateBoard(int width, int height, int withBlankTexture);
    TextureBoard* CreateBoardWithImage(int width, int height, const std::string& path);
    TextureBoard* CreateBoardFromImage(const std::string& path);
    TextureBoard* CreateBoardWithDiskImage(int width, int height, const std::string& path);
    TextureBoard* CreateBlankBoard(int width, int height, int textureWidth, int textureHeight);
    // Takes the GPU texture over unless a live board already wraps it.
    TextureBoard* CreateBoardFromD3DTexture(int width, int height, int textureWidth, int textureHeight,
                                            Platform::GpuTexture* texture);
    TextureBoard* CreateScreenCaptureBoard(int withAlpha);
    TextureBoard* CloneBoard(const TextureBoard* board);

    // Removes the board and deletes it; a board the manager does not hold is only logged.
    void DestroyBoard(TextureBoard* board);
    void DestroyAll();

    // Gives the board a texture of its own when it shares one, so that its pixels can be written
    // without changing other boards. False when the board has no texture.
    bool MakeTextureUnique(TextureBoard* board);

    // Texture lookups for the board operations; each throws a new TextureException on failure.
    TextureHandle GetTexture(const std::string& path);
    TextureHandle GetDiskTexture(const std::string& path);
    TextureHandle GetTextureForD3DTexture(Platform::GpuTexture* texture);
    TextureHandle CreateBlankTexture(int width, int height);
    TextureHandle CreateScreenTexture(int withAlpha);

    const std::list<TextureBoard*>& Boards() const { return m_boards; }

private:
    TextureHandle FindByPath(const std::string& path) const;
    TextureBoard* Adopt(TextureBoard* board, bool ok);

    std::list<TextureBoard*> m_boards;
};

}  // namespace Drawing
