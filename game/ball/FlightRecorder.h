#pragma once
// Records every throw on the physics step, from the launch until the ball rests, and keeps the
// recording of the best throw (BestThrowFile). It only watches: it changes nothing of the
// flight, the profile or the world.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/ball/BestThrowFile.h"
#include "game/ball/FlightPieces.h"
#include "game/ball/FlightRecording.h"

namespace lt {

class FlightRecorder : public engine::Behaviour {
  public:
    static FlightRecorder* Instance();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Reads the kept recording from the data folder (at start-up; tests call it again).
    void LoadBest();
    // The kept recording of the best throw, if any.
    const std::optional<FlightRecording>& best() const { return best_; }
    // The last throw that came to rest.
    const std::optional<FlightRecording>& last() const { return last_; }
    // Whether the last throw became the kept one.
    bool lastIsBest() const { return lastIsBest_; }
    bool recording() const { return recording_; }
    // The throw in progress (tests).
    const FlightRecording& current() const { return current_; }

    // One step of the recording, after the physics step (the host's routine calls it).
    void Sample();

  private:
    engine::Routine EveryStep();
    void Begin();
    void Finish();
    void Event(FlightRecording::EventKind kind, int32_t a);
    void Keep(FlightRecording r);

    FlightRecording current_;
    FlightPieces pieces_;
    std::vector<int> smashed_;
    std::array<int32_t, FlightPieces::TILE_COUNT> tileZ_{};
    std::array<int32_t, 3> cloudAt_{};
    int moneyHit_ = 0;
    size_t cameraFilled_ = 0;  // frames whose camera pose the last LateUpdate wrote
    FlightRecording::Frame camera_{};
    bool recording_ = false;
    bool doneThisThrow_ = false;
    std::optional<FlightRecording> best_;
    std::optional<FlightRecording> last_;
    bool lastIsBest_ = false;
};

}  // namespace lt
