#pragma once
// The colour turns the sprite painters share (the game's icons and the skins' icons).
#include "engine/core/Math.h"

namespace lt::sprite::tone {

// Darker by a factor (alpha kept).
inline engine::Color Shade(engine::Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
inline engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return engine::Color::Lerp(a, b, t);
}
// Towards white by t.
inline engine::Color Lighter(engine::Color c, float t) {
    return engine::Color::Lerp(c, engine::Color::White(), t);
}
inline engine::Color Alpha(engine::Color c, float a) {
    return {c.r, c.g, c.b, a};
}
// The locked look of an icon: its colours turned to a flat grey.
inline engine::Color Greyed(engine::Color c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const float g = 0.45f + 0.4f * l;
    return {g, g, g, c.a};
}

}  // namespace lt::sprite::tone
