/*
 * Creates boards, keeps them in one list and hands out the textures they show. Each factory builds
 * a board in steps and passes it with the outcome to Adopt, which either lists or deletes it.
 * During those steps the board calls back into the texture lookups here, which search the listed
 * boards for something to share before loading anew. There is no separate texture cache: the
 * boards' handles are what keeps a texture alive and findable.
 */
#include "engine/media/drawing/TextureBoardManager.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/debug/Log.h"
#include "engine/media/drawing/DirectXGraphics.h"
#include "engine/media/drawing/DrawingMessages.h"
#include "engine/media/drawing/TextureException.h"
#include "engine/platform/GpuTexture.h"
#include "engine/platform/GraphicsDevice.h"

namespace Drawing {

TextureBoardManager::~TextureBoardManager() {
    DestroyAll();
}

// Single exit for the factories. A board enters the list only when complete, so lookups and
// DestroyAll never meet a half-built one.
TextureBoard* TextureBoardManager::Adopt(TextureBoard* board, bool ok) {
    if (!ok) {
        delete board;
        return nullptr;
    }
    m_boards.push_back(board);
    return board;
}

TextureBoard* TextureBoardManager::CreateBoard(int width, int height, int withBlankTexture) {
    auto* board = new TextureBoard();
    bool ok = board->CreateVertex(width, height);
    // Just the value 1 asks for a blank texture; with another value the board starts without any.
    if (ok && withBlankTexture == 1) ok = board->CreateBlankTexture(width, height);
    return Adopt(board, ok);
}

TextureBoard* TextureBoardManager::CreateBoardWithImage(int width, int height, const std::string& path) {
    auto* board = new TextureBoard();
    const bool ok = board->CreateVertex(width, height) && board->LoadTexture(path);
    return Adopt(board, ok);
}

TextureBoard* TextureBoardManager::CreateBoardFromImage(const std::string& path) {
    auto* board = new TextureBoard();
    // The texture comes first here, unlike in the other factories, because the board takes its
    // size from it.
    const bool ok = board->LoadTexture(path) &&
                    board->CreateVertex(board->m_texture->m_width, board->m_texture->m_height);
    return Adopt(board, ok);
}

TextureBoard* TextureBoardManager::CreateBoardWithDiskImage(int width, int height, const std::string& path) {
    auto* board = new TextureBoard();
    return Adopt(board, board->SetupWithDiskImage(width, height, path));
}

// Board and texture sizes are separate, so the texture can be a larger sheet of which the board
// shows one cell at a time. A zero in either size is refused before anything is allocated.
TextureBoard* TextureBoardManager::CreateBlankBoard(int width, int height, int textureWidth,
                                                    int textureHeight) {
    if (width == 0 || height == 0 || textureWidth == 0 || textureHeight == 0) return nullptr;
    auto* board = new TextureBoard();
    const bool ok =
        board->CreateVertex(width, height) && board->CreateBlankTexture(textureWidth, textureHeight);
    return Adopt(board, ok);
}

TextureBoard* TextureBoardManager::CreateBoardFromD3DTexture(int width, int height, int textureWidth,
                                                             int textureHeight,
                                                             Platform::GpuTexture* texture) {
    if (texture == nullptr) return nullptr;
    auto* board = new TextureBoard();
    // The vertex is made first, so if that fails the GPU texture has not been taken over. A null
    // result therefore leaves it with the caller.
    const bool ok = board->CreateVertex(width, height) && board->SetD3DTexture(texture);
    if (Adopt(board, ok) == nullptr) return nullptr;
    // A newly wrapped texture has size 0, and the source rectangles divide by these fields, so the
    // caller's sizes are stored here.
    board->m_texture->m_width = textureWidth;
    board->m_texture->m_height = textureHeight;
    return board;
}

TextureBoard* TextureBoardManager::CreateScreenCaptureBoard(int withAlpha) {
    // Without a graphics instance the size falls back to 0 rather than reading through null.
    const int width = DirectXGraphics::instance != nullptr ? DirectXGraphics::instance->m_gameWidth : 0;
    const int height = DirectXGraphics::instance != nullptr ? DirectXGraphics::instance->m_gameHeight : 0;
    auto* board = new TextureBoard();
    const bool ok = board->CreateVertex(width, height) && board->LoadScreenTexture(withAlpha);
    return Adopt(board, ok);
}

// Copies the size and shares the texture only. Position, scale, rotations, blend mode, colours and
// source rectangle start at their defaults.
TextureBoard* TextureBoardManager::CloneBoard(const TextureBoard* source) {
    if (source == nullptr || source->GetD3DTexture() == nullptr) return nullptr;
    auto* board = new TextureBoard();
    // The source's own handle is shared, so a source the manager does not hold cannot make its texture
    // owned twice.
    const bool ok = board->CreateVertex(source->GetWidth(), source->GetHeight());
    if (ok) board->m_texture = source->m_texture;
    return Adopt(board, ok);
}

void TextureBoardManager::DestroyBoard(TextureBoard* board) {
    if (board == nullptr) return;
    // Compares pointers without reading through them, so a board deleted earlier can be passed in.
    if (std::find(m_boards.begin(), m_boards.end(), board) == m_boards.end()) {
        // Deleting a board that is not ours (or no longer) would free it twice.
        Debug::Log("%s", Messages::kDestroyUnknownBoard);
        return;
    }
    // Taken off the list before deletion, so the list holds no dangling pointer.
    m_boards.remove(board);
    delete board;
}

void TextureBoardManager::DestroyAll() {
    for (TextureBoard* board : m_boards) delete board;
    m_boards.clear();
}

// A copy is needed even for a sole holder if the texture has a path, since a later request could
// share it, or if it lacks a CPU copy to write to. False also covers a missing device and a failed
// read or creation; the board then keeps its old texture.
bool TextureBoardManager::MakeTextureUnique(TextureBoard* board) {
    if (board == nullptr || board->m_texture == nullptr || board->m_texture->m_pTexture == nullptr)
        return false;
    // Only a texture no other board holds and no later request of a file can find is already ours.
    if (board->m_texture.use_count() == 1 && board->m_texture->m_path.empty() &&
        board->m_texture->m_pTexture->HasCpuCopy())
        return true;
    Platform::GraphicsDevice* device = DirectXGraphics::CurrentDevice();
    if (device == nullptr) return false;
    Platform::GpuTexture& source = *board->m_texture->m_pTexture;
    // Read into a buffer of our own: a copy left on the shared texture would cost its memory and
    // make it look unique to the next board asking.
    std::vector<uint8_t> pixels;
    if (!device->ReadPixels(source, &pixels)) return false;
    auto copy = std::make_shared<Texture>();
    // The copy keeps no path: nobody asking for the file must get these changed pixels.
    copy->m_pTexture = device->CreateTexture(source.Width(), source.Height(), pixels.data(), true);
    if (copy->m_pTexture == nullptr) return false;
    // Taken from the old texture, not the GPU texture, because wrapped textures carry sizes given
    // by their creator.
    copy->m_width = board->m_texture->m_width;
    copy->m_height = board->m_texture->m_height;
    // Drops the board's share of the old texture, so GPU texture pointers fetched from this board
    // earlier must be fetched again.
    board->m_texture = copy;
    return true;
}

// Paths are compared byte for byte: "a\b.png" and "a/b.png" name the same file but do not match,
// so each gets its own texture.
TextureHandle TextureBoardManager::FindByPath(const std::string& path) const {
    // Blank, captured and wrapped textures have no path; an empty request never matches them.
    if (path.empty()) return nullptr;
    for (const TextureBoard* board : m_boards)
        if (board->m_texture != nullptr && board->m_texture->m_path == path) return board->m_texture;
    return nullptr;
}

TextureHandle TextureBoardManager::GetTexture(const std::string& path) {
    if (TextureHandle shared = FindByPath(path)) return shared;
    auto texture = std::make_shared<Texture>();
    // Thrown as a pointer to suit the handler in Attach; other callers must catch and delete it
    // likewise. The unfinished texture is freed by its handle.
    if (!texture->Load(path)) throw new TextureException(Messages::kLoadTextureFailed, path);
    return texture;
}

TextureHandle TextureBoardManager::GetDiskTexture(const std::string& path) {
    // A texture of this path on a live board is shared whichever source it was read from; only a
    // new one is sure to come from the disk.
    if (TextureHandle shared = FindByPath(path)) return shared;
    auto texture = std::make_shared<Texture>();
    if (!texture->LoadFromFile(path)) throw new TextureException(Messages::kLoadTextureFailed, path);
    return texture;
}

TextureHandle TextureBoardManager::GetTextureForD3DTexture(Platform::GpuTexture* gpuTexture) {
    // Searching first keeps one owner per GPU texture; a second wrapper would delete it twice. The
    // null test stops a null request from matching a board whose texture has no GPU texture.
    for (const TextureBoard* board : m_boards)
        if (board->m_texture != nullptr && board->m_texture->m_pTexture.get() == gpuTexture &&
            gpuTexture != nullptr)
            return board->m_texture;
    if (gpuTexture == nullptr) throw new TextureException(Messages::kLoadTextureFailed, "");
    auto texture = std::make_shared<Texture>();
    texture->Adopt(gpuTexture);
    return texture;
}

// Does no search, so each call gives a texture of its own.
TextureHandle TextureBoardManager::CreateBlankTexture(int width, int height) {
    auto texture = std::make_shared<Texture>();
    if (!texture->CreateBlank(width, height)) throw new TextureException(Messages::kLoadTextureFailed, "");
    return texture;
}

TextureHandle TextureBoardManager::CreateScreenTexture(int withAlpha) {
    auto texture = std::make_shared<Texture>();
    if (!texture->CreateFromScreen(withAlpha))
        throw new TextureException(Messages::kLoadBackbufferFailed, "");
    return texture;
}

}  // namespace Drawing
