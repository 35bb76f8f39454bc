#pragma once
// Plays a throw recording back in the world: a stand-in ball (the current skin, borrowed)
// flies the recorded path with its bird, the camera looks as it looked, the tiles are laid
// as they were, pieces fly apart at their steps, the sky takes its colours and the sounds
// play. Nothing of the game's state moves: no coin, no count, no save, no draw from the
// game's chance; what the playback moved of the world is put back when it ends.
//
// Its panel: a progress line, "SKIP" and "SAVE CLIP"; the back key leaves too. The "WATCH"
// buttons it adds sit beside the HUD's best label on the main screen and beside the best
// distance of a result that set a new best.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ball/FlightPieces.h"
#include "game/ball/FlightRecording.h"
#include "game/ui/ReplayClip.h"

namespace lt {

class FlightReplay : public engine::Behaviour {
  public:
    static constexpr float MAX_SECONDS = 20.0f;  // no playback runs longer
    static constexpr float HOLD_SECONDS = 1.0f;  // the rest is shown this long before it ends

    static FlightReplay* Instance();
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Starts playing (false when something plays already or the recording does not fit
    // this world).
    bool Play(const FlightRecording& r);
    // Plays the kept best throw.
    bool PlayBest();
    // Jumps to the end and leaves.
    void Skip();
    // Leaves now, putting the world back.
    void Stop();
    // Shows step `step` (forward only: the events on the way happen, without their sounds).
    void Seek(double step);

    // Writes the playing replay, from its start, as a clip into `file` (empty: a new file in
    // ReplayClip::Folder()), a few frames each frame behind a progress line; false with
    // clipError() when it cannot start. Once written it says where and offers the file to the
    // share bridge.
    bool SaveClip(std::filesystem::path file = {});
    bool exporting() const { return clip_.open(); }
    float clipProgress() const {
        return clip_.frames() ? float(clip_.added()) / float(clip_.frames()) : 0.0f;
    }
    const std::filesystem::path& lastClip() const { return lastClip_; }
    const std::string& clipError() const { return clipError_; }
    // The encoder the last clip was written with.
    const std::string& clipCodec() const { return clip_.codec(); }

    bool playing() const { return static_cast<bool>(recording_); }
    // Seconds of the recording shown so far, and its length.
    float position() const { return static_cast<float>(step_) * FlightRecording::STEP; }
    float length() const { return recording_ ? recording_->seconds() : 0.0f; }
    // Recorded seconds per second of playback: 1, or more for a flight longer than fits.
    [[nodiscard]] static float SpeedFor(float seconds);
    float speed() const { return speed_; }

    // The stand-in ball (tests read where it is).
    engine::GameObject* puppet() const { return puppet_.get(); }

    // The widgets (tests and the driver press them).
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Button> skip, saveClip, watchMain, watchResult;
    engine::Ref<engine::Text> caption;

  private:
    struct Borrowed {
        engine::Ref<engine::GameObject> object;
        engine::Transform* parent = nullptr;
        engine::Vector3 localPos{0, 0, 0};
        engine::Quaternion localRot{1, 0, 0, 0};
        bool active = false;
    };
    struct Hidden {
        engine::Ref<engine::CanvasGroup> group;
        bool added = false;
        float alpha = 1;
        bool interactable = true, blocks = true;
    };
    void BuildPanel();
    void AttachWatchButtons();
    void RefreshWatchButtons();
    void Show(int step, float t);
    void FireEvents(int upTo, bool withSounds);
    void Borrow(engine::GameObject* object, Borrowed& into);
    void GiveBack(Borrowed& b);
    void HidePanels(bool hide);
    engine::Routine GiveBackCheckZone(std::string tag);
    void ExportSome();
    void EndClip(bool ok);

    std::optional<FlightRecording> recording_;
    FlightPieces pieces_;
    double step_ = 0;
    float speed_ = 1;
    float held_ = 0;
    size_t nextEvent_ = 0, nextTile_ = 0;
    int shown_ = -1;

    engine::Ref<engine::GameObject> puppet_;
    Borrowed skin_, bird_;
    // What the playback moves, as it was.
    engine::Random chance_;
    std::vector<FlightRecording::TilePass> tilesBefore_;
    std::array<int32_t, 3> cloudBefore_{};
    engine::Ref<engine::GameObject> rigTarget_;
    engine::Vector3 rigPos_{0, 0, 0}, childPos_{0, 0, 0};
    engine::Quaternion rigRot_{1, 0, 0, 0}, childRot_{1, 0, 0, 0};
    engine::Color sky_, light_, fog_;
    engine::Ref<engine::GameObject> checkZone_;
    std::vector<Hidden> hidden_;
    ReplayClip clip_;
    std::filesystem::path lastClip_;
    std::string clipError_;
    bool quiet_ = false;            // no sounds while a clip is written
    float holdFor_ = HOLD_SECONDS;  // longer once a clip was saved, to read where
};

}  // namespace lt
