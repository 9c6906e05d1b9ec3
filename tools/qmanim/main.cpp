// qmanim: makes sheet animations (a sheet picture and its ".frm" frame list) from a text list, for the
// sample game.
//
//   qmanim <list> <output folder>
//
// Each line of the list (blank lines and lines starting with '#' are skipped) describes one animation:
//   <name> <cell width> <cell height> <columns> <frames> <milliseconds per frame> <colour RRGGBB> [shape]
// and writes <output>/Texture/Animation/<name>.png, <columns> cells to a row, and
// <output>/Texture/Animation/<name>.frm naming that sheet. The shape of the cells, in the colour:
//   disc   (the default) a disc that grows from frame to frame
//   glow   a soft glow, brightest at its centre, that swells and shrinks back over the frames
//   petal  a petal that turns once over the frames
//   paper  a paper slip that flips over the frames (it narrows to an edge and widens again)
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
    std::string shape = "disc";
};

bool Parse(const std::string& line, Animation* animation) {
    std::istringstream in(line);
    std::string colour;
    if (!(in >> animation->name >> animation->cellWidth >> animation->cellHeight >> animation->columns >>
          animation->frames >> animation->milliseconds >> colour))
        return false;
    std::string shape;
    if (in >> shape) animation->shape = shape;
    if (animation->shape != "disc" && animation->shape != "glow" && animation->shape != "petal" &&
        animation->shape != "paper")
        return false;
    animation->rgb = static_cast<uint32_t>(std::strtoul(colour.c_str(), nullptr, 16)) & 0xFFFFFFu;
    return animation->cellWidth > 0 && animation->cellHeight > 0 && animation->columns > 0 &&
           animation->frames > 0;
}

// The coverage 0-1 of the cell point (px, py), relative to the cell's centre, in frame `frame`.
double Coverage(const Animation& a, int frame, double px, double py) {
    constexpr double kPi = 3.14159265358979;
    const double half = std::min(a.cellWidth, a.cellHeight) / 2.0;
    const double phase = static_cast<double>(frame) / a.frames;
    if (a.shape == "glow") {
        const double radius = half * (0.8 + 0.2 * std::sin(phase * 2.0 * kPi));
        const double fall = std::clamp(1.0 - std::hypot(px, py) / radius, 0.0, 1.0);
        return fall * fall;
    }
    if (a.shape == "petal" || a.shape == "paper") {
        const double turn = phase * 2.0 * kPi;
        const double c = std::cos(turn);
        const double s = std::sin(turn);
        // Turned into the piece's own axes.
        double u = (px * c + py * s) / half;
        const double v = (-px * s + py * c) / half;
        if (a.shape == "paper") {
            // Flipping about its long axis: the slip narrows to an edge and widens again.
            const double width = 0.15 + 0.45 * std::fabs(std::cos(turn * 0.5));
            return std::clamp((width - std::fabs(u)) * half, 0.0, 1.0) *
                   std::clamp((0.9 - std::fabs(v)) * half, 0.0, 1.0);
        }
        // A petal: an ellipse with a notch at its tip.
        u *= 1.6;
        const double edge = 0.9 - std::hypot(u, v);
        const double notch = std::hypot(u, v - 0.95) - 0.2;
        return std::clamp(std::min(edge, notch) * half, 0.0, 1.0);
    }
    const double radius = (0.25 + 0.75 * (frame + 1) / a.frames) * half;
    return std::clamp(radius - std::hypot(px, py), 0.0, 1.0);
}

// Frame i of the shape, so each step of the animation shows.
Platform::Image Sheet(const Animation& a) {
    const int rows = (a.frames + a.columns - 1) / a.columns;
    Platform::Image sheet(a.cellWidth * a.columns, a.cellHeight * rows, 0);
    for (int frame = 0; frame < a.frames; ++frame) {
        const int left = (frame % a.columns) * a.cellWidth;
        const int top = (frame / a.columns) * a.cellHeight;
        for (int y = 0; y < a.cellHeight; ++y)
            for (int x = 0; x < a.cellWidth; ++x) {
                const double alpha =
                    Coverage(a, frame, x + 0.5 - a.cellWidth / 2.0, y + 0.5 - a.cellHeight / 2.0);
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
