#pragma once
// Block lettering for signs in the world: text laid out on a 5 x 7 grid per glyph, each
// horizontal run of filled cells one box (runs repeated in the rows below merge into one
// taller box), so a word costs a few dozen boxes.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace lt::prefab {

// One box of lettering, in grid cells: x to the right, y up, the whole text centred on x = 0
// and y = 0; z is left to the builder.
struct BlockCell {
    float x, y;           // centre
    float width, height;  // extent
};

// Whether the glyph exists (A-Z, a-z drawn as capitals, 0-9, space and "m . - ! ?").
bool HasBlockGlyph(char c);

// The boxes of the text. Lines break at '\n'; each line is centred; unknown characters
// leave a blank the width of a glyph.
std::vector<BlockCell> BlockLayout(const std::string& text);

// Width and height of the laid-out text, in cells (0 x 0 for empty text).
struct BlockExtent {
    float width = 0, height = 0;
};
BlockExtent MeasureBlockText(const std::string& text);

}  // namespace lt::prefab
