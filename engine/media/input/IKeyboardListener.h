#pragma once

namespace Input {

// Receives the key edges of each frame from the input manager, as DirectInput key codes 0-255
// (28 Enter, 68 F10; see engine/platform/DirectInputKeys.h). Both operations do nothing unless overridden.
class IKeyboardListener {
public:
    virtual void OnKeyDown(int keyCode) { (void)keyCode; }
    virtual void OnKeyUp(int keyCode) { (void)keyCode; }

protected:
    // Listeners are never deleted through this interface.
    ~IKeyboardListener() = default;
};

}  // namespace Input
