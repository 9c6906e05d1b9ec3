// qmobj: writes a ".qmobj" object file (a character, an accessory, a button or a scroll bar) from a JSON
// description, for the sample game and the tests.
//
//   qmobj <description.json> <output.qmobj>
//
// Texts are UTF-8 and stored as such. A cell is [u, v, width, height] in pixels of the picture, a
// point is [x, y]. Every description has "type", "name" and "image" (the picture's file name below the
// texture folder's "Character\", "Accessory\" or "UI\" by type). By type:
//   "character": "hotSpot" point (the picture is drawn at its position minus x and plus y), "body"
//       cell, the part lists "faces", "eyes", "cheeks", "mouths" and the animation lists "back" (under
//       the body) and "front" (over everything). A missing list is empty.
//       part:      {"name": text, "position": point, "cells": [cell, ...], "id": optional integer}
//                  (eyes: the blink frames, cell 0 open; mouths: closed, half open, open)
//       animation: {"name": text, "position": point, "frames": [{"duration": n, "cell": cell}, ...]}
//   "accessory": "hotSpot" point, "cell" cell, "animations" list.
//   "button": "sound" (optional: the sound effect of a click), "cells": {"normal", "hover", "decided",
//       "disabled"}, then optionally "effect" (such as "拡大") and "spare" (a text the button keeps).
//   "scrollbar": "vertical" (1 or true: vertical), "minimum", "maximum" (the knob's pixel limits),
//       "cells": {"track", "knob", "knobPressed"}.
#include <nlohmann/json.hpp>

#include "tools/common/JsonTool.h"
#include "tools/common/ObjectFileWriter.h"

int main(int argc, char** argv) {
    return ToolSupport::RunJsonTool(argc, argv, "qmobj <description.json> <output.qmobj>",
                                    ToolSupport::WriteObjectFile);
}
