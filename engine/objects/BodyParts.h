#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Board.h"

namespace Objects {

// A part of a character picture (eyes, mouth, cheeks): where its cells go and the cells themselves.
class BodyParts {
public:
    virtual ~BodyParts() = default;

    std::string m_name;
    int32_t m_x = 0;
    int32_t m_y = 0;
    std::vector<std::unique_ptr<Board>> m_cells;
};

}  // namespace Objects
