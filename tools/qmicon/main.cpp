// qmicon: makes a program's icon (an RGBA PNG) from a character grid.
//
//   qmicon <source> <output.png>
//
// The source lists its colours first, one a line: <character> <RRGGBBAA> (blank lines and lines
// starting with '#' are skipped). The line "pixels" ends the list; every non-empty line after it is one
// row of the picture, top row first, one listed character per pixel, all rows of one width.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Image.h"

namespace {

bool ParseColour(const std::string& line, char* key, uint32_t* argb) {
    std::istringstream in(line);
    std::string name;
    std::string hex;
    std::string rest;
    if (!(in >> name >> hex) || (in >> rest) || name.size() != 1 || hex.size() != 8) return false;
    char* end = nullptr;
    const unsigned long rgba = std::strtoul(hex.c_str(), &end, 16);
    if (end != hex.c_str() + hex.size()) return false;
    *key = name[0];
    *argb = static_cast<uint32_t>(((rgba & 0xFFu) << 24) | ((rgba >> 8) & 0xFFFFFFu));
    return true;
}

int Fail(const char* source, int lineNumber, const char* what) {
    std::fprintf(stderr, "qmicon: %s:%d: %s\n", source, lineNumber, what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qmicon <source> <output.png>\n");
        return 2;
    }
    std::ifstream source(argv[1]);
    if (!source) {
        std::fprintf(stderr, "qmicon: cannot read %s\n", argv[1]);
        return 1;
    }
    std::map<char, uint32_t> palette;
    std::vector<std::string> rows;
    bool inPixels = false;
    std::string line;
    int lineNumber = 0;
    while (std::getline(source, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (!inPixels) {
            if (line[0] == '#') continue;
            if (line == "pixels") {
                inPixels = true;
                continue;
            }
            char key = 0;
            uint32_t argb = 0;
            if (!ParseColour(line, &key, &argb) || !palette.emplace(key, argb).second)
                return Fail(argv[1], lineNumber, "malformed line");
            continue;
        }
        if (!rows.empty() && line.size() != rows.front().size())
            return Fail(argv[1], lineNumber, "row of another width");
        for (char c : line)
            if (palette.find(c) == palette.end()) return Fail(argv[1], lineNumber, "unlisted colour");
        rows.push_back(line);
    }
    if (rows.empty()) return Fail(argv[1], lineNumber, "no pixels");

    const int width = static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());
    Platform::Image icon(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) icon.SetPixel(x, y, palette[rows[y][x]]);
    if (!icon.SavePng(argv[2])) {
        std::fprintf(stderr, "qmicon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
