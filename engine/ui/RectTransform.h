#pragma once
// Placement of a widget inside its parent's rect: anchors, pivot, position and size, Unity style.
// The Transform of the same object contributes its local scale and rotation (about the pivot);
// its local position is not used, a widget moves through anchoredPosition.
#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;

// A resolved placement: the rect in the widget's own space (relative to its pivot) and the
// map from that space to canvas units (origin at the canvas's lower-left corner).
struct RectFrame {
    glm::mat3 toCanvas{1.0f};
    Rect rect;

    Vector2 ToCanvas(Vector2 local) const;
    // Empty when the widget is collapsed (a scale of zero), so nothing can hit it.
    std::optional<Vector2> ToLocal(Vector2 canvasPoint) const;
    // Lower-left, upper-left, upper-right, lower-right, in canvas units.
    std::array<Vector2, 4> Corners() const;
    bool Contains(Vector2 canvasPoint) const;
};

class RectTransform : public Component {
  public:
    enum class Axis { Horizontal, Vertical };

    // Fractions of the parent's rect; equal anchors pin a point, different ones stretch.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The point of this rect (as a fraction of its size) that anchoredPosition places; scale
    // and rotation turn about it.
    Vector2 pivot{0.5f, 0.5f};
    // Pivot position relative to the anchor reference point.
    Vector2 anchoredPosition{0, 0};
    // Size beyond the distance between the anchors.
    Vector2 sizeDelta{100, 100};

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1) - pivot); }
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Sets sizeDelta so the rect has this size along the axis under the current parent.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rect in local space, relative to the pivot (x and y are usually negative).
    Rect rect() const { return frame().rect; }
    // Lower-left, upper-left, upper-right, lower-right corners in canvas units.
    void GetWorldCorners(Vector2 corners[4]) const;
    std::array<Vector2, 4> worldCorners() const { return frame().Corners(); }
    // Axis-aligned bounds of the corners in canvas units.
    Rect canvasRect() const;
    bool Contains(Vector2 canvasPoint) const { return frame().Contains(canvasPoint); }
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The placement through every parent rect up to the canvas.
    RectFrame frame() const;
    // The placement under an already resolved parent (tree walkers resolve top-down).
    RectFrame FrameUnder(const RectFrame& parent) const;

    // The nearest RectTransform above; objects without one in between are passed through.
    RectTransform* parentRect() const;
    // The outermost canvas above or on this object.
    Canvas* canvas() const;

    // The object's RectTransform, added when missing.
    static RectTransform& Ensure(GameObject& go);
};

}  // namespace engine
