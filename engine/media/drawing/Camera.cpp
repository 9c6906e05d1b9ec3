/*
 * Gives a camera a pixel-sized 2D projection and hands its three states to a device.
 */
#include "engine/media/drawing/Camera.h"

namespace Drawing {

void Camera::SetupFixed(int width, int height) {
    m_viewport = Platform::Viewport{0, 0, width, height, 0.0f, 1.0f};
    // Top is 0 and bottom is the height, so at 800 by 600 the point (0, 0) lies top left.
    m_projection = Matrix::OrthoOffCenterLH(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f,
                                            0.0f, 1000.0f);
}

void Camera::Apply(Platform::GraphicsDevice* device) const {
    if (device == nullptr) return;
    device->SetViewport(m_viewport);
    device->SetTransform(Platform::TransformKind::Projection, m_projection.Glm());
    device->SetTransform(Platform::TransformKind::View, m_view.Glm());
}

}  // namespace Drawing
