/*
 * Clones every usable image of one layer, once for each shift, and owns the clones until Finalize
 * or the destructor destroys them. A derived effect fills m_shifts, then calls CopyLayerImages,
 * and steps m_state in its own Update; FadeCopies closes the fade-out.
 */
#include "engine/effects/copies/BackgroundCopyEffect.h"

#include "engine/effects/copies/LayerImages.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/scenes/Scene.h"

namespace Effects {

BackgroundCopyEffect::~BackgroundCopyEffect() {
    DestroyBoards(m_copies);
}

void BackgroundCopyEffect::Finalize() {
    DestroyBoards(m_copies);
}

void BackgroundCopyEffect::CopyLayerImages(
    const std::function<void(Drawing::TextureBoard*, int dx, int dy)>& place) {
    const Objects::ObjectManager* objects =
        m_pOwnerScene != nullptr ? &m_pOwnerScene->m_objectManager : nullptr;
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    for (Objects::BoardObject* image : LayerImages(objects, m_name, m_position, &m_layerIndex)) {
        if (boards == nullptr) break;
        // Overwritten for each image, so the last one in the layer is left as the target.
        m_target.Reset(image);
        for (const auto& [dx, dy] : m_shifts) {
            Drawing::TextureBoard* copy = boards->CloneBoard(image->m_pBoard);
            if (copy == nullptr) continue;
            place(copy, dx, dy);
            m_copies.push_back(copy);
        }
    }
}

bool BackgroundCopyEffect::FadeCopies(int alpha) {
    if (alpha > 0) {
        SetOpacities(m_copies, alpha);
        return true;
    }
    // The copies keep their last opacity here; the derived Update sets m_done on its next call.
    m_counter = 0;
    m_state = kCopyFinished;
    return false;
}

void BackgroundCopyEffect::Draw() {
    for (Drawing::TextureBoard* copy : m_copies) copy->Draw(nullptr);
}

}  // namespace Effects
