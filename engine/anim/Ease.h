#pragma once
// Easing curves for tweens: map a linear ratio in [0, 1] to an eased one.
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased ratio; 0 and 1 map exactly onto themselves so a tween ends on its target.
// Back and elastic curves leave [0, 1] in between.
float ApplyEase(Ease ease, float t);
std::string_view EaseName(Ease ease);

}  // namespace engine
