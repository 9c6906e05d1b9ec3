#pragma once

#include <string>

namespace Drawing {

// What image loading throws inside the texture-board manager, as a pointer: whoever catches it logs
// the message with the path and deletes it.
class TextureException {
public:
    TextureException(std::string message, std::string path)
        : m_message(std::move(message)), m_path(std::move(path)) {}
    virtual ~TextureException() = default;

    std::string m_message;
    std::string m_path;
};

}  // namespace Drawing
