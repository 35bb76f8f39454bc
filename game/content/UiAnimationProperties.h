#pragma once
// Float channels the panel clips key (registered once, idempotent).
namespace lt {

// A CanvasGroup's alpha on the keyed object.
inline constexpr const char* kCanvasGroupAlpha = "CanvasGroup.alpha";

void RegisterUiAnimationProperties();

}  // namespace lt
