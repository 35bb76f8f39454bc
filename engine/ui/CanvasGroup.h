#pragma once
// Fades and locks a whole subtree: its alpha multiplies into every widget below, and its
// interactable and blocksRaycasts flags must hold for every group above a widget.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the groups above from affecting this subtree.
    bool ignoreParentGroups = false;

    // What the enabled groups on an object and above it add up to.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The state below this object's groups given the state above it (for top-down walks).
    static State Apply(const GameObject& go, State inherited);
    // The state at an object, from every group on it and above it.
    static State StateAt(const GameObject& go);

    // The product of the alphas from this group up to the top (or a group that ignores parents).
    float effectiveAlpha() const { return StateAt(gameObject()).alpha; }
};

}  // namespace engine
