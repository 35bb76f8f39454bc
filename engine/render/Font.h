#pragma once
// A TrueType font (stb_truetype) baked on demand into one alpha atlas per pixel size. The
// atlases are plain bitmaps: the GL renderer uploads them, tests can read them. Its metrics
// are what text layout (engine/ui/TextLayout) measures with.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"  // FontMetrics, DecodeUtf8

namespace engine {

class Font : public FontMetrics {
  public:
    // A glyph's quad relative to the pen on the baseline, y up, in atlas pixels, and its
    // texture corners.
    struct Glyph {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };
    struct Atlas {
        int pixelSize = 0;  // the em size the atlas was baked at
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;  // one coverage byte per texel, rows top first; freed once uploaded
        unsigned texture = 0;         // the renderer's handle, 0 until uploaded
    };

    ~Font() override;
    // Null with a message when the file is missing or not a font.
    [[nodiscard]] static std::unique_ptr<Font> Load(const std::string& path, std::string* error = nullptr);

    // The atlas for an em size in pixels (clamped to 4..200); baked the first time.
    Atlas& AtlasFor(int pixelSize);
    // The glyph of a code point in an atlas; characters the atlas lacks show as '?'.
    Glyph GlyphFor(const Atlas& atlas, uint32_t codepoint) const;
    // Vertical metrics for an em size of one unit: ascent (above the baseline, positive),
    // descent (below, positive) and the gap between lines.
    float ascent() const override { return ascent_; }
    float descent() const override { return descent_; }
    float lineGap() const override { return lineGap_; }
    // Advance of a code point for an em size of one unit.
    float Advance(uint32_t codepoint) const override;
    const std::map<int, Atlas>& atlases() const { return atlases_; }

  private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::map<int, Atlas> atlases_;
    float ascent_ = 0.9f, descent_ = 0.25f, lineGap_ = 0;
};

}  // namespace engine
