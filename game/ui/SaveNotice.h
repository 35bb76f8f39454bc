#pragma once
// The small notice that tells the player progress cannot be saved, and why. It watches the
// preference store: the first failed save of a streak shows it (once), a retry runs every
// few seconds while changes wait, and the notice goes away by itself when a save gets
// through again. The player may close it; the next streak shows it again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace lt {

class SaveNotice : public engine::Behaviour {
  public:
    static constexpr double RETRY_SECONDS = 5.0;

    // The notice "SaveNotice" under the canvas: a card at the top with the message and a
    // close button, hidden until saving fails. Null without a canvas.
    static SaveNotice* Build(engine::GameObject* canvas);

    engine::Ref<engine::GameObject> card;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Button> close;

    void Update() override;
    bool shown() const;
    // How many failure streaks were told.
    int timesShown() const { return timesShown_; }
    // The words shown for the store's current fault.
    [[nodiscard]] static std::string MessageFor(const std::string& why);

  private:
    void Close();

    bool failing_ = false;
    double nextRetry_ = 0;
    int timesShown_ = 0;
};

}  // namespace lt
