// qmlay: writes a ".qmlay" layout file from a JSON description, for the sample game and the tests.
//
//   qmlay <description.json> <output.qmlay>
//
// The description is {"records": [record, ...]}, records in drawing order (first drawn first). Every
// record has "x", "y" (the part's position in the layout) and "type":
//   "board":     "name", "image" (below the texture folder's "UI\"), "cell" [u, v, width, height]
//   "accessory": "file", an object file below the object folder's "Accessory\" (with its extension)
//   "button":    "file", an object file below "UI\", optionally followed by "#" and the name the
//                button takes in this layout ("ok_button.qmobj#ok")
//   "scrollbar": "file", an object file below "UI\"
// Texts are UTF-8.
#include <nlohmann/json.hpp>

#include "tools/common/JsonTool.h"
#include "tools/common/LayoutFileWriter.h"

int main(int argc, char** argv) {
    return ToolSupport::RunJsonTool(argc, argv, "qmlay <description.json> <output.qmlay>",
                                    ToolSupport::WriteLayoutFile);
}
