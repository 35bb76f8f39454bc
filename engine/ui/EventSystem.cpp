/*
 * Turns a frame's pointer events into handler calls on widgets. Process hands each event to
 * Handle, which raycasts the registered canvases from front to back, climbs from the hit to the
 * nearest object with a fitting handler, and sends the event to that object's components. What a
 * pointer pressed is kept under its id in presses_ until Up, so several fingers work
 * independently. A press that travels far enough from something draggable becomes a drag and can
 * no longer click.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITree.h"

namespace engine {

namespace {

// A Behaviour must be enabled as well as active; for other components an active object is enough.
bool Deliverable(const Component& c) {
    if (c.IsPendingDestroy() || c.IsDestroyed()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
    return c.gameObject().activeInHierarchy();
}

template <class Handler = PointerHandler>
bool HasHandler(const GameObject& g) {
    for (auto& c : g.components())
        if (dynamic_cast<Handler*>(c.get()) && Deliverable(*c)) return true;
    return false;
}

// The object or, bubbling up, the nearest ancestor with a handler of that kind.
template <class Handler = PointerHandler>
GameObject* HandlerTarget(GameObject* g) {
    // An object whose handlers are all disabled is passed over, so its parent gets the event
    // instead.
    for (; g; g = g->parent())
        if (!g->IsPendingDestroy() && HasHandler<Handler>(*g)) return g;
    return nullptr;
}

template <class Handler = PointerHandler>
void Send(GameObject& target, void (Handler::*fn)(const PointerEventData&), const PointerEventData& data) {
    const auto comps = target.components();  // a handler may add or remove components
    // Deliverable is asked again before each call, because an earlier handler may have disabled or
    // destroyed a later component.
    for (auto& c : comps)
        if (auto* h = dynamic_cast<Handler*>(c.get()); h && Deliverable(*c)) (h->*fn)(data);
}

// Sibling indices from the root down, so canvases tie-break in scene order.
std::vector<int> ScenePath(const GameObject& g) {
    // Sibling index 1 under a root with index 0 gives {0, 1}, which sorts before a root with index
    // 1, {1}.
    std::vector<int> path;
    for (const GameObject* p = &g; p; p = p->parent())
        path.push_back(p->transform().GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {}

void EventSystem::RegisterCanvas(Canvas* c) {
    LT_FAIL_NULL_MSG(c, "the event system was handed no canvas");
    // A second entry for the same canvas would report each of its hits twice.
    for (auto& r : canvases_)
        if (r.get() == c) return;
    canvases_.emplace_back(c);
}

void EventSystem::UnregisterCanvas(Canvas* c) {
    // Also sweeps out handles whose canvas no longer exists.
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.get() == c; });
}

std::vector<Canvas*> EventSystem::CanvasesBackToFront() const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> path;
    };
    // The scene paths are built once per canvas here, not again in each comparison of the sort.
    std::vector<Entry> list;
    for (auto& r : canvases_) {
        Canvas* c = r.get();
        if (c && !c->IsPendingDestroy() && !c->gameObject().IsPendingDestroy() && c->isActiveAndEnabled() &&
            c->isRootCanvas())
            list.push_back({c, ScenePath(c->gameObject())});
    }
    // The scene path only breaks ties: order 1 at {0} still lies in front of order 0 at {5}.
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    out.reserve(list.size());
    for (auto& e : list)
        out.push_back(e.canvas);
    return out;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits;
    const auto canvases = CanvasesBackToFront();
    std::vector<UI::DrawItem> items;
    // Canvases and their items are both walked backwards, so the first hit is the frontmost one,
    // which Raycast relies on.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        items.clear();
        UI::CollectCanvas(canvas, items);
        // Each canvas has its own scale: at factor 0.5, screen point (270, 480) becomes (540,
        // 960).
        const Vector2 p = canvas.ScreenToCanvas(screenPoint);
        for (auto item = items.rbegin(); item != items.rend(); ++item)
            if (item->graphic->raycastTarget && item->group.blocksRaycasts && item->frame.Contains(p))
                hits.push_back({&item->graphic->gameObject(), item->graphic, &canvas, p});
    }
    return hits;
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) const {
    const auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverUI() const {
    return IsPointerOverUI(world_.input().pointerPosition());
}

// Null without a press, and also when the pressed object has since been destroyed.
GameObject* EventSystem::pressedObject(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it == presses_.end() ? nullptr : it->second.target.get();
}

// Sends only OnPointerUp, without a click, and leaves presses_ as it is.
void EventSystem::Release(GameObject& target) {
    GameObject* handler = HandlerTarget(&target);
    if (!handler) return;
    PointerEventData data;
    data.position = data.pressPosition = world_.input().pointerPosition();
    data.hit = data.pressTarget = handler;
    Send(*handler, &PointerHandler::OnPointerUp, data);
}

void EventSystem::Process(Input& input) {
    processed_.clear();
    // Held presses are dropped without OnPointerUp or OnEndDrag; an Up arriving after re-enabling
    // finds nothing to release.
    if (!enabled) {
        presses_.clear();
        return;
    }
    // Copy: a handler may queue more input, which belongs to the next frame anyway.
    const auto events = input.pointerEvents();
    for (const PointerEvent& e : events)
        Handle(e);
}

void EventSystem::Handle(const PointerEvent& e) {
    // Handlers may destroy objects outright, so everything kept across a call is a weak handle.
    const Ref<GameObject> hit(Raycast(e.position));
    // The flag is stored beside the weak handle because the handle may be empty by the time it is
    // read.
    processed_.push_back({e, hit, hit.get() != nullptr});

    PointerEventData data;
    data.pointerId = e.pointerId;
    data.position = e.position;
    data.hit = hit.get();
    if (e.type == PointerEvent::Type::Scroll) {
        // No press is involved: a held press goes on as it was.
        data.scrollDelta = e.scrollDelta;
        if (GameObject* scroller = HandlerTarget<ScrollHandler>(hit.get()))
            Send<ScrollHandler>(*scroller, &ScrollHandler::OnScroll, data);
        return;
    }
    // A Move without a Down gets an empty entry here, whose null handles send nothing.
    Press& press = presses_[e.pointerId];

    auto usable = [](const Ref<GameObject>& r) {
        return r && r->activeInHierarchy() && !r->IsPendingDestroy();
    };
    auto release = [&](bool mayClick) {
        const Ref<GameObject> target = press.target;
        // Cleared before the handlers run, so pressedObject is already null inside OnPointerUp.
        press.target.reset();
        if (!target || target->IsPendingDestroy()) return;
        data.pressPosition = press.position;
        data.pressTarget = target.get();
        Send(*target, &PointerHandler::OnPointerUp, data);
        // The handler may have hidden or destroyed things: ask again who owns the hit.
        data.hit = hit.get();
        // The nearest handlers are compared, not the graphics: pressing a button's label and
        // letting go over its icon still clicks, sliding off the button does not.
        if (mayClick && usable(target) && HandlerTarget(hit.get()) == target.get())
            Send(*target, &PointerHandler::OnPointerClick, data);
    };

    // The press became a drag: its handler is told where it ended.
    auto endDrag = [&] {
        const Ref<GameObject> dragger = press.dragTarget;
        press.dragTarget.reset();
        if (!usable(dragger)) return;
        data.pressPosition = press.position;
        data.pressTarget = dragger.get();
        Send<DragHandler>(*dragger, &DragHandler::OnEndDrag, data);
    };

    switch (e.type) {
        case PointerEvent::Type::Down: {
            // A Down during a drag means its Up was lost, so the old drag is closed first.
            if (press.dragTarget) endDrag();
            if (press.target) release(false);  // a press whose release never came
            GameObject* target = HandlerTarget(hit.get());
            press.target = target;
            press.hit = hit;
            press.position = e.position;
            if (target) {
                data.pressPosition = e.position;
                data.pressTarget = target;
                Send(*target, &PointerHandler::OnPointerDown, data);
            }
            break;
        }
        // The threshold is inclusive: if it were 10, a Move by (6, 8) would have length 10 and
        // start the drag. Once dragging, further Moves send nothing.
        case PointerEvent::Type::Move: {
            if (press.dragTarget) break;
            data.pressPosition = press.position;
            // The drag handler is looked for from what the press hit: a list may lie under a
            // press that a panel behind it took.
            GameObject* dragger =
                glm::length(e.position - press.position) >= dragThreshold && usable(press.hit)
                    ? HandlerTarget<DragHandler>(press.hit.get())
                    : nullptr;
            // Below the threshold, or with nothing draggable above the hit, the pressed widget
            // itself follows the pointer through OnDrag.
            if (!dragger) {
                if (usable(press.target)) {
                    data.pressTarget = press.target.get();
                    Send(*press.target, &PointerHandler::OnDrag, data);
                }
                break;
            }
            // The widget under the press lets go of it, without a click.
            press.dragTarget = dragger;
            // dragTarget is set before this call, so if OnPointerUp destroys the dragger the weak
            // handle shows it and OnBeginDrag is skipped.
            release(false);
            if (usable(press.dragTarget)) {
                data.pressTarget = press.dragTarget.get();
                Send<DragHandler>(*press.dragTarget, &DragHandler::OnBeginDrag, data);
            }
            break;
        }
        case PointerEvent::Type::Up:
            // After a drag only OnEndDrag is due, since OnPointerUp went out when the drag began.
            if (press.dragTarget)
                endDrag();
            else
                release(true);
            // The next press with this id starts from a fresh entry.
            presses_.erase(e.pointerId);
            break;
        case PointerEvent::Type::Scroll:
            break;  // handled above
    }
}

}  // namespace engine
