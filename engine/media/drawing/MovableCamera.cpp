/*
 * Glides the view and the visible area toward their targets. PanTo, ZoomTo and ResetView record a
 * target, a frame count and an eased distance; UpdatePan and UpdateZoom then move one frame per
 * call. Pan and zoom each have a countdown that runs from the frame count to 0 and rests at -1.
 * Panning rewrites the view and zooming the projection, so the two can run at the same time.
 */
#include "engine/media/drawing/MovableCamera.h"

#include "engine/media/drawing/DirectXGraphics.h"

namespace Drawing {
namespace {

Matrix ViewAt(float x, float y) {
    return Matrix::LookAtLH(x, y, -1.0f, x, y, 0.0f, 0.0f, 1.0f, 0.0f);
}

}  // namespace

void MovableCamera::Initialize() {
    const DirectXGraphics* graphics = DirectXGraphics::instance;
    Initialize(graphics != nullptr ? graphics->m_gameWidth : m_gameWidth,
               graphics != nullptr ? graphics->m_gameHeight : m_gameHeight);
}

void MovableCamera::Initialize(int gameWidth, int gameHeight) {
    m_gameWidth = gameWidth;
    m_gameHeight = gameHeight;
    SetupFixed(gameWidth, gameHeight);
    m_view = ViewAt(0.0f, 0.0f);
    m_panFrames = m_zoomFrames = -1;
    m_panTargetX = m_panTargetY = m_panX = m_panY = 0.0f;
    m_zoomTarget = m_zoomScale = 1.0f;
}

// The distance is taken from the current position, so a pan given during another goes on from
// where the camera is.
void MovableCamera::PanTo(int x, int y, int frames) {
    m_panFrames = frames;
    m_panTargetX = static_cast<float>(x);
    m_panTargetY = static_cast<float>(y);
    if (frames >= 1) {
        m_panCalculatorX.Initialize(Utility::IncrementCalculator::EaseIn, m_panTargetX - m_panX, frames);
        m_panCalculatorY.Initialize(Utility::IncrementCalculator::EaseIn, m_panTargetY - m_panY, frames);
    }
}

void MovableCamera::ZoomTo(float scale, int frames) {
    if (scale <= 0.0f) return;
    m_zoomTarget = scale;
    m_zoomFrames = frames;
    if (frames >= 1)
        m_zoomCalculator.Initialize(Utility::IncrementCalculator::EaseIn, scale - m_zoomScale, frames);
}

void MovableCamera::ResetView(int frames) {
    m_zoomTarget = 1.0f;
    m_zoomFrames = frames;
    if (frames >= 1)
        m_zoomCalculator.Initialize(Utility::IncrementCalculator::EaseIn, 1.0f - m_zoomScale, frames);
    PanTo(0, 0, frames);
}

void MovableCamera::UpdatePan() {
    if (m_panFrames < 0) return;
    // The calculator gives the distance still to go: all of it at the first update, none at the last.
    m_panX = m_panTargetX - m_panCalculatorX.GetValue(m_panFrames);
    m_panY = m_panTargetY - m_panCalculatorY.GetValue(m_panFrames);
    m_view = ViewAt(m_panX, m_panY);
    // A pan of 30 frames takes 31 updates, from 30 down to 0; at -1 further calls return at once.
    --m_panFrames;
}

void MovableCamera::UpdateZoom() {
    if (m_zoomFrames < 0) return;
    const float scale = m_zoomTarget - m_zoomCalculator.GetValue(m_zoomFrames);
    // Counted down before the check below, so a skipped step still uses up its frame.
    --m_zoomFrames;
    // An eased step that would leave no visible area is skipped.
    if (scale <= 0.0f) return;
    m_zoomScale = scale;
    const float cx = m_gameWidth * 0.5f;
    const float cy = m_gameHeight * 0.5f;
    const float hw = (m_gameWidth / m_zoomScale) * 0.5f;
    const float hh = (m_gameHeight / m_zoomScale) * 0.5f;
    // Bottom gets the larger y, so y grows downward. At 800×600 and scale 2 the area is x 200 to
    // 600, y 150 to 450.
    m_projection = Matrix::OrthoOffCenterLH(cx - hw, cx + hw, cy + hh, cy - hh, 0.0f, 1000.0f);
}

}  // namespace Drawing
