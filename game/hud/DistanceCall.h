#pragma once
// The distance marker that drops onto the stopped ball and then calls the result.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace lt {

class DistanceCall : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> distanceText;  // the marker's label (a 3D text object)
    std::string label;                             // what the label shows
    void OnEnable() override;
    // The result of the throw: the level-up or result screen and the throw's analytics. Once per
    // throw: a second call before the next throw does nothing.
    void CallResultNow();
    int resultCalls = 0;

  private:
    engine::Routine CallResult();
};

}  // namespace lt
