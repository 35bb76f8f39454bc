// Text layout without a font file or GL: a font whose every glyph is half an em wide (a space a
// quarter), so widths and positions can be worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine::test {
namespace {

// Checks line breaking, best fit, alignment, truncation and tag removal against hand-worked
// numbers from a fixed font. BreakLines is called directly on decoded code points, while the later
// tests pass a Text, a rect and the font to LayoutText and read back the size, line height and
// placed lines. Ascent and descent add up to one em and the line gap is zero, so at single spacing
// the line height equals the font size. y grows upwards, so the first line has the highest
// baseline.
class HalfEmFont : public FontMetrics {
  public:
    // Advances are in ems: multiplied by the font size they give units, so a letter at size 10 is
    // 5 wide.
    float Advance(uint32_t cp) const override { return cp == ' ' ? 0.25f : 0.5f; }
    float ascent() const override { return 0.8f; }
    float descent() const override { return 0.2f; }
    float lineGap() const override { return 0; }
};

// Code points beyond ASCII become '#', because a cast to char would cut them down to one
// meaningless byte. Compare such lines by count, not by this text.
std::vector<std::string> LineTexts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const TextLine& l : lines) {
        std::string s;
        for (uint32_t cp : l.cps)
            s += cp < 0x80 ? char(cp) : '#';
        out.push_back(s);
    }
    return out;
}

// Widgets are not copied: each case fills a label of its own.
void Fill(Text& t, std::string s, int fontSize = 10) {
    t.text = std::move(s);
    t.fontSize = fontSize;
}

