/*
 * Finds a layer by name and picks out the board objects in it that have a board, in layer order;
 * two helpers destroy or set the opacity of a whole list of boards. The images returned are
 * borrowed pointers, good only while their owner keeps the objects.
 */
#include "engine/effects/copies/LayerImages.h"

#include "engine/core/debug/Log.h"
#include "engine/effects/sprites/BoardOpacity.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/Layer.h"
#include "engine/objects/ObjectManager.h"

namespace Effects {

std::vector<Objects::BoardObject*> LayerImages(const Objects::ObjectManager* objects,
                                               const std::string& effect, const std::string& position,
                                               int* layer) {
    std::vector<Objects::BoardObject*> images;
    const int index = Objects::ObjectManager::LayerIndexFromName(position);
    // Stored before the range check, so the caller receives the index of an unknown name too.
    if (layer != nullptr) *layer = index;
    if (index < 0 || index >= Objects::kLayerCount) {
        Debug::Log("<effect>%s: no layer named \"%s\"", effect.c_str(), position.c_str());
        return images;
    }
    if (objects == nullptr) return images;
    std::vector<Objects::Object*> inLayer;
    objects->GetLayerObjects(index, inLayer);
    for (Objects::Object* object : inLayer)
        if (auto* image = dynamic_cast<Objects::BoardObject*>(object);
            image != nullptr && image->m_pBoard != nullptr)
            images.push_back(image);
    return images;
}

void DestroyBoards(std::vector<Drawing::TextureBoard*>& boards) {
    for (Drawing::TextureBoard*& board : boards) DestroyBoard(board);
    // With the list empty, a second call, such as the destructor's after Finalize, does nothing.
    boards.clear();
}

void SetOpacities(const std::vector<Drawing::TextureBoard*>& boards, int alpha) {
    for (Drawing::TextureBoard* board : boards) SetOpacity(board, alpha);
}

}  // namespace Effects
