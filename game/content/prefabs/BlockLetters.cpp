/*
 * Turns a string into the boxes of block lettering. The text is split at newlines, each character
 * is looked up in a fixed table of bitmaps, and the filled cells of a glyph are merged into
 * rectangles. Measuring and layout share the same line splitter, width rule and advances, so the
 * centring agrees with the reported extent; change them together.
 */
#include "game/content/prefabs/BlockLetters.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace lt::prefab {

namespace {

constexpr int kColumns = 5, kRows = 7;
constexpr int kAdvance = kColumns + 1;  // one blank column between glyphs
constexpr int kLineAdvance = kRows + 2;

using Glyph = std::array<const char*, kRows>;

struct Entry {
    char c;
    // The layout reads columns 0 to 4 of each string without checking its length, so a new glyph
    // needs seven strings of five characters; an omitted row would be a null pointer.
    Glyph rows;
};

// Rows from the top; '#' is a filled cell.
constexpr Entry kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    // Lower-case m, so a distance reads "151m" rather than "151M".
    {'m', {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

// Letters are drawn as capitals, except 'm', which keeps its own lower-case glyph.
const Glyph* Find(char c) {
    // The cast is needed because toupper is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    if (c != 'm') c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Entry& e : kGlyphs)
        if (e.c == c) return &e.rows;
    return nullptr;
}

std::vector<std::string> Lines(const std::string& text) {
    // Starts with one line so that back() is valid at once. A trailing newline adds an empty last
    // line, which still counts towards the height.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

float LineWidth(const std::string& line) {
    // The blank column after the last glyph is not counted: two glyphs give 2 * 6 - 1 = 11. The
    // empty case stands apart because size() is unsigned and 0 - 1 would wrap to a huge width.
    return line.empty() ? 0.0f : static_cast<float>(line.size() * kAdvance - 1);
}

}  // namespace

bool HasBlockGlyph(char c) {
    return Find(c) != nullptr;
}

BlockExtent MeasureBlockText(const std::string& text) {
    // Lines returns one line even for empty text, which would otherwise measure 7 high.
    if (text.empty()) return {};
    const auto lines = Lines(text);
    BlockExtent e;
    for (const auto& line : lines)
        e.width = std::max(e.width, LineWidth(line));
    // The two blank rows below the last line are taken off again: one line is 7 high, two are 2 *
    // 9 - 2 = 16.
    e.height = static_cast<float>(lines.size() * kLineAdvance - (kLineAdvance - kRows));
    return e;
}

std::vector<BlockCell> BlockLayout(const std::string& text) {
    std::vector<BlockCell> cells;
    if (text.empty()) return cells;
    const auto lines = Lines(text);
    // y runs upwards, so lines go down from plus half the height: with two lines the tops lie at 8
    // and -1, and the last bottom at -8.
    const float top = 0.5f * MeasureBlockText(text).height;
    for (size_t l = 0; l < lines.size(); ++l) {
        const float left = -0.5f * LineWidth(lines[l]);
        const float lineTop = top - static_cast<float>(l * kLineAdvance);
        for (size_t g = 0; g < lines[l].size(); ++g) {
            const Glyph* glyph = Find(lines[l][g]);
            if (!glyph) continue;
            const float glyphLeft = left + static_cast<float>(g * kAdvance);
            // Runs of filled cells per row; a run that repeats the one just above it (same
            // columns) stretches that box down instead of starting a new one.
            struct Run {
                // c1 is one past the last filled column, so c1 - c0 is the width. top counts down
                // from the glyph's first row.
                int c0, c1, top, rows;
            };
            // open holds the runs that reach the row above, runs the finished ones. For 'L' the
            // one-cell stem stays open through rows 0 to 5, then the full-width foot fails to
            // match it, leaving two boxes.
            std::vector<Run> runs, open;
            for (int r = 0; r < kRows; ++r) {
                const char* row = (*glyph)[static_cast<size_t>(r)];
                std::vector<Run> next;
                for (int c = 0; c < kColumns;) {
                    if (row[c] != '#') {
                        ++c;
                        continue;
                    }
                    int end = c;
                    while (end < kColumns && row[end] == '#')
                        ++end;
                    auto above = std::find_if(open.begin(), open.end(),
                                              [&](const Run& o) { return o.c0 == c && o.c1 == end; });
                    if (above != open.end()) {
                        next.push_back({c, end, above->top, above->rows + 1});
                        // Removing the match leaves in open just the runs this row did not
                        // continue, which are stored as finished below. The copy comes first
                        // because erase invalidates the iterator.
                        open.erase(above);
                    } else {
                        next.push_back({c, end, r, 1});
                    }
                    c = end;
                }
                runs.insert(runs.end(), open.begin(), open.end());  // ended above this row
                open = std::move(next);
            }
            runs.insert(runs.end(), open.begin(), open.end());
            // For a lone 'L', left is -2.5 and lineTop 3.5: the stem {0, 1, 0, 6} becomes a 1 x 6
            // box centred at (-2, 0.5), and the foot {0, 5, 6, 1} a 5 x 1 box at (0, -3).
            for (const Run& run : runs)
                cells.push_back({glyphLeft + 0.5f * static_cast<float>(run.c0 + run.c1),
                                 lineTop - static_cast<float>(run.top) - 0.5f * static_cast<float>(run.rows),
                                 static_cast<float>(run.c1 - run.c0), static_cast<float>(run.rows)});
        }
    }
    return cells;
}

}  // namespace lt::prefab
