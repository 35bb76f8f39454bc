#pragma once
// A text label: the string, its size, alignment inside the rect and style.
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
  public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };
    // A vertical blend replacing the flat colour; the colour's alpha still applies.
    struct Gradient {
        Color top = Color::White();
        Color bottom = Color::White();
    };
    // A copy of the glyphs drawn behind them, offset (canvas units, y up).
    struct Shadow {
        Color color{0, 0, 0, 0.5f};
        Vector2 offset{3, -4};
    };
    // A rim around the glyphs, `width` canvas units wide.
    struct Outline {
        Color color{0, 0, 0, 0.8f};
        float width = 3;
    };

    std::string text;
    int fontSize = 40;
    Alignment alignment = Alignment::MiddleCenter;
    FontStyle fontStyle = FontStyle::Normal;
    std::optional<Gradient> gradient;
    // Keeps labels readable over the 3D scene; both take the label's alpha too.
    std::optional<Shadow> shadow;
    std::optional<Outline> outline;
    // Shrinks (or grows) the font between minSize and maxSize so the text fits the rect.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    float lineSpacing = 1;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;

    bool bold() const { return fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic; }
};

}  // namespace engine
