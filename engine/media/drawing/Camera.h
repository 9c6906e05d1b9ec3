#pragma once

#include "engine/media/drawing/Matrix.h"
#include "engine/platform/GraphicsDevice.h"

namespace Drawing {

// A viewport with a projection and a view: a plain holder that the scene fills and applies.
class Camera {
public:
    Camera() = default;
    virtual ~Camera() = default;

    // The fixed camera of a scene: a viewport of the size, and a projection with one unit per pixel
    // and y growing downward; the view is left alone.
    void SetupFixed(int width, int height);
    // Sets the device's viewport, projection and view to the camera's.
    void Apply(Platform::GraphicsDevice* device) const;

    Platform::Viewport m_viewport;
    Matrix m_projection;
    Matrix m_view;
};

}  // namespace Drawing
