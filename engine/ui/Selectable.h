#pragma once
// Base of the widgets a player operates (Button, Toggle, Slider).
#include "engine/core/Component.h"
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

    // Its own flag and the interactable flag of every CanvasGroup above it.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    // Held down by a pointer that started on it while it was interactable.
    bool isPressed() const { return pressed_; }
    RectTransform* rectTransform() const;

    void Awake() override;
    void OnDisable() override { pressed_ = false; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

  protected:
    bool pressed_ = false;
};

}  // namespace engine
