#pragma once
// Routes pointer input to the widget tree: hit-tests from the front, presses, releases, clicks
// and drags. Also answers whether a screen point is over UI, so a tap on a button is not also
// taken as a tap on the game behind it.
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class World;
class Canvas;
class Graphic;
class GameObject;

struct RaycastResult {
    GameObject* gameObject = nullptr;  // the object of the graphic hit
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vector2 canvasPosition{0, 0};  // the point in that canvas's units
};

// One pointer event of the current frame as the UI saw it when it was processed.
struct ProcessedPointer {
    PointerEvent event;
    Ref<GameObject> hit;  // front-most UI object under the pointer, empty when none
    bool overUI = false;
};

class EventSystem {
  public:
    explicit EventSystem(World& world);

    // Frame phase 1: deliver this frame's pointer events to widgets, in order.
    void Process(Input& input);
    // A disabled event system ignores pointer events (and forgets presses in progress).
    bool enabled = true;
    // How far (screen pixels) a press travels before a DragHandler above it takes it over.
    float dragThreshold = 12;

    // Every raycast-target graphic under the point, front-most first: canvases by descending
    // sorting order, then widgets front to back (later siblings before earlier ones, children
    // before their parent). Inactive objects, disabled graphics, graphics that are not raycast
    // targets and subtrees whose CanvasGroups do not block raycasts are skipped.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The front-most hit object, or null.
    GameObject* Raycast(Vector2 screenPoint) const;
    bool IsPointerOverUI(Vector2 screenPoint) const { return Raycast(screenPoint) != nullptr; }
    // At the last pointer position the input reported.
    bool IsPointerOverUI() const;

    // This frame's pointer events with what they hit at the time (the tree may change while a
    // frame runs, e.g. a button that hides its panel).
    const std::vector<ProcessedPointer>& processedEvents() const { return processed_; }
    // The object holding the press of a pointer, or null.
    GameObject* pressedObject(int pointerId = 0) const;
    // A release on `target` (or the nearest ancestor that handles pointers) as a real one is
    // delivered, at the pointer's last position, without a click: a script's release of a widget
    // it set by value.
    void Release(GameObject& target);

    // Root canvases that are active and enabled, back to front: ascending sorting order, ties in
    // scene order.
    std::vector<Canvas*> CanvasesBackToFront() const;
    // Canvases join and leave as they are enabled and disabled.
    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);

  private:
    struct Press {
        Ref<GameObject> target;
        Vector2 position{0, 0};
        Ref<GameObject> hit;         // what the press went down on
        Ref<GameObject> dragTarget;  // the DragHandler's object once the press became a drag
    };
    void Handle(const PointerEvent& e);

    World& world_;
    std::vector<Ref<Canvas>> canvases_;
    std::unordered_map<int, Press> presses_;
    std::vector<ProcessedPointer> processed_;
};

}  // namespace engine
