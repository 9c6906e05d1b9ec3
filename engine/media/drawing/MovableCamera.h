#pragma once

#include "engine/core/utility/IncrementCalculator.h"
#include "engine/media/drawing/Camera.h"

namespace Drawing {

// The scenario scene's camera: pans and zooms that glide over a number of frames with an ease-in
// curve. Panning moves the view; zooming narrows or widens the visible area about the screen centre.
class MovableCamera : public Camera {
public:
    MovableCamera() = default;
    ~MovableCamera() override = default;

    // Viewport, projection and view of the game size (the graphics object's, else the size given);
    // pan and zoom reset.
    void Initialize();
    void Initialize(int gameWidth, int gameHeight);
    void PanTo(int x, int y, int frames);
    // A scale of zero or below is ignored: it would leave no visible area.
    void ZoomTo(float scale, int frames);
    void ResetView(int frames);
    void UpdatePan();
    void UpdateZoom();

    Utility::IncrementCalculator m_panCalculatorX;
    Utility::IncrementCalculator m_panCalculatorY;
    int m_panFrames = -1;
    float m_panTargetX = 0.0f;
    float m_panTargetY = 0.0f;
    float m_panX = 0.0f;
    float m_panY = 0.0f;
    Utility::IncrementCalculator m_zoomCalculator;
    int m_zoomFrames = -1;
    float m_zoomTarget = 1.0f;
    float m_zoomScale = 1.0f;
    int m_gameWidth = 0;
    int m_gameHeight = 0;
};

}  // namespace Drawing
