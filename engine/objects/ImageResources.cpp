/*
 * Looks up resource folders and hands texture boards back, coping with managers that do not exist.
 */
#include "engine/objects/ImageResources.h"

#include "engine/core/io/FileManager.h"
#include "engine/media/drawing/TextureBoardManager.h"

namespace Objects {

std::string TextureFolder() {
    if (IO::FileManager::instance == nullptr) return {};
    return IO::FileManager::instance->GetPath(IO::FileManager::Texture);
}

std::string MovieFolder() {
    if (IO::FileManager::instance == nullptr) return {};
    return IO::FileManager::instance->GetPath(IO::FileManager::Movie);
}

// The caller's pointer is cleared through the reference even without a manager, so a second call
// does nothing.
void ReleaseBoard(Drawing::TextureBoard*& board) {
    if (board != nullptr && Drawing::TextureBoardManager::instance != nullptr)
        Drawing::TextureBoardManager::instance->DestroyBoard(board);
    board = nullptr;
}

}  // namespace Objects
