#pragma once
// What a component is to the UI walkers, found with one hash lookup by dynamic type instead of
// a dynamic_cast per candidate class (those dominated hit-test time on large trees).
#include <cstdint>

namespace engine {
class Component;
}

namespace engine::UI::detail {

enum Kind : uint8_t { kNone = 0, kRectTransform = 1, kGraphic = 2, kCanvasGroup = 4 };

// A bit set of Kind.
uint8_t KindOf(const Component& c);

}  // namespace engine::UI::detail
