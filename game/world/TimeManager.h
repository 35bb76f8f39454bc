#pragma once
// Slow motion of the perfect throw and the time freeze of photo mode.
#include "engine/core/Component.h"

namespace lt {

class TimeManager : public engine::Behaviour {
  public:
    static TimeManager* Instance;
    float slowdownFactor = 0.05f;
    float slowdownLenght = 2.0f;  // real seconds from a standstill to full speed

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void DoSlowMotion();
};

}  // namespace lt
