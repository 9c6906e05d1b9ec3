#pragma once

namespace Drawing {
class MovableCamera;
}

namespace Effects {

// What the zooms need of the scene that plays the story: the camera its layers are drawn through. The
// story interface carries it, so an effect finds it without knowing the scenario layer.
class IStoryCamera {
public:
    virtual Drawing::MovableCamera& StoryCamera() = 0;

protected:
    ~IStoryCamera() = default;
};

}  // namespace Effects
