#pragma once

#include <string>

namespace Scenes {

// The message-board screen, told the sound and the picture to show before it is called: what the
// game's commands need to hand it by its registered name.
class IMessageBoardScreen {
public:
    virtual ~IMessageBoardScreen() = default;
    virtual void Setup(const std::string& soundName, const std::string& pictureName) = 0;
};

}  // namespace Scenes
