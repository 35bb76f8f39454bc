#pragma once
// Where a label's glyphs go, without drawing anything: rich-text tags dropped, lines broken at
// spaces when the label wraps, the size best fit picks, lines past the rect dropped, the block
// aligned in its rect. A renderer turns the lines into glyph quads; tests read them directly.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

class Text;

// What layout needs of a font, for an em size of one unit.
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    virtual float Advance(uint32_t codepoint) const = 0;
    // Above the baseline and below it, both positive, and the gap between lines.
    virtual float ascent() const = 0;
    virtual float descent() const = 0;
    virtual float lineGap() const = 0;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& s);

// Drops the rich-text tags labels may carry (b, i, color, size and their ends); their look is
// not drawn. Anything else between angle brackets is text.
std::string StripRichTextTags(const std::string& s);

struct TextLine {
    std::vector<uint32_t> cps;  // one space between words; carriage returns left out
    float width = 0;            // canvas units
    float x = 0;                // where the pen starts, after alignment
    float baseline = 0;
};

// Breaks code points into lines at newlines and, when `wrap`, before a word that would pass
// `maxWidth`; a word wider than that keeps a line of its own. There is always one line.
std::vector<TextLine> BreakLines(const FontMetrics& font, const std::vector<uint32_t>& cps, float size,
                                 float maxWidth, bool wrap);

struct TextLayout {
    float size = 0;        // the em size the label is drawn at (its fontSize, or best fit's pick)
    float lineHeight = 0;  // from one baseline to the next
    std::vector<TextLine> lines;
};

// The label's text laid out in `rect` (canvas units, y up).
TextLayout LayoutText(const Text& text, const Rect& rect, const FontMetrics& font);

}  // namespace engine
