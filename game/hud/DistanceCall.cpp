#include "game/hud/DistanceCall.h"

namespace lt {

void DistanceCall::OnEnable() {}
engine::Routine DistanceCall::CallResult() {
    co_return;
}

}  // namespace lt
