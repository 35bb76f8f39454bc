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

namespace engine {
class Camera;
}

namespace lt {

class Ball;
class GameManager;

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

    // One step of the recording, after the physics step (the host's routine calls it).
    void Sample();

    // What recording cost this throw, in the recorder's own code (the benchmark reads it).
    struct Cost {
        double seconds = 0;          // in all
        double maxFrameSeconds = 0;  // the dearest frame
        int frames = 0;              // frames that recorded
        double saveSeconds = 0;      // writing the kept file at the rest (not in the frames above)
    };
    const Cost& cost() const { return cost_; }

  private:
    engine::Routine EveryStep();
    void Begin();
    void Finish();
    void Event(FlightRecording::EventKind kind, int32_t a);
    void Keep(const FlightRecording& r);
    void SampleFlight(GameManager* gm, Ball* ball);
    // The camera's pose of this frame, for the steps of this frame.
    void FillCamera(const engine::Camera* cam, const Ball* ball);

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
    Cost cost_;
    double frameSeconds_ = 0;
};

}  // namespace lt
