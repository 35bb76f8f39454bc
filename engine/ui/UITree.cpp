/*
 * Flattens widget trees into one list, depth first, so a later item lies in front of an earlier
 * one. Walk hands placement and group state down each branch, which makes an item usable without
 * climbing the tree again.
 */
#include "engine/ui/UITree.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKind.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::UI {

namespace {

void Walk(GameObject& go, const RectFrame* parentFrame, const RectFrame& inherited, CanvasGroup::State state,
          Canvas& canvas, std::vector<DrawItem>& out) {
    // Returning here drops the whole subtree, not just this object.
    if (!go.activeSelf() || go.IsPendingDestroy()) return;
    // An object without a RectTransform passes its parent's placement through.
    const RectTransform* rt = nullptr;
    bool hasGroup = false;
    for (auto& c : go.components()) {
        const uint8_t kind = detail::KindOf(*c);
        if (!rt && (kind & detail::kRectTransform) && !c->IsPendingDestroy())
            rt = static_cast<const RectTransform*>(c.get());
        hasGroup = hasGroup || (kind & detail::kCanvasGroup);
    }
    RectFrame frame = inherited;
    // The canvas root arrives without a parent frame and so uses its own frame(); everything below
    // is placed from the frame handed down.
    if (rt) frame = parentFrame ? rt->FrameUnder(*parentFrame) : rt->frame();
    // state is a by-value copy, so a group affects this object and its descendants but not its
    // siblings.
    if (hasGroup) state = CanvasGroup::Apply(go, state);
    for (auto& c : go.components()) {
        if (!(detail::KindOf(*c) & detail::kGraphic)) continue;
        auto* g = static_cast<Graphic*>(c.get());
        if (g->enabled() && !g->IsPendingDestroy()) out.push_back({g, &canvas, frame, state});
    }
    for (auto& child : go.children())
        Walk(*child, &frame, frame, state, canvas, out);
}

}  // namespace

void CollectCanvas(Canvas& canvas, std::vector<DrawItem>& out) {
    GameObject& root = canvas.gameObject();
    if (!root.activeInHierarchy() || !canvas.enabled()) return;
    const GameObject* above = root.parent();
    // Groups above the canvas object still count, though the walk starts below them.
    const CanvasGroup::State state = above ? CanvasGroup::StateAt(*above) : CanvasGroup::State{};
    Walk(root, nullptr, RectFrame{}, state, canvas, out);
}

std::vector<DrawItem> CollectDrawList(World& world) {
    std::vector<DrawItem> out;
    for (Canvas* c : world.eventSystem().CanvasesBackToFront())
        CollectCanvas(*c, out);
    return out;
}

}  // namespace engine::UI
