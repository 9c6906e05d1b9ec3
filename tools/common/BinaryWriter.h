#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace ToolSupport {

// Builds the little-endian bytes of the game's binary resource files (object files, layouts): 32-bit
// integers, length-prefixed UTF-8 strings, pairs and cells, some of them taken from the values of a
// JSON description. A value of the wrong kind throws std::runtime_error naming the field.
class BinaryWriter {
public:
    void Int(int64_t value);
    // The byte count, then the UTF-8 bytes without terminator.
    void String(std::string_view utf8);
    void Pair(int64_t first, int64_t second);

    // [x, y]
    void Point(const nlohmann::json& value, std::string_view field);
    // [u, v, width, height]
    void Cell(const nlohmann::json& value, std::string_view field);
    // The member `key` of `object` as a string; "" when it is absent and `optional`.
    void StringField(const nlohmann::json& object, std::string_view key, bool optional = false);

    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// The integer at `value`, or std::runtime_error naming `field`.
int64_t IntegerOf(const nlohmann::json& value, std::string_view field);
// The member `key` of `object`, or std::runtime_error naming it.
const nlohmann::json& Member(const nlohmann::json& object, std::string_view key);
// The array member `key` of `object`; an absent member is an empty array.
const nlohmann::json& ListMember(const nlohmann::json& object, std::string_view key);

}  // namespace ToolSupport
