#pragma once

#include <cstdint>

namespace Objects {

// One cell of a picture: its top-left corner in the picture and its size, in pixels.
class Board {
public:
    virtual ~Board() = default;

    int32_t m_u = 0;
    int32_t m_v = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
};

}  // namespace Objects
