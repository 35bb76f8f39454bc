#pragma once
// The root of a widget tree drawn over the screen. It maps screen pixels to canvas units so a
// layout made for the reference resolution fits any window.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
  public:
    // The portrait size the layouts are made for.
    Vector2 referenceResolution{1080, 1920};
    // 0 keeps the reference width (portrait default: layouts never clip sideways on tall
    // phones), 1 keeps the height, values between blend the two logarithmically.
    float matchWidthOrHeight = 0;
    // How the reference maps to the screen: blend by matchWidthOrHeight, or Expand (the whole
    // reference in view at the smaller fit, the spare room added on the longer side).
    enum class ScaleMode { MatchWidthOrHeight, Expand };
    ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;
    // Canvases with a higher order are drawn later, in front, and hit-tested first.
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas size in canvas units (the screen divided by the scale factor).
    Vector2 size() const;
    // On screens taller than the reference's shape, the canvas units at the top that a phone's
    // status bar and camera notch take (up to 4 % of the height); 0 otherwise.
    float TopInset() const;
    Vector2 screenSize() const;
    Vector2 ScreenToCanvas(Vector2 screenPoint) const { return screenPoint / scaleFactor(); }
    Vector2 CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * scaleFactor(); }

    RectTransform& rectTransform();
    // False for a canvas nested in another: it is laid out and drawn as part of its parent's tree.
    bool isRootCanvas() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
