// Draws the game's logo (a ball flying its long arc over the hills, "LT" in block strokes) at
// 512 x 512, encodes it as a JPEG and writes a C++ source holding it as base64 text: the share
// picture the game carries.
//   sharelogo OUT.cpp [OUT.jpg]
#include <stb_image_write.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "platform/Base64.h"

using engine::Color;
using engine::Paint;
using engine::Vector2;
namespace sdf = engine::sdf;

namespace {

// Coordinates run with y upwards, and later shapes cover earlier ones, so the order of the calls
// is the stacking order. The scale of 1 keeps one pixel per unit, which main relies on when it
// checks for 512 x 512.
engine::SpriteImage DrawLogo() {
    engine::SpriteDef def;
    def.size = {512, 512};
    def.paint = [](engine::SpritePainter& p) {
        // Evening sky.
        p.Fill(sdf::RoundBox({0, 0}, {512, 512}, 0),
               Paint::Linear({0, 512}, Color(0.16f, 0.36f, 0.78f), {0, 140}, Color(0.98f, 0.72f, 0.42f)));
        p.Fill(sdf::Circle({400, 380}, 46),
               Paint::Radial({400, 380}, 46, Color(1, 0.96f, 0.8f), Color(1, 0.85f, 0.5f)));
        // Two hills.
        p.Fill(sdf::Circle({120, -260}, 420), Paint::Solid(Color(0.2f, 0.55f, 0.26f)));
        p.Fill(sdf::Circle({470, -330}, 440), Paint::Solid(Color(0.14f, 0.45f, 0.22f)));
        // The throw: a dotted arc ending in the ball.
        for (int i = 0; i < 9; ++i) {
            // t stops at 8/9, so the last dot lands near (353, 233), at the ball's upper left
            // edge; t = 1 would give (390, 215), almost the ball's centre. The arc peaks at t =
            // 0.625, about y = 252.
            const float t = i / 9.0f;
            const Vector2 at(60 + t * 330, 150 + 260 * t * (1.25f - t));
            p.Fill(sdf::Circle(at, 6 + 3 * t), Paint::Solid(Color(1, 1, 1, 0.85f)));
        }
        // Goes down before the ball so that the ball covers all but the offset rim.
        p.Shadow(sdf::Circle({400, 210}, 44), {6, -8}, 10, Color(0, 0, 0, 0.35f));
        p.Fill(sdf::Circle({400, 210}, 44),
               Paint::Radial({385, 228}, 60, Color(1, 0.93f, 0.45f), Color(0.92f, 0.45f, 0.1f)));
        p.Stroke(sdf::Arc({400, 210}, 30, 1, 200, 340), 6, Paint::Solid(Color(0.75f, 0.25f, 0.05f)));
        // "LT" in white block strokes with a dark outline.
        const float w = 34;
        const std::vector<std::pair<Vector2, Vector2>> strokes = {
            {{110, 440}, {110, 300}},
            {{110, 300}, {190, 300}},  // L
            {{225, 440}, {325, 440}},
            {{275, 440}, {275, 300}},  // T
        };
        // All the dark strokes are painted before any white one. In a single pass, the outline of
        // a later stroke would cut across the white of an earlier one where they join.
        for (auto& [a, b] : strokes)
            p.Fill(sdf::Segment(a, b, w + 14), Paint::Solid(Color(0.1f, 0.12f, 0.25f)));
        for (auto& [a, b] : strokes)
            p.Fill(sdf::Segment(a, b, w), Paint::Solid(Color::White()));
    };
    return engine::SpriteLibrary::Rasterise(def, 1.0f);
}

// The JPEG encoder hands over its output in pieces, so each call appends to the vector passed as
// context.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: sharelogo OUT.cpp [OUT.jpg]\n");
        return 2;
    }
    const engine::SpriteImage img = DrawLogo();
    if (img.width != 512 || img.height != 512) {
        std::fprintf(stderr, "sharelogo: the logo came out %d x %d\n", img.width, img.height);
        return 1;
    }
    // JPEG has no alpha: flatten onto white, rows top first.
    std::vector<uint8_t> rgb(size_t(img.width) * img.height * 3);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Row 0 of the image is the bottom one, so output row 0 reads row 511.
            const uint8_t* s = img.At(x, img.height - 1 - y);
            // Blends by straight alpha: a channel of 100 at alpha 128 gives (12800 + 32385) / 255
            // = 177. The result never exceeds 255, so the cast is lossless.
            for (int c = 0; c < 3; ++c)
                rgb[(size_t(y) * img.width + x) * 3 + c] = uint8_t((s[c] * s[3] + 255 * (255 - s[3])) / 255);
        }
    std::vector<uint8_t> jpeg;
    if (!stbi_write_jpg_to_func(AppendBytes, &jpeg, img.width, img.height, 3, rgb.data(), 90)) {
        std::fprintf(stderr, "sharelogo: JPEG encoding failed\n");
        return 1;
    }
    if (argc > 2)
        std::ofstream(argv[2], std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
    const std::string b64 = platform::Base64Encode(jpeg.data(), jpeg.size());
    std::ofstream out(argv[1], std::ios::trunc);
    out << "// Made by tools/sharelogo at build time: the game's logo, 512 x 512 JPEG, base64.\n"
           "#include \"platform/SharePlugin.h\"\n\nnamespace platform {\n\nnamespace {\nconst char "
           "kPicture[] =\n";
    // The compiler joins adjacent literals, so the pieces form one string; 250 characters become
    // 100, 100 and 50. Base64 has no quotes or backslashes to escape.
    for (size_t i = 0; i < b64.size(); i += 100)
        out << "    \"" << b64.substr(i, 100) << "\"\n";
    out << ";\n}  // namespace\n\nconst char* SharePictureBase64() {\n    return kPicture;\n}\n\n}  // "
           "namespace platform\n";
    // A failed open also leaves the stream bad, so this one test covers it too.
    return out.good() ? 0 : 1;
}
