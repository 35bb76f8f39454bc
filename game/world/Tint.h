#pragma once
// The flat colour of a primitive-built world object (the renderer reads it).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lt {

class Tint : public engine::Component {
  public:
    engine::Color color = engine::Color::White();
};

}  // namespace lt
