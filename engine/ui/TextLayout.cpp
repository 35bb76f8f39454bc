/*
 * Turns a label's string and rect into positioned lines. LayoutText strips tags, decodes the rest
 * to code points, settles the size, breaks lines at that size, drops those past the rect's height
 * and only then aligns, so the block height counts just the lines kept. Best fit runs BreakLines
 * again for each size it tries, because wrapping changes with the size. Font metrics are for an em
 * of one unit and are multiplied by the size wherever they are used.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/ui/Text.h"

namespace engine {

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the string counts as malformed, which keeps the
        // continuation loop below from reading past it.
        if (extra < 0 || i + size_t(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three extra bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only its lead byte is skipped, so a valid character right behind it
        // is still decoded.
        i += ok ? size_t(extra) + 1 : 1;
    }
    return out;
}

std::string StripRichTextTags(const std::string& s) {
    static const char* kTags[] = {"b", "/b", "i", "/i", "color", "/color", "size", "/size"};
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            const size_t close = s.find('>', i);
            if (close != std::string::npos) {
                std::string name = s.substr(i + 1, close - i - 1);
                // Cuts off a value, so "color=red" is looked up as "color". The match is exact and
                // case-sensitive; an unknown name leaves the '<' in the text.
                name = name.substr(0, name.find('='));
                if (std::find(std::begin(kTags), std::end(kTags), name) != std::end(kTags)) {
                    i = close;
                    continue;
                }
            }
        }
        out += s[i];
    }
    return out;
}

std::vector<TextLine> BreakLines(const FontMetrics& font, const std::vector<uint32_t>& cps, float size,
                                 float maxWidth, bool wrap) {
    std::vector<TextLine> lines(1);
    const float space = font.Advance(' ') * size;
    auto flushWord = [&](std::vector<uint32_t>& word, float wordWidth) {
        TextLine& line = lines.back();
        // An empty line takes a word of any width, so an overlong word is not preceded by a blank
        // line. The 0.01 keeps float rounding from wrapping a word that fits exactly.
        if (wrap && !line.cps.empty() && line.width + space + wordWidth > maxWidth + 0.01f) {
            lines.push_back({});
        } else if (!line.cps.empty()) {
            line.cps.push_back(' ');
            line.width += space;
        }
        lines.back().cps.insert(lines.back().cps.end(), word.begin(), word.end());
        lines.back().width += wordWidth;
        word.clear();
    };
    std::vector<uint32_t> word;
    float wordWidth = 0;
    bool pendingSpace = false;
    for (uint32_t cp : cps) {
        if (cp == '\r') continue;
        if (cp == '\n') {
            if (!word.empty() || pendingSpace) flushWord(word, wordWidth);
            wordWidth = 0;
            pendingSpace = false;
            lines.push_back({});
        } else if (cp == ' ') {
            if (!word.empty()) flushWord(word, wordWidth);
            wordWidth = 0;
            pendingSpace = true;
        } else {
            word.push_back(cp);
            wordWidth += font.Advance(cp) * size;
        }
    }
    if (!word.empty()) flushWord(word, wordWidth);
    return lines;
}

namespace {

// The largest whole size in minSize..maxSize at which every line fits the rect, or minSize.
float BestFitSize(const Text& text, const std::vector<uint32_t>& cps, const FontMetrics& font, Vector2 half,
                  bool wrap, float lineSpacing) {
    auto fits = [&](float size) {
        const auto lines = BreakLines(font, cps, size, half.x * 2, wrap);
        const float lineHeight = (font.ascent() + font.descent() + font.lineGap()) * size * lineSpacing;
        if (float(lines.size()) * lineHeight > half.y * 2 + 0.5f) return false;
        for (const TextLine& l : lines)
            if (l.width > half.x * 2 + 0.5f) return false;
        return true;
    };
    int lo = std::max(1, text.minSize), hi = std::max(lo, text.maxSize);
    while (lo < hi) {
        // Rounding up keeps the search moving: with lo 10 and hi 11, mid is 11, while rounding
        // down would give 10 and set lo to 10 forever. The search relies on smaller sizes fitting
        // whenever a larger one does.
        const int mid = (lo + hi + 1) / 2;
        if (fits(float(mid)))
            lo = mid;
        else
            hi = mid - 1;
    }
    return float(lo);
}

}  // namespace

TextLayout LayoutText(const Text& text, const Rect& r, const FontMetrics& font) {
    const std::vector<uint32_t> cps = DecodeUtf8(StripRichTextTags(text.text));
    const Vector2 centre = r.center();
    const Vector2 half(0.5f * std::abs(r.width), 0.5f * std::abs(r.height));
    const bool wrap = text.horizontalOverflow == Text::HorizontalOverflow::Wrap;
    const float lineSpacing = text.lineSpacing > 0 ? text.lineSpacing : 1;

    TextLayout out;
    out.size = text.bestFit ? BestFitSize(text, cps, font, half, wrap, lineSpacing)
                            : float(std::max(1, text.fontSize));
    out.lineHeight = (font.ascent() + font.descent() + font.lineGap()) * out.size * lineSpacing;
    out.lines = BreakLines(font, cps, out.size, half.x * 2, wrap);
    const float lh = out.lineHeight;
    // Lines that do not fit the rect are dropped, but the first always shows.
    if (text.verticalOverflow == Text::VerticalOverflow::Truncate) {
        // Only whole lines count: a height of 100 with lines of 46 has room for two.
        const size_t room = std::max<size_t>(1, size_t((half.y * 2 + 0.5f) / std::max(lh, 1e-3f)));
        if (out.lines.size() > room) out.lines.resize(room);
    }

    // The enum lists three columns per row, so its order matters here: MiddleRight is 5, giving
    // column 2 and row 1.
    const int col = int(text.alignment) % 3, row = int(text.alignment) / 3;
    const float blockH = float(out.lines.size()) * lh;
    const float top = row == 0 ? r.yMax() : row == 1 ? centre.y + 0.5f * blockH : r.yMin() + blockH;
    for (size_t i = 0; i < out.lines.size(); ++i) {
        TextLine& line = out.lines[i];
        // y points up, so the first baseline lies one ascent below the block's top and each later
        // line one line height lower.
        line.baseline = top - font.ascent() * out.size - float(i) * lh;
        line.x = col == 0 ? r.xMin() : col == 1 ? centre.x - 0.5f * line.width : r.xMax() - line.width;
    }
    return out;
}

}  // namespace engine
