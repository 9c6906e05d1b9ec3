#pragma once

namespace Drawing {
class MovableCamera;
}

namespace Effects {

// What the zooming effects need of the scene that plays the story: its movable camera. The scenario
// scene provides it; a scene without one is not zoomed.
class IStoryCamera {
public:
    virtual Drawing::MovableCamera& StoryCamera() = 0;

protected:
    ~IStoryCamera() = default;
};

}  // namespace Effects
