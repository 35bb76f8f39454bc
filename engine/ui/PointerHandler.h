#pragma once
// Pointer callbacks the event system delivers to a component on the hit object or, when it has
// none, the nearest ancestor that has one (and the drag and scroll handlers below). Mix it into a
// Behaviour:
//   class Blocker : public Behaviour, public PointerHandler { void OnPointerClick(...) override; };
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};       // screen pixels, origin bottom-left
    Vector2 pressPosition{0, 0};  // where the current press began
    // Valid during the call only.
    GameObject* hit = nullptr;          // the front-most UI object under the pointer, if any
    GameObject* pressTarget = nullptr;  // the object that received the press
    Vector2 scrollDelta{0, 0};          // a scroll: the wheel's notches
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    // Sent to the object that took the press, wherever the pointer is released.
    virtual void OnPointerUp(const PointerEventData&) {}
    // Sent after OnPointerUp when the release lands on the object that took the press.
    virtual void OnPointerClick(const PointerEventData&) {}
    // A move while pressed, sent to the object that took the press.
    virtual void OnDrag(const PointerEventData&) {}
};

// A press that travels (a list paged by a swipe). Once the pointer has moved
// EventSystem::dragThreshold pixels from where it went down, the nearest DragHandler on the
// pressed object or its ancestors takes the press over: the pressed widget gets its
// OnPointerUp and no click, the handler gets OnBeginDrag now and OnEndDrag at the release.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

// A wheel turn over the hit object or, bubbling up past widgets that do not scroll, the nearest
// ancestor that does.
class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEventData&) = 0;
};

}  // namespace engine
