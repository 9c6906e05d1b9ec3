/*
 * Turns C++ integers and strings and JSON values into bytes appended to one growing buffer. The
 * free functions look up and check JSON values, and the writer's methods pass the checked numbers
 * to Int, which the other methods build on. A failed check throws with the field's name in front
 * of the reason.
 */
#include "tools/common/BinaryWriter.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/io/LittleEndian.h"

namespace ToolSupport {
namespace {

[[noreturn]] void Fail(std::string_view field, std::string_view what) {
    throw std::runtime_error(std::string(field) + ": " + std::string(what));
}

}  // namespace

int64_t IntegerOf(const nlohmann::json& value, std::string_view field) {
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (!value.is_number_integer()) Fail(field, "an integer is expected");
    const int64_t number = value.get<int64_t>();
    // The range joins signed and unsigned 32 bits: -1 and 4294967295 both pass, and Int stores
    // both as FF FF FF FF.
    if (number < INT32_MIN || number > UINT32_MAX) Fail(field, "the value does not fit in 32 bits");
    return number;
}

const nlohmann::json& Member(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) Fail(key, "the enclosing value is not an object");
    const auto it = object.find(key);
    if (it == object.end()) Fail(key, "missing");
    return *it;
}

const nlohmann::json& ListMember(const nlohmann::json& object, std::string_view key) {
    // Static because a reference to it is returned and must outlive the call.
    static const nlohmann::json kEmpty = nlohmann::json::array();
    if (!object.is_object()) Fail(key, "the enclosing value is not an object");
    const auto it = object.find(key);
    if (it == object.end()) return kEmpty;
    if (!it->is_array()) Fail(key, "an array is expected");
    return *it;
}

void BinaryWriter::Int(int64_t value) {
    IO::LittleEndian::AppendU32(m_bytes, static_cast<uint32_t>(value));
}

void BinaryWriter::String(std::string_view utf8) {
    Int(static_cast<int64_t>(utf8.size()));
    m_bytes.append(utf8);
}

void BinaryWriter::Pair(int64_t first, int64_t second) {
    Int(first);
    Int(second);
}

void BinaryWriter::Point(const nlohmann::json& value, std::string_view field) {
    if (!value.is_array() || value.size() != 2) Fail(field, "[x, y] is expected");
    Pair(IntegerOf(value[0], field), IntegerOf(value[1], field));
}

void BinaryWriter::Cell(const nlohmann::json& value, std::string_view field) {
    if (!value.is_array() || value.size() != 4) Fail(field, "[u, v, width, height] is expected");
    // Numbers are appended as they are checked, so a bad third one throws with two already in the
    // buffer.
    for (const auto& number : value) Int(IntegerOf(number, field));
}

void BinaryWriter::StringField(const nlohmann::json& object, std::string_view key, bool optional) {
    // Only an absent key gives the empty string. A key present with null or a number still fails
    // below, and a non-object goes on to Member, which reports it.
    if (optional && object.is_object() && !object.contains(key)) {
        String("");
        return;
    }
    const nlohmann::json& value = Member(object, key);
    if (!value.is_string()) Fail(key, "a string is expected");
    String(value.get_ref<const std::string&>());
}

}  // namespace ToolSupport
