// Draws the game's icon (a ball flying its long arc over the hills, on a rounded tile of evening
// sky) from one list of shapes in two ways: PNGs of the hicolor theme's sizes through the
// engine's sprite painter, and the same shapes as an SVG for the theme's scalable size. It also
// writes the window's icon as a C++ source of RGBA bytes for the desktop host.
//   appicon APP_ID ICON_DIR WINDOW_ICON.cpp
// ICON_DIR gets hicolor/NxN/apps/APP_ID.png and hicolor/scalable/apps/APP_ID.svg.
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/SpriteLibrary.h"

using engine::Color;
using engine::Paint;
using engine::Vector2;
namespace sdf = engine::sdf;

namespace {

constexpr float kSize = 512;  // design units, origin bottom left, y up
constexpr int kPngSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr int kWindowIconSize = 64;

// The tile every shape is clipped to.
constexpr Vector2 kTileMin{16, 16}, kTileMax{496, 496};
constexpr float kTileRadius = 96;

// One shape of the drawing with its paint. Both outputs read the same items, Raster through
// ShapeOf and Svg directly, so a new kind needs a case in both.
struct Item {
    enum class Kind { Box, Circle, Ring };
    Kind kind;
    Vector2 centre;  // Box: min corner
    Vector2 extent;  // Box: max corner; Circle and Ring: (radius, ring width)
    Paint paint;
};

// The list runs from back to front: each item is painted over the ones before it, in the PNGs as
// in the SVG, so moving an entry changes what covers what.
std::vector<Item> IconItems() {
    using K = Item::Kind;
    std::vector<Item> items = {
        // Evening sky.
        {K::Box, kTileMin, kTileMax,
         Paint::Linear({0, 496}, Color(0.16f, 0.36f, 0.78f), {0, 150}, Color(0.98f, 0.72f, 0.42f))},
        {K::Circle,
         {392, 392},
         {52, 0},
         Paint::Radial({392, 392}, 52, Color(1, 0.97f, 0.82f), Color(1, 0.86f, 0.52f))},
        // Two hills.
        {K::Circle, {470, -330}, {440, 0}, Paint::Solid(Color(0.14f, 0.45f, 0.22f))},
        {K::Circle, {110, -270}, {420, 0}, Paint::Solid(Color(0.2f, 0.56f, 0.26f))},
    };
    // The throw: a dotted arc rising from the left edge to the ball.
    for (int i = 0; i < 6; ++i) {
        // Six steps from 0 to 5/6.
        const float t = i / 6.0f;
        // A parabola that starts at (70, 150) and peaks at t = 0.6 with y = 258. The fourth dot (t
        // = 0.5) sits at (220, 255). The last one, near (320, 242), is about 60 units from the
        // ball's centre and so mostly hidden under the ball, which is painted later.
        const Vector2 at(70 + t * 300, 150 + 300 * t * (1.2f - t));
        items.push_back({K::Circle, at, {11 + 5 * t, 0}, Paint::Solid(Color(1, 1, 1, 0.9f))});
    }
    // The ball, with its rim.
    items.push_back({K::Circle,
                     {380, 236},
                     {74, 0},
                     Paint::Radial({360, 258}, 96, Color(1, 0.94f, 0.46f), Color(0.93f, 0.45f, 0.1f))});
    // Same centre and radius as the ball, and after it in the list, so the rim covers the ball's
    // edge.
    items.push_back({K::Ring, {380, 236}, {74, 12}, Paint::Solid(Color(0.62f, 0.2f, 0.04f))});
    return items;
}

// Turns an item into the painter's shape. Boxes get square corners here, since the clip to the
// tile rounds them.
engine::Shape ShapeOf(const Item& item) {
    switch (item.kind) {
        case Item::Kind::Box:
            return sdf::RoundBox(item.centre, item.extent, 0);
        case Item::Kind::Circle:
            return sdf::Circle(item.centre, item.extent.x);
        case Item::Kind::Ring:
            return sdf::Ring(item.centre, item.extent.x, item.extent.y);
    }
    // Reached only by a kind outside the enum: a circle of radius 0.
    return sdf::Circle(item.centre, 0);
}

// Rows top first, as PNG and SDL want them.
std::vector<uint8_t> Raster(int pixels) {
    // The drawing keeps its 512 design units at every size and only the scale changes: 16 pixels
    // give 16 / 512 = 1/32 pixel per unit. Each shape is intersected with the rounded tile on its
    // own, which leaves the corners outside the tile unpainted.
    engine::SpriteDef def;
    def.size = {kSize, kSize};
    def.paint = [](engine::SpritePainter& p) {
        const engine::Shape tile = sdf::RoundBox(kTileMin, kTileMax, kTileRadius);
        for (const Item& item : IconItems())
            p.Fill(sdf::Intersect(ShapeOf(item), tile), item.paint);
    };
    const engine::SpriteImage img = engine::SpriteLibrary::Rasterise(def, float(pixels) / kSize);
    // Starts fully transparent, so pixels the image does not cover stay clear. The loops stop at
    // the smaller of the two sizes, in case the rasterised image is not exactly `pixels` wide and
    // high.
    std::vector<uint8_t> rgba(size_t(pixels) * pixels * 4, 0);
    for (int y = 0; y < pixels && y < img.height; ++y)
        for (int x = 0; x < pixels && x < img.width; ++x)
            std::copy_n(img.At(x, img.height - 1 - y), 4, &rgba[(size_t(y) * pixels + x) * 4]);
    return rgba;
}

// SVG's y grows downwards.
float Flip(float y) {
    // For example, the sun's centre at y 392 comes out at 120.
    return kSize - y;
}

// Gives "#rrggbb" without the alpha, which callers write as a separate opacity. The sky's upper
// colour (0.16, 0.36, 0.78) becomes 41, 92, 199 and so "#295cc7".
std::string Hex(Color c) {
    // Exactly '#', six digits and the terminator. The clamp below keeps each channel at two
    // digits, so the text fits.
    char s[8];
    auto byte = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    std::snprintf(s, sizeof s, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return s;
}

std::string Stops(const Paint& p) {
    std::ostringstream s;
    s << "<stop offset=\"0\" stop-color=\"" << Hex(p.a) << "\" stop-opacity=\"" << p.a.a << "\"/>"
      << "<stop offset=\"1\" stop-color=\"" << Hex(p.b) << "\" stop-opacity=\"" << p.b.a << "\"/>";
    return s.str();
}

// One pass over the items fills two streams, the gradients into `defs` and the shapes into `body`,
// which are joined at the end. The clip path on the group does what the intersection with the tile
// does in Raster.
std::string Svg() {
    std::ostringstream defs, body;
    // An SVG rectangle is placed by its top left corner, which is the flipped maximum y, not the
    // minimum.
    defs << "<clipPath id=\"tile\"><rect x=\"" << kTileMin.x << "\" y=\"" << Flip(kTileMax.y) << "\" width=\""
         << kTileMax.x - kTileMin.x << "\" height=\"" << kTileMax.y - kTileMin.y << "\" rx=\"" << kTileRadius
         << "\"/></clipPath>\n";
    // Counts gradients only, so ids are unique and solid items use none: the sky is paint0, the
    // sun paint1, the ball paint2.
    int n = 0;
    for (const Item& item : IconItems()) {
        const Paint& p = item.paint;
        std::string fill = Hex(p.a);
        std::string opacity = std::to_string(p.a.a);
        if (p.kind != Paint::Kind::Solid) {
            const std::string id = "paint" + std::to_string(n++);
            // Gradient points are in the drawing's own units, so their y is flipped like that of
            // the shapes. The radial radius is read back as the x distance between the paint's two
            // points.
            if (p.kind == Paint::Kind::Linear)
                defs << "<linearGradient id=\"" << id << "\" gradientUnits=\"userSpaceOnUse\" x1=\""
                     << p.from.x << "\" y1=\"" << Flip(p.from.y) << "\" x2=\"" << p.to.x << "\" y2=\""
                     << Flip(p.to.y) << "\">" << Stops(p) << "</linearGradient>\n";
            else
                defs << "<radialGradient id=\"" << id << "\" gradientUnits=\"userSpaceOnUse\" cx=\""
                     << p.from.x << "\" cy=\"" << Flip(p.from.y) << "\" r=\"" << (p.to.x - p.from.x) << "\">"
                     << Stops(p) << "</radialGradient>\n";
            fill = "url(#" + id + ")";
            // The stops already carry the gradient's alpha; repeating it here would apply it
            // twice.
            opacity = "1";
        }
        switch (item.kind) {
            case Item::Kind::Box:
                body << "<rect x=\"" << item.centre.x << "\" y=\"" << Flip(item.extent.y) << "\" width=\""
                     << item.extent.x - item.centre.x << "\" height=\"" << item.extent.y - item.centre.y
                     << "\" fill=\"" << fill << "\" fill-opacity=\"" << opacity << "\"/>\n";
                break;
            case Item::Kind::Circle:
                body << "<circle cx=\"" << item.centre.x << "\" cy=\"" << Flip(item.centre.y) << "\" r=\""
                     << item.extent.x << "\" fill=\"" << fill << "\" fill-opacity=\"" << opacity << "\"/>\n";
                break;
            // A stroke lies half on each side of its circle: radius 74 and width 12 cover 68 to
            // 80.
            case Item::Kind::Ring:
                body << "<circle cx=\"" << item.centre.x << "\" cy=\"" << Flip(item.centre.y) << "\" r=\""
                     << item.extent.x << "\" fill=\"none\" stroke=\"" << fill << "\" stroke-opacity=\""
                     << opacity << "\" stroke-width=\"" << item.extent.y << "\"/>\n";
                break;
        }
    }
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n"
        << "<defs>\n"
        << defs.str() << "</defs>\n<g clip-path=\"url(#tile)\">\n"
        << body.str() << "</g>\n</svg>\n";
    return svg.str();
}

// Writes a source file that defines platform::WindowIcon() over a static array of 64 x 64 x 4 =
// 16384 numbers.
bool WriteWindowIcon(const std::string& path) {
    const std::vector<uint8_t> rgba = Raster(kWindowIconSize);
    std::ofstream out(path, std::ios::trunc);
    out << "// Made by tools/appicon at build time: the window's icon, RGBA, rows top first.\n"
           "#include \"platform/desktop/WindowIcon.h\"\n\nnamespace platform {\n\nnamespace {\n"
           "const unsigned char kPixels[] = {";
    // 24 numbers, or six pixels, to a line. The cast to int matters: a uint8_t would be streamed
    // as a character.
    for (size_t i = 0; i < rgba.size(); ++i)
        out << (i % 24 == 0 ? "\n    " : " ") << int(rgba[i]) << ",";
    out << "\n};\n}  // namespace\n\nWindowIconPixels WindowIcon() {\n    return {" << kWindowIconSize << ", "
        << kWindowIconSize << ", kPixels};\n}\n\n}  // namespace platform\n";
    return out.good();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: appicon APP_ID ICON_DIR WINDOW_ICON.cpp\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const std::string id = argv[1];
    const fs::path root = fs::path(argv[2]) / "hicolor";
    // Not checked: if a folder cannot be made, the write into it fails and is reported there.
    std::error_code ec;
    for (const int px : kPngSizes) {
        const fs::path dir = root / (std::to_string(px) + "x" + std::to_string(px)) / "apps";
        fs::create_directories(dir, ec);
        const std::vector<uint8_t> rgba = Raster(px);
        // The last argument is the length of a row in bytes, four per pixel with no padding.
        if (!stbi_write_png((dir / (id + ".png")).c_str(), px, px, 4, rgba.data(), px * 4)) {
            std::fprintf(stderr, "appicon: cannot write %s\n", (dir / (id + ".png")).c_str());
            return 1;
        }
    }
    fs::create_directories(root / "scalable" / "apps", ec);
    std::ofstream svg(root / "scalable" / "apps" / (id + ".svg"), std::ios::trunc);
    svg << Svg();
    // A stream that could not be opened is not good either, so this also catches a missing folder.
    // The window's icon is not attempted when the SVG failed.
    if (!svg.good() || !WriteWindowIcon(argv[3])) {
        std::fprintf(stderr, "appicon: cannot write the scalable or the window's icon\n");
        return 1;
    }
    return 0;
}
