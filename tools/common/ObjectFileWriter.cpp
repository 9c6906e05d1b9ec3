/*
 * Converts one JSON object description into bytes: type, name and image first, then a body laid
 * out by type. The helpers write the repeated structures, each list preceded by its count. Fields
 * go out in the order of the calls here, whatever their order in the JSON, so moving a call
 * changes the file format.
 */
#include "tools/common/ObjectFileWriter.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tools/common/BinaryWriter.h"

namespace ToolSupport {
namespace {

using nlohmann::json;

// A part list: per part an unused leading value, then the name, the position and the cells.
void PartList(BinaryWriter& out, const json& description, const char* key) {
    const json& parts = ListMember(description, key);
    // An absent list still writes its count, 0, so the lists after it keep their place.
    out.Int(static_cast<int64_t>(parts.size()));
    int64_t index = 0;
    for (const json& part : parts) {
        // The guard is needed because the const operator[] must not be used with a missing key.
        // The index advances for parts with an id too: three parts where only the second has id 7
        // get 0, 7 and 2.
        out.Int(part.contains("id") ? IntegerOf(part["id"], "id") : index);
        out.StringField(part, "name", true);
        out.Point(Member(part, "position"), "position");
        const json& cells = ListMember(part, "cells");
        out.Int(static_cast<int64_t>(cells.size()));
        for (const json& cell : cells) out.Cell(cell, "cells");
        ++index;
    }
}

// An animation list: per animation the name, the position and the frames.
void AnimationList(BinaryWriter& out, const json& description, const char* key) {
    const json& animations = ListMember(description, key);
    out.Int(static_cast<int64_t>(animations.size()));
    for (const json& animation : animations) {
        out.StringField(animation, "name", true);
        out.Point(Member(animation, "position"), "position");
        const json& frames = ListMember(animation, "frames");
        out.Int(static_cast<int64_t>(frames.size()));
        // Frame numbers restart at 0 in each animation.
        int64_t index = 0;
        for (const json& frame : frames) {
            out.Int(index++);
            out.Int(IntegerOf(Member(frame, "duration"), "duration"));
            out.Cell(Member(frame, "cell"), "cell");
        }
    }
}

// A fixed number of named cells, in the order given.
void Cells(BinaryWriter& out, const json& description, std::initializer_list<const char*> names) {
    const json& cells = Member(description, "cells");
    if (!cells.is_object()) throw std::runtime_error("cells: an object of named cells is expected");
    // The names fix the order and no count is written. A missing cell throws under its own name,
    // and extra cells in the object are ignored.
    for (const char* name : names) out.Cell(Member(cells, name), name);
}

}  // namespace

std::string WriteObjectFile(const json& description) {
    const json& typeValue = Member(description, "type");
    if (!typeValue.is_string()) throw std::runtime_error("type: a string is expected");
    const std::string type = typeValue.get<std::string>();
    // Refusing other types here lets the last branch below stand for scrollbar without testing it.
    if (type != "character" && type != "accessory" && type != "button" && type != "scrollbar")
        throw std::runtime_error("type: \"" + type + "\" is not character, accessory, button or scrollbar");
    BinaryWriter out;
    out.String(type);
    out.StringField(description, "name");
    out.StringField(description, "image");
    if (type == "character") {
        out.Point(Member(description, "hotSpot"), "hotSpot");
        out.Cell(Member(description, "body"), "body");
        PartList(out, description, "faces");
        PartList(out, description, "eyes");
        PartList(out, description, "cheeks");
        PartList(out, description, "mouths");
        AnimationList(out, description, "back");
        AnimationList(out, description, "front");
    } else if (type == "accessory") {
        out.Point(Member(description, "hotSpot"), "hotSpot");
        out.Cell(Member(description, "cell"), "cell");
        AnimationList(out, description, "animations");
    } else if (type == "button") {
        // Unlike the trailing texts, an absent sound is written as an empty string, so the cells
        // after it stay in the same order of fields.
        out.StringField(description, "sound", true);
        Cells(out, description, {"normal", "hover", "decided", "disabled"});
        // The two trailing texts are optional in the file: written only when described.
        if (description.contains("effect") || description.contains("spare"))
            out.StringField(description, "effect", true);
        // When only this text is described, the step above has already written an empty effect,
        // which keeps this one second. With neither described, the file ends after the cells.
        if (description.contains("spare")) out.StringField(description, "spare");
    } else {
        // IntegerOf turns true into 1 and false into 0, so a JSON boolean works here as well as a
        // number.
        out.Int(IntegerOf(Member(description, "vertical"), "vertical"));
        out.Int(IntegerOf(Member(description, "minimum"), "minimum"));
        out.Int(IntegerOf(Member(description, "maximum"), "maximum"));
        Cells(out, description, {"track", "knob", "knobPressed"});
    }
    return out.Bytes();
}

}  // namespace ToolSupport
