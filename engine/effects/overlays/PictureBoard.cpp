/*
 * Loads pictures into boards for the overlay effects and draws boards that may be null, so that
 * callers need not test each one.
 */
#include "engine/effects/overlays/PictureBoard.h"

#include "engine/core/debug/Log.h"
#include "engine/effects/sprites/SpriteStepEffect.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"

namespace Effects {

// The caller owns the board and has to destroy it.
Drawing::TextureBoard* LoadPictureBoard(const std::string& effect, const std::string& folder,
                                        const std::string& file) {
    const std::string path = SpriteStepEffect::PicturePath(folder, file);
    Drawing::TextureBoard* board = Drawing::TextureBoardManager::instance != nullptr
                                       ? Drawing::TextureBoardManager::instance->CreateBoardFromImage(path)
                                       : nullptr;
    // A missing board manager ends here too, with the same log line and a null result.
    if (board == nullptr) Debug::Log("<effect>%s: picture not found: %s", effect.c_str(), path.c_str());
    return board;
}

void DrawBoard(Drawing::TextureBoard* board) {
    if (board != nullptr) board->Draw(nullptr);
}

}  // namespace Effects
