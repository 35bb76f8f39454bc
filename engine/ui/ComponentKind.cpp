#include "engine/ui/ComponentKind.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::UI::detail {

uint8_t KindOf(const Component& c) {
    // Keyed by the type_info address: a type seen through two addresses just gets two entries.
    thread_local std::unordered_map<const std::type_info*, uint8_t> cache;
    const std::type_info* type = &typeid(c);
    if (auto it = cache.find(type); it != cache.end()) return it->second;
    uint8_t kind = kNone;
    if (dynamic_cast<const RectTransform*>(&c)) kind |= kRectTransform;
    if (dynamic_cast<const Graphic*>(&c)) kind |= kGraphic;
    if (dynamic_cast<const CanvasGroup*>(&c)) kind |= kCanvasGroup;
    cache.emplace(type, kind);
    return kind;
}

}  // namespace engine::UI::detail
