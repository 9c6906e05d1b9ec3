#pragma once

#include <cstdint>
#include <string>

#include "engine/objects/Object.h"

namespace Objects {

// A full-screen event picture that fades in and out by its board's own alpha.
class EventImage : public Object {
public:
    enum State : int32_t { Still = 0, FadingIn = 1, FadingOut = 2 };

    EventImage() = default;
    ~EventImage() override;

    // A board of the whole picture shown at the game size, alpha 0 and fade step 16. Nothing for an
    // empty path; an earlier board is given back first.
    void SetImage(const std::string& path);
    // Sets the gallery group of a listed picture to seen.
    static void MarkSeen(const std::string& pictureFile);
    // The gallery group of a picture, or null when it is not listed.
    static const char* SeenGroupOf(const std::string& pictureFile);

    void Finalize() override;
    void Update() override;
    using Object::Draw;
    // Drawn at the object's position; the parent is ignored.
    void Draw(const Drawing::Matrix* parent) override;
    void Draw() override { Draw(nullptr); }

    // 2: fading out, then deleted.
    int32_t m_state = Still;
    Drawing::TextureBoard* m_pBoard = nullptr;
    int32_t m_fadeStep = 0;
};

}  // namespace Objects
