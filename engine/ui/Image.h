#pragma once
// A sprite (by resource name) or a plain colour, optionally filled partway (bars, radial timers).
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    // Empty draws a plain rectangle in the colour.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Which edge or corner the fill starts from (0 = left / bottom / first corner).
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // The shown fraction for a Filled image, kept in 0..1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);

  private:
    float fillAmount_ = 1;
};

}  // namespace engine
