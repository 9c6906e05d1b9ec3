/*
 * Converts a JSON list of records into a count followed by the records in list order. Each record
 * starts with the same four fields, and its type decides what follows. The bytes gather in a local
 * writer, so an exception part way through discards them.
 */
#include "tools/common/LayoutFileWriter.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tools/common/BinaryWriter.h"

namespace ToolSupport {

std::string WriteLayoutFile(const nlohmann::json& description) {
    const nlohmann::json& records = Member(description, "records");
    if (!records.is_array()) throw std::runtime_error("records: an array is expected");
    BinaryWriter out;
    out.Int(static_cast<int64_t>(records.size()));
    int64_t index = 0;
    for (const nlohmann::json& record : records) {
        // The number comes from the position in the list, not from the JSON. A first record of
        // type button at 10, 20 gives 0, 10, 20, "button", then its file.
        out.Int(index++);
        out.Int(IntegerOf(Member(record, "x"), "x"));
        out.Int(IntegerOf(Member(record, "y"), "y"));
        const nlohmann::json& typeValue = Member(record, "type");
        if (!typeValue.is_string()) throw std::runtime_error("type: a string is expected");
        const std::string type = typeValue.get<std::string>();
        out.String(type);
        if (type == "board") {
            out.StringField(record, "name");
            out.StringField(record, "image");
            out.Cell(Member(record, "cell"), "cell");
        } else if (type == "accessory" || type == "button" || type == "scrollbar") {
            out.StringField(record, "file");
        } else {
            throw std::runtime_error("type: \"" + type + "\" is not board, accessory, button or scrollbar");
        }
    }
    return out.Bytes();
}

}  // namespace ToolSupport
