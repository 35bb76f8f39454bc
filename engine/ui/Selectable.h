#pragma once
// Base of the widgets a player operates (Button, Toggle, Slider).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;
class RectTransform;

class Selectable : public Behaviour, public PointerHandler {
  public:
    bool interactable = true;
    // The graphic a renderer tints for the pressed and disabled looks.
    Ref<Graphic> targetGraphic;
    // While held down the widget shrinks to this scale, so a press is seen before the click;
    // 1 turns the look off (a full-screen tap area should not shrink).
    float pressedScale = 0.94f;

    // Its own flag and the interactable flag of every CanvasGroup above it.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    // Held down by a pointer that started on it while it was interactable.
    bool isPressed() const { return pressed_; }
    RectTransform* rectTransform() const;

    void Awake() override;
    void OnDisable() override { SetPressed(false); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

  protected:
    // Enters or leaves the held look; leaving restores the scale the widget had before.
    void SetPressed(bool pressed);
    bool pressed_ = false;

  private:
    Vector3 releasedScale_{1, 1, 1};
};

}  // namespace engine
