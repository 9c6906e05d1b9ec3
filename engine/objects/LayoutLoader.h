#pragma once

#include <string>
#include <vector>

namespace Objects {

class Object;

// Reads ".qmlay" layout files: a record count, then per record an unused value, the child's x and y,
// a type and its body. "board" records are picture cells below the texture folder's "UI\"; "accessory",
// "button" and "scrollbar" records name object files below the object folder's "Accessory\" or "UI\"
// (a button's name may carry "#" and the instance name the button takes).
class LayoutLoader {
public:
    LayoutLoader() = default;
    virtual ~LayoutLoader() = default;

    // Appends the children of the file at `path` to `list` (the caller owns them). 1 when every record
    // was read; 0 at the first damaged record or unknown type, keeping the children read before it.
    int Load(const std::string& path, std::vector<Object*>& list);

    // The object file part and the instance name of a button record: "file#name" gives ("file",
    // "name"), "file##name" the same, "file" gives ("file", "").
    static void SplitButtonName(const std::string& text, std::string& file, std::string& instance);
};

}  // namespace Objects
