/*
 * Computes where a widget lies on its canvas from anchors, pivot, offsets, rotation and scale.
 * frame() climbs to the topmost rect, then builds each child's frame from its parent's on the way
 * back. A frame pairs a rect whose origin is the pivot with a matrix into canvas units; corners,
 * bounds and hit tests derive from it. Frames are recomputed per call, so the cost grows with
 * depth.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Vector2 RectFrame::ToCanvas(Vector2 local) const {
    return Vector2(toCanvas * glm::vec3(local, 1.0f));
}

std::optional<Vector2> RectFrame::ToLocal(Vector2 canvasPoint) const {
    const float a = toCanvas[0][0], b = toCanvas[0][1], c = toCanvas[1][0], d = toCanvas[1][1];
    const float det = a * d - b * c;
    // A zero scale on either axis flattens the widget and leaves no inverse, so Contains reports
    // false for every point.
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return std::nullopt;
    const Vector2 p = canvasPoint - Vector2(toCanvas[2][0], toCanvas[2][1]);
    return Vector2((d * p.x - c * p.y) / det, (a * p.y - b * p.x) / det);
}

// The order is lower-left, upper-left, upper-right, lower-right in the widget's own axes, before
// rotation.
std::array<Vector2, 4> RectFrame::Corners() const {
    const Vector2 lo = rect.min(), hi = rect.max();
    return {ToCanvas(lo), ToCanvas({lo.x, hi.y}), ToCanvas(hi), ToCanvas({hi.x, lo.y})};
}

bool RectFrame::Contains(Vector2 canvasPoint) const {
    const auto local = ToLocal(canvasPoint);
    return local && rect.Contains(*local);
}

// Moves the lower-left corner and holds the upper-right still. With delta 10 and pivot 0.5 the
// size shrinks by 10 and the pivot shifts by 5, so the far edge stays put.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 delta = v - offsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * (Vector2(1) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 delta = v - offsetMax();
    sizeDelta += delta;
    anchoredPosition += delta * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* p = parentRect();
    const Vector2 parentSize = p ? p->rect().size() : Vector2(0);
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // The anchors already contribute their share of the parent: for a width of 300 under a
    // 1000-wide parent with anchors 0.25 to 0.75, sizeDelta becomes 300 - 500 = -200.
    sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::GetWorldCorners(Vector2 corners[4]) const {
    const auto c = worldCorners();
    std::copy(c.begin(), c.end(), corners);
}

// The box is aligned to the canvas axes, so a square of side 100 turned by 45 degrees yields one
// about 141 wide.
Rect RectTransform::canvasRect() const {
    const auto c = worldCorners();
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const Canvas* cv = canvas();
    return Contains(cv ? cv->ScreenToCanvas(screenPoint) : screenPoint);
}

RectFrame RectTransform::frame() const {
    if (const RectTransform* p = parentRect()) return FrameUnder(p->frame());
    if (const Canvas* cv = gameObject().GetComponent<Canvas>()) {
        // The canvas root covers the whole screen whatever its own fields say.
        const Vector2 size = cv->size();
        RectFrame f;
        f.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
        // Placing the pivot at pivot * size puts the lower-left corner at (0, 0), whatever the
        // pivot is.
        f.toCanvas[2] = glm::vec3(pivot * size, 1.0f);
        return f;
    }
    // Outside any canvas: laid out against an empty rect at the origin.
    return FrameUnder(RectFrame{});
}

RectFrame RectTransform::FrameUnder(const RectFrame& parent) const {
    const Rect& pr = parent.rect;
    const Vector2 span = anchorMax - anchorMin;
    // For a parent spanning -500 to 500, anchors 0 to 1, pivot 0.5 and sizeDelta -40, the
    // reference is 0 and the size 960, leaving a margin of 20 on each side.
    const Vector2 anchorRef = pr.position() + pr.size() * (anchorMin + span * pivot);
    const Vector2 pivotPos = anchorRef + anchoredPosition;
    const Vector2 size = pr.size() * span + sizeDelta;

    // Orthographic view of the 3D rotation: a turn about z rotates, one about x or y foreshortens.
    const Transform& t = transform();
    const glm::mat3 r = glm::mat3_cast(t.localRotation());
    const Vector3 s = t.localScale();
    glm::mat3 local(1.0f);
    local[0] = glm::vec3(r[0][0] * s.x, r[0][1] * s.x, 0);
    local[1] = glm::vec3(r[1][0] * s.y, r[1][1] * s.y, 0);
    local[2] = glm::vec3(pivotPos, 1);

    RectFrame f;
    // The local matrix applies first, taking child units to parent units, and then the parent's
    // takes those to the canvas.
    f.toCanvas = parent.toCanvas * local;
    f.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    return f;
}

RectTransform* RectTransform::parentRect() const {
    for (const GameObject* g = gameObject().parent(); g; g = g->parent())
        if (auto* rt = g->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

// The walk does not stop at the first match, so with nested canvases the outermost one wins,
// matching the canvas whose units frame() uses.
Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

RectTransform& RectTransform::Ensure(GameObject& go) {
    if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
    return *go.AddComponent<RectTransform>();
}

}  // namespace engine
