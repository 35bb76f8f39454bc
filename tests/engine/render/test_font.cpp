// Font loading, glyph atlases and UTF-8 decoding: the parts of text drawing that need no GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/render/Font.h"

namespace engine::test {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"ascii", "Hi!", {'H', 'i', '!'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes", "5\xE2\x82\xAC", {'5', 0x20AC}},
        {"four bytes", "\xF0\x9F\x8E\x81", {0x1F381}},
        {"cut short", "a\xE2\x82", {'a', 0xFFFD, 0xFFFD}},
        {"bad continuation", "\xC3(", {0xFFFD, '('}},
        {"stray continuation", "\x80x", {0xFFFD, 'x'}},
        {"empty", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.name;
}

TEST(FontTest, LoadRefusesMissingAndNonFontFiles) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    const auto notAFont = std::filesystem::temp_directory_path() / "lt_not_a_font.ttf";
    { std::ofstream(notAFont) << "hello, not a font at all"; }
    error.clear();
    EXPECT_EQ(Font::Load(notAFont.string(), &error), nullptr);
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(notAFont);
}

TEST(FontTest, AtlasHoldsGlyphsScaledToItsSize) {
    auto font = Font::Load(kDejaVu);
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    EXPECT_GT(font->ascent(), 0.5f);
    EXPECT_GT(font->descent(), 0.1f);
    Font::Atlas& small = font->AtlasFor(20);
    Font::Atlas& big = font->AtlasFor(80);
    EXPECT_EQ(&small, &font->AtlasFor(20));  // baked once
    EXPECT_GT(big.width, small.width);
    int covered = 0;
    for (uint8_t px : small.pixels)
        covered += px > 0;
    EXPECT_GT(covered, 500);

    const Font::Glyph a20 = font->GlyphFor(small, 'A'), a80 = font->GlyphFor(big, 'A');
    EXPECT_GT(a20.x1 - a20.x0, 5);
    EXPECT_NEAR((a80.y1 - a80.y0) / (a20.y1 - a20.y0), 4.0f, 0.5f);
    EXPECT_GT(a20.y1, 10);  // cap height sits above the baseline
    EXPECT_GE(a20.y0, -1);
    const Font::Glyph g = font->GlyphFor(small, 'g');
    EXPECT_LT(g.y0, -2);  // the descender goes below it
    // Latin-1 is baked; what lies beyond shows as '?'.
    const Font::Glyph e = font->GlyphFor(small, 0xE9), q = font->GlyphFor(small, '?'),
                      snow = font->GlyphFor(small, 0x2603);
    EXPECT_GT(e.y1, e.y0);
    EXPECT_EQ(snow.u0, q.u0);
    EXPECT_EQ(snow.v1, q.v1);
    EXPECT_FLOAT_EQ(font->Advance(0x2603), font->Advance('?'));
    EXPECT_GT(font->Advance('W'), font->Advance('i'));
}

// A sheet is as tall as its glyphs reach (and a row of gap), not the next power of two: the
// lowest glyph sits on its last rows, and every glyph's corners stay inside it.
TEST(FontTest, AtlasEndsBelowItsLastGlyph) {
    auto font = Font::Load(kDejaVu);
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    for (int size : {12, 16, 28, 40, 64, 76, 200}) {
        const Font::Atlas& atlas = font->AtlasFor(size);
        ASSERT_EQ(atlas.pixels.size(), size_t(atlas.width) * atlas.height) << size;
        float lowest = 0;
        for (uint32_t cp = 32; cp < 256; ++cp) {
            if (cp >= 127 && cp < 160) continue;
            const Font::Glyph g = font->GlyphFor(atlas, cp);
            EXPECT_GE(g.v1, 0.0f) << size << " " << cp;
            EXPECT_LE(g.v0, 1.0f) << size << " " << cp;
            lowest =
                std::max(lowest, g.v0 * float(atlas.height));  // v0: the glyph's lower edge, rows top first
        }
        EXPECT_GE(lowest, float(atlas.height - 2)) << size << ": " << atlas.width << "x" << atlas.height;
        // Its last row of glyphs keeps ink: the packer filled the sheet down to there.
        int inkRows = 0;
        for (int y = atlas.height - 4; y < atlas.height; ++y)
            inkRows +=
                std::any_of(&atlas.pixels[size_t(y) * atlas.width],
                            &atlas.pixels[size_t(y + 1) * atlas.width], [](uint8_t p) { return p > 0; });
        EXPECT_GT(inkRows, 0) << size;
    }
}

}  // namespace
}  // namespace engine::test
