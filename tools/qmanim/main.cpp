// qmanim: makes sheet animations (a sheet picture and its ".frm" frame list) from a text list, for the
// sample game.
//
//   qmanim <list> <output folder>
//
// Each line of the list (blank lines and lines starting with '#' are skipped) describes one animation:
//   <name> <cell width> <cell height> <columns> <frames> <milliseconds per frame> <colour RRGGBB>
// and writes <output>/Texture/Animation/<name>.png, <columns> cells to a row, each cell a disc of the
// colour that grows from frame to frame, and <output>/Texture/Animation/<name>.frm naming that sheet.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/io/LittleEndian.h"
#include "engine/platform/Image.h"

namespace {

namespace fs = std::filesystem;

struct Animation {
    std::string name;
    int cellWidth = 0;
    int cellHeight = 0;
    int columns = 0;
    int frames = 0;
    int milliseconds = 0;
    uint32_t rgb = 0;
};

bool Parse(const std::string& line, Animation* animation) {
    std::istringstream in(line);
    std::string colour;
    if (!(in >> animation->name >> animation->cellWidth >> animation->cellHeight >> animation->columns >>
          animation->frames >> animation->milliseconds >> colour))
        return false;
    animation->rgb = static_cast<uint32_t>(std::strtoul(colour.c_str(), nullptr, 16)) & 0xFFFFFFu;
    return animation->cellWidth > 0 && animation->cellHeight > 0 && animation->columns > 0 &&
           animation->frames > 0;
}

// Frame i: a soft-edged disc whose radius grows with i, so each step of the animation shows.
Platform::Image Sheet(const Animation& a) {
    const int rows = (a.frames + a.columns - 1) / a.columns;
    Platform::Image sheet(a.cellWidth * a.columns, a.cellHeight * rows, 0);
    for (int frame = 0; frame < a.frames; ++frame) {
        const int left = (frame % a.columns) * a.cellWidth;
        const int top = (frame / a.columns) * a.cellHeight;
        const double radius =
            (0.25 + 0.75 * (frame + 1) / a.frames) * std::min(a.cellWidth, a.cellHeight) / 2.0;
        for (int y = 0; y < a.cellHeight; ++y)
            for (int x = 0; x < a.cellWidth; ++x) {
                const double d = std::hypot(x + 0.5 - a.cellWidth / 2.0, y + 0.5 - a.cellHeight / 2.0);
                const double alpha = std::clamp(radius - d, 0.0, 1.0);
                sheet.SetPixel(left + x, top + y, (static_cast<uint32_t>(alpha * 255) << 24) | a.rgb);
            }
    }
    return sheet;
}

std::string FrameList(const Animation& a, const std::string& image) {
    std::string out;
    auto put = [&out](int32_t value) { IO::LittleEndian::AppendU32(out, static_cast<uint32_t>(value)); };
    const int rows = (a.frames + a.columns - 1) / a.columns;
    put(static_cast<int32_t>(image.size()));
    out += image;
    put(a.cellWidth * a.columns);
    put(a.cellHeight * rows);
    put(a.cellWidth);
    put(a.cellHeight);
    put(a.frames);
    for (int frame = 0; frame < a.frames; ++frame) {
        put(a.milliseconds);
        put(0);
    }
    return out;
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qmanim <list> <output folder>\n");
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::fprintf(stderr, "qmanim: cannot read %s\n", argv[1]);
        return 1;
    }
    const fs::path folder = fs::path(argv[2]) / "Texture" / "Animation";
    fs::create_directories(folder);
    std::string line;
    int lineNumber = 0;
    while (std::getline(list, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        Animation animation;
        if (!Parse(line, &animation)) {
            std::fprintf(stderr, "qmanim: %s:%d: malformed line\n", argv[1], lineNumber);
            return 1;
        }
        const std::string image = animation.name + ".png";
        if (!WriteFile(folder / image, Sheet(animation).EncodePng()) ||
            !WriteFile(folder / (animation.name + ".frm"), FrameList(animation, image))) {
            std::fprintf(stderr, "qmanim: cannot write %s\n", animation.name.c_str());
            return 1;
        }
    }
    return 0;
}
