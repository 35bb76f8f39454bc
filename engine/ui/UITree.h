#pragma once
// Walks the widget trees in drawing order: the renderer draws this list and the event system
// hit-tests it from the back, so what is seen in front is what a tap reaches.
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class World;
class Canvas;
class Graphic;
}  // namespace engine

namespace engine::UI {

struct DrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    RectFrame frame;           // placement in the canvas's units
    CanvasGroup::State group;  // what the CanvasGroups above add up to (alpha, flags)
};

// Enabled graphics of one canvas's active objects, back to front: a parent before its children,
// siblings in order.
void CollectCanvas(Canvas& canvas, std::vector<DrawItem>& out);
// The same for every active root canvas, back to front by sorting order.
std::vector<DrawItem> CollectDrawList(World& world);

}  // namespace engine::UI
