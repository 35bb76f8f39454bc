#pragma once
// The "BEST" post in the world at the best distance; confetti when the ball flies through.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace lt {

class SetBestSprite : public engine::Behaviour {
  public:
    std::string bestText;  // 3D text, "BEST\n151m"
    engine::Ref<engine::GameObject> extender;
    engine::Ref<engine::GameObject> confetti;
    int getBest = 0;
    bool isConffeti = true;

    void SetPos();
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine Confetti();
};

}  // namespace lt
