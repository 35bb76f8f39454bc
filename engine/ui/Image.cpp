/*
 * Clamps the fill to 0..1, turning NaN and both infinities into 0.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

void Image::SetFillAmount(float v) {
    fillAmount_ = std::isfinite(v) ? math::Clamp01(v) : 0.0f;
}

}  // namespace engine
