/*
 * Derives the scale between screen pixels and canvas units from the current screen size and the
 * reference resolution, afresh on each call, so a resized window needs no notification. The canvas
 * also registers with the world's event system while enabled, which is what makes it reachable by
 * hit-tests.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 Canvas::screenSize() const {
    const Screen& s = gameObject().world().screen();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

float Canvas::scaleFactor() const {
    const Vector2 screen = screenSize();
    const Vector2 ref = referenceResolution;
    // A degenerate screen or reference (minimised window, bad data) keeps one pixel per unit.
    if (!(screen.x > 0 && screen.y > 0 && ref.x > 0 && ref.y > 0)) return 1.0f;
    if (scaleMode == ScaleMode::Expand) return std::min(screen.x / ref.x, screen.y / ref.y);
    const float match = std::isfinite(matchWidthOrHeight) ? math::Clamp01(matchWidthOrHeight) : 0.0f;
    // Blending logarithms makes the mix geometric: a 1080x2400 screen against 1080x1920 has ratios
    // 1 and 1.25, so match 0.5 gives about 1.118, the square root of their product.
    const float logWidth = std::log2(screen.x / ref.x);
    const float logHeight = std::log2(screen.y / ref.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

float Canvas::TopInset() const {
    const Vector2 s = size();
    const Vector2 ref = referenceResolution;
    if (!(ref.x > 0 && ref.y > 0)) return 0;
    // A 1080x2400 canvas with a 1080x1920 reference has 480 units spare, capped at 96; a squatter
    // screen gives a negative value, clamped to 0.
    const float spare = s.y - s.x * ref.y / ref.x;
    return std::clamp(spare, 0.0f, 0.04f * s.y);
}

RectTransform& Canvas::rectTransform() {
    return RectTransform::Ensure(gameObject());
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* g = gameObject().parent(); g; g = g->parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Awake() {
    RectTransform::Ensure(gameObject());
}
void Canvas::OnEnable() {
    gameObject().world().eventSystem().RegisterCanvas(this);
}
void Canvas::OnDisable() {
    gameObject().world().eventSystem().UnregisterCanvas(this);
}

}  // namespace engine