TEST(TextLayoutTest, BreaksLinesAtSpacesWhenTheyWrap) {
    // The space at a break belongs to neither line: at width 59 the first line is "one two", 32.5
    // wide. At width 20 "three" is 25 wide and still stays whole, since words are not split. A
    // carriage return before a newline leaves no glyph behind.
    struct Case {
        const char* name;
        std::string text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    // At size 10 a glyph is 5 units and a space 2.5: "one two three" is 60 wide.
    const Case cases[] = {
        {"fits exactly", "one two three", 60, true, {"one two three"}},
        {"a unit short", "one two three", 59, true, {"one two", "three"}},
        {"narrow", "one two three", 20, true, {"one", "two", "three"}},
        {"overflow keeps one line", "one two three", 10, false, {"one two three"}},
        {"a long word keeps a line of its own", "a verylongword b", 20, true, {"a", "verylongword", "b"}},
        {"newlines always break", "ab\ncd", 500, true, {"ab", "cd"}},
        {"newlines break without wrap too", "ab\r\ncd", 10, false, {"ab", "cd"}},
        {"empty lines stay", "ab\n\ncd", 500, true, {"ab", "", "cd"}},
        {"runs of spaces are one", "a   b", 500, true, {"a b"}},
        {"empty text is one empty line", "", 500, true, {""}},
    };
    const HalfEmFont font;
    for (const Case& c : cases) {
        const std::vector<TextLine> lines = BreakLines(font, DecodeUtf8(c.text), 10, c.width, c.wrap);
        EXPECT_EQ(LineTexts(lines), c.lines) << c.name;
        for (const TextLine& l : lines) {
            // The reported width must match the code points that were kept. A space dropped at a
            // break but still counted would shift centred and right-aligned lines.
            float measured = 0;
            for (uint32_t cp : l.cps)
                measured += font.Advance(cp) * 10;
            EXPECT_FLOAT_EQ(l.width, measured) << c.name;
        }
    }
}

TEST(TextLayoutTest, BestFitPicksTheLargestSizeThatFitsWithinItsRange) {
    struct Case {
        const char* name;
        std::string text;
        Rect rect;
        int minSize, maxSize;
        float size;
    };
    const Case cases[] = {
        // One line of two glyphs: as tall as the rect lets it be (line height = size).
        {"limited by height", "ab", {0, 0, 100, 24}, 10, 40, 24},
        // Ten glyphs are five ems wide.
        {"limited by width", "abcdefghij", {0, 0, 100, 100}, 10, 40, 20},
        // Wrapped onto two lines of two glyphs each: 30 wide at size 30, 31 would not fit.
        {"wraps to grow", "ab cd", {0, 0, 30, 100}, 10, 40, 30},
        {"grows up to maxSize", "ab", {0, 0, 1000, 1000}, 10, 40, 40},
        {"shrinks no further than minSize", "a long text that never fits", {0, 0, 20, 5}, 10, 40, 10},
        {"minSize above maxSize wins", "ab", {0, 0, 1000, 1000}, 30, 20, 30},
        {"sizes below one are one", "abcdefghij", {0, 0, 1, 1}, -5, 0, 1},
    };
    const HalfEmFont font;
    for (const Case& c : cases) {
        Text t;
        // 99 is the expected size of none of the cases, so a result that merely echoed fontSize
        // would fail.
        Fill(t, c.text, 99);
        t.bestFit = true;
        t.minSize = c.minSize;
        t.maxSize = c.maxSize;
        EXPECT_FLOAT_EQ(LayoutText(t, c.rect, font).size, c.size) << c.name;
    }
    Text fixed;
    // At size 33 the ten glyphs are 165 wide in a rect of 10, so the size holds even when the text
    // plainly does not fit.
    Fill(fixed, "abcdefghij", 33);
    EXPECT_FLOAT_EQ(LayoutText(fixed, {0, 0, 10, 10}, font).size, 33)
        << "without best fit the font size holds";
}

TEST(TextLayoutTest, AlignsTheBlockInItsRect) {
    // Horizontally the free space is 200 - 10 = 190, so the centred x is 10 + 95 = 105 and the
    // right one 200. Baselines lie 8 below the top of the block: 120 - 8 = 112 for upper, 75 - 8 =
    // 67 for middle and 30 - 8 = 22 for lower.
    struct Case {
        Text::Alignment alignment;
        float x, baseline;
    };
    // Rect x 10..210, y 20..120; "ab" at size 10 is 10 wide, one line 10 high, ascent 8.
    const Case cases[] = {
        {Text::Alignment::UpperLeft, 10, 112},    {Text::Alignment::UpperCenter, 105, 112},
        {Text::Alignment::UpperRight, 200, 112},  {Text::Alignment::MiddleLeft, 10, 67},
        {Text::Alignment::MiddleCenter, 105, 67}, {Text::Alignment::MiddleRight, 200, 67},
        {Text::Alignment::LowerLeft, 10, 22},     {Text::Alignment::LowerCenter, 105, 22},
        {Text::Alignment::LowerRight, 200, 22},
    };
    const HalfEmFont font;
    for (const Case& c : cases) {
        Text t;
        Fill(t, "ab");
        t.alignment = c.alignment;
        const TextLayout layout = LayoutText(t, {10, 20, 200, 100}, font);
        // Stops the test before lines[0] is read from an empty layout.
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_FLOAT_EQ(layout.lines[0].x, c.x) << int(c.alignment);
        EXPECT_FLOAT_EQ(layout.lines[0].baseline, c.baseline) << int(c.alignment);
    }
}

TEST(TextLayoutTest, LinesOfABlockAlignEachAndStepByTheLineHeight) {
    const HalfEmFont font;
    Text t;
    Fill(t, "abcd\nab");
    t.alignment = Text::Alignment::MiddleRight;
    t.lineSpacing = 1.5f;
    const TextLayout layout = LayoutText(t, {0, 0, 100, 100}, font);
    ASSERT_EQ(layout.lines.size(), 2u);
    // Spacing multiplies the height of a line: 1.5 times 10.
    EXPECT_FLOAT_EQ(layout.lineHeight, 15);
    EXPECT_FLOAT_EQ(layout.lines[0].baseline - layout.lines[1].baseline, 15);
    // Each line ends at the right edge; the block of 30 is centred on 50.
    EXPECT_FLOAT_EQ(layout.lines[0].x + layout.lines[0].width, 100);
    EXPECT_FLOAT_EQ(layout.lines[1].x + layout.lines[1].width, 100);
    // The block runs from 35 to 65, and the first baseline lies one ascent below its top. The
    // extra spacing does not push the first line down.
    EXPECT_FLOAT_EQ(layout.lines[0].baseline, 65 - 8);

    t.lineSpacing = 0;
    EXPECT_FLOAT_EQ(LayoutText(t, {0, 0, 100, 100}, font).lineHeight, 10) << "no spacing reads as single";
}

TEST(TextLayoutTest, TruncationDropsLinesPastTheRectButKeepsTheFirst) {
    // Three lines of 10 need 30. A height of 25 leaves room for two and drops the third whole, and
    // a height of exactly 30 still counts as fitting.
    struct Case {
        const char* name;
        float height;
        Text::VerticalOverflow overflow;
        size_t lines;
    };
    const Case cases[] = {
        {"room for two", 25, Text::VerticalOverflow::Truncate, 2},
        {"room for all", 30, Text::VerticalOverflow::Truncate, 3},
        {"no room still shows the first", 1, Text::VerticalOverflow::Truncate, 1},
        {"overflow keeps all", 1, Text::VerticalOverflow::Overflow, 3},
    };
    const HalfEmFont font;
    for (const Case& c : cases) {
        Text t;
        Fill(t, "a\nb\nc");
        t.verticalOverflow = c.overflow;
        const TextLayout layout = LayoutText(t, {0, 0, 100, c.height}, font);
        EXPECT_EQ(layout.lines.size(), c.lines) << c.name;
        // Lines are dropped from the end, so the first one stays even when the rect is lower than
        // a line.
        EXPECT_EQ(LineTexts(layout.lines)[0], "a") << c.name;
    }
}

TEST(TextLayoutTest, RichTextTagsAreDroppedAndOtherBracketsKept) {
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"<b>Bold</b> and <i>slanted</i>", "Bold and slanted"},
        {"<color=#FFD700>+250</color> coins", "+250 coins"},
        {"<size=60>BIG</size>", "BIG"},
        {"I <3 it", "I <3 it"},
        {"<u>not ours</u>", "<u>not ours</u>"},
        {"<b unclosed", "<b unclosed"},
        {"a < b > c", "a < b > c"},
    };
    const HalfEmFont font;
    for (const Case& c : cases) {
        // The tags are checked twice, in the stripping function alone and through LayoutText,
        // which gets the raw text and has to remove them itself.
        EXPECT_EQ(StripRichTextTags(c.text), c.shown) << c.text;
        Text t;
        Fill(t, c.text);
        // Without wrapping the result is one line, which can be compared with the whole shown
        // text.
        t.horizontalOverflow = Text::HorizontalOverflow::Overflow;
        EXPECT_EQ(LineTexts(LayoutText(t, {0, 0, 1000, 100}, font).lines), std::vector<std::string>{c.shown})
            << "laid out without the tags: " << c.text;
    }
}

TEST(TextLayoutTest, MultiByteCharactersAreOneGlyphEach) {
    const HalfEmFont font;
    Text t;
    // Ten bytes make seven code points: \xC3\xA9 is one character of two bytes and \xE2\x82\xAC
    // one of three. The space also ends the \xA9 escape, which would otherwise take in the 5 as
    // another hex digit.
    Fill(t, "caf\xC3\xA9 5\xE2\x82\xAC");
    const TextLayout layout = LayoutText(t, {0, 0, 1000, 100}, font);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].cps.size(), 7u);
    // Six glyphs of 5 and one space of 2.5 make 32.5. Counting bytes would give a wider line.
    EXPECT_FLOAT_EQ(layout.lines[0].width, 6 * 5 + 2.5f);
}

}  // namespace
}  // namespace engine::test
