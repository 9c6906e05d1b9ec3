// qmpict: makes flat pictures (user-interface cells, frames, cursors) from a text list, for the sample
// game.
//
//   qmpict <list> <output folder>
//
// Blank lines and lines starting with '#' are skipped. A picture starts with
//   picture <path below the output folder> <width> <height>
// and is transparent until filled by the lines that follow it, each drawn over the ones before:
//   rect <x> <y> <width> <height> <colour AARRGGBB>     a filled rectangle
//   frame <x> <y> <width> <height> <thickness> <colour>  the border of a rectangle
// The picture is written as PNG when the next picture starts or the list ends.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/platform/Image.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    fs::path path;
    std::unique_ptr<Platform::Image> image;
};

void Fill(Platform::Image& image, int left, int top, int width, int height, uint32_t argb) {
    for (int y = std::max(top, 0); y < std::min(top + height, image.Height()); ++y)
        for (int x = std::max(left, 0); x < std::min(left + width, image.Width()); ++x)
            image.SetPixel(x, y, argb);
}

bool Write(const Picture& picture) {
    if (!picture.image) return true;
    fs::create_directories(picture.path.parent_path());
    const std::string bytes = picture.image->EncodePng();
    std::ofstream out(picture.path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return !bytes.empty() && static_cast<bool>(out);
}

bool ReadColour(std::istringstream& in, uint32_t* argb) {
    std::string text;
    if (!(in >> text) || text.size() != 8) return false;
    char* end = nullptr;
    *argb = static_cast<uint32_t>(std::strtoul(text.c_str(), &end, 16));
    return end != nullptr && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qmpict <list> <output folder>\n");
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::fprintf(stderr, "qmpict: cannot read %s\n", argv[1]);
        return 1;
    }
    const fs::path folder = argv[2];
    Picture current;
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "qmpict: %s:%d: %s\n", argv[1], lineNumber, what);
        return 1;
    };
    while (std::getline(list, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "picture") {
            std::string path;
            int width = 0;
            int height = 0;
            if (!(in >> path >> width >> height) || width <= 0 || height <= 0 || width > 4096 ||
                height > 4096 || path.find("..") != std::string::npos || fs::path(path).is_absolute())
                return fail("malformed picture line");
            if (!Write(current)) return fail("cannot write the picture before this line");
            current.path = folder / path;
            current.image = std::make_unique<Platform::Image>(width, height, 0);
            continue;
        }
        int x = 0, y = 0, width = 0, height = 0, thickness = 0;
        uint32_t argb = 0;
        if (!current.image) return fail("a shape before any picture");
        if (kind == "rect") {
            if (!(in >> x >> y >> width >> height) || !ReadColour(in, &argb))
                return fail("malformed rect line");
            Fill(*current.image, x, y, width, height, argb);
        } else if (kind == "frame") {
            if (!(in >> x >> y >> width >> height >> thickness) || !ReadColour(in, &argb))
                return fail("malformed frame line");
            Fill(*current.image, x, y, width, thickness, argb);
            Fill(*current.image, x, y + height - thickness, width, thickness, argb);
            Fill(*current.image, x, y, thickness, height, argb);
            Fill(*current.image, x + width - thickness, y, thickness, height, argb);
        } else {
            return fail("unknown line");
        }
    }
    if (!Write(current)) return fail("cannot write the last picture");
    return 0;
}
