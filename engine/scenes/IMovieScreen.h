#pragma once

#include <string>

namespace Scenes {

// The screen that plays one movie, told its movie's name before it starts: what the layers below
// the screens need to call it by its registered name.
class IMovieScreen {
public:
    virtual ~IMovieScreen() = default;
    virtual void SetMovieName(const std::string& name) = 0;
};

}  // namespace Scenes
