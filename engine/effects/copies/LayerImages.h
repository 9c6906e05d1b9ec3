#pragma once

#include <string>
#include <vector>

namespace Objects {
class BoardObject;
class ObjectManager;
}  // namespace Objects

namespace Drawing {
class TextureBoard;
}

namespace Effects {

// The image objects (board objects with a board, backgrounds included) of the layer a position names,
// in layer order. A position that names no layer gives none and one log line naming the effect.
std::vector<Objects::BoardObject*> LayerImages(const Objects::ObjectManager* objects,
                                               const std::string& effect, const std::string& position,
                                               int* layer);

// Gives every board back to the board manager and empties the list.
void DestroyBoards(std::vector<Drawing::TextureBoard*>& boards);
// Sets the alpha of every board of the list.
void SetOpacities(const std::vector<Drawing::TextureBoard*>& boards, int alpha);

}  // namespace Effects
