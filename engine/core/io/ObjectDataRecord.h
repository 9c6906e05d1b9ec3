#pragma once

#include <cstdint>
#include <string>

namespace IO {

// One "objectdata" row as read back for loading a slot.
struct ObjectDataRecord {
    int slot = 0;
    int layer = 0;
    std::string type;
    std::string name;
    int alpha = 0;
    int x = 0;
    int y = 0;
    int faceIndex = 0;
    int cheekIndex = 0;
    int cheekVisible = 0;
    int64_t id = 0;
    int offsetX = 0;
    int offsetY = 0;
    uint32_t colorLeftTop = 0;
    uint32_t colorLeftBottom = 0;
    uint32_t colorRightTop = 0;
    uint32_t colorRightBottom = 0;
};

// Values of the "type" column.
extern const char* const kObjectTypeCharacter;
extern const char* const kObjectTypeAccessory;
extern const char* const kObjectTypeBackground;
extern const char* const kObjectTypeEventImage;

}  // namespace IO
