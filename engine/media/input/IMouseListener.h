#pragma once

#include "engine/media/input/Point.h"

namespace Input {

// Receives the mouse edges of each frame from the input manager. Every operation does nothing unless
// overridden; the point is in game coordinates and valid only for the call.
class IMouseListener {
public:
    virtual void OnLeftButtonDown(const Point& point) { (void)point; }
    virtual void OnLeftButtonUp(const Point& point) { (void)point; }
    virtual void OnRightButtonDown(const Point& point) { (void)point; }
    virtual void OnRightButtonUp(const Point& point) { (void)point; }
    // DirectInput's relative wheel value of the frame: 120 per notch, positive away from the user.
    virtual void OnWheel(int delta) { (void)delta; }
    virtual void OnMouseMove(const Point& point) { (void)point; }

protected:
    // Listeners are never deleted through this interface.
    ~IMouseListener() = default;
};

}  // namespace Input
