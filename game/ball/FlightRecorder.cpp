/*
 * Turns each throw into a FlightRecording, one frame per physics step. A coroutine calls Sample
 * after every fixed update; the first step in flight runs Begin, and each recorded step then adds
 * a frame plus events for whatever changed since the step before. LateUpdate follows later in the
 * rendered frame and writes the camera pose into the steps gathered since its last run. When the
 * ball rests, Finish moves the recording to last_ and Keep saves it if it beats the best. The
 * flags recording_ and doneThisThrow_ see to it that a throw is recorded once.
 */
#include "game/ball/FlightRecorder.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/ball/Ball.h"
#include "game/content/ResourceManager.h"
#include "game/core/AudioManager.h"
#include "game/core/DayNight.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "platform/DataDir.h"

namespace lt {

using Rec = FlightRecording;
using engine::Vector3;

namespace {
FlightRecorder* gInstance = nullptr;
using CostClock = std::chrono::steady_clock;
double Since(CostClock::time_point t0) {
    return std::chrono::duration<double>(CostClock::now() - t0).count();
}

// Fills three neighbouring channels, so r must be the red one with green and blue right after it.
// Alpha is dropped.
void PutColour(Rec::Frame& f, Rec::Channel r, const engine::Color& c) {
    const Color32 c32 = ToColor32(c);
    f[r] = c32.r;
    f[r + 1] = c32.g;
    f[r + 2] = c32.b;
}
}  // namespace

FlightRecorder* FlightRecorder::Instance() {
    return gInstance;
}

void FlightRecorder::Start() {
    gInstance = this;
    LoadBest();
    StartCoroutine(EveryStep());
}

void FlightRecorder::OnDestroy() {
    // Clears the pointer only if it is still this object's, so a recorder started later stays
    // reachable.
    if (gInstance == this) gInstance = nullptr;
    // The hook captures this, so it must be gone before the object is. It is only ours to clear
    // while a recording runs.
    if (auto* audio = AudioManager::Instance(); audio && recording_) audio->onEffect = nullptr;
}

void FlightRecorder::LoadBest() {
    best_ = BestThrowFile(platform::DataDir()).Load();
}

engine::Routine FlightRecorder::EveryStep() {
    for (;;) {
        co_await engine::WaitForFixedUpdate();
        Sample();
    }
}

void FlightRecorder::Begin() {
    current_ = FlightRecording{};
    current_.frames.reserve(4096);  // about a minute and a half before it grows
    // If no tile can be found recording_ stays false, and Sample tries again on the next step.
    recording_ = pieces_.ready() || pieces_.Gather();
    if (!recording_) return;
    current_.worldPieces = pieces_.count();
    // Takes the counts as they stand at the launch, so old smashes make no events: a piece already
    // at 2 contacts is reported only when it reaches 3.
    smashed_.assign(pieces_.count(), 0);
    for (size_t i = 0; i < smashed_.size(); ++i)
        smashed_[i] = pieces_.Smashes(i);
    // All tiles are written once for step 0, giving a playback its starting state; later passes
    // are added only when a tile moves.
    for (size_t k = 0; k < FlightPieces::TILE_COUNT; ++k) {
        tileZ_[k] = pieces_.TileZ(k);
        current_.tiles.push_back(pieces_.Pass(k, 0));
    }
    cloudAt_ = pieces_.CloudAt();
    if (pieces_.HasCloudLayer()) current_.events.push_back({0, Rec::EventKind::CloudMoved, 0, cloudAt_});
    moneyHit_ = GameManager::Instance() ? GameManager::Instance()->moneyHit() : 0;
    cameraFilled_ = 0;
    cost_ = Cost{};
    if (auto* audio = AudioManager::Instance())
        audio->onEffect = [this](int index) { Event(Rec::EventKind::Sound, index); };
}

void FlightRecorder::Event(Rec::EventKind kind, int32_t a) {
    // The step is the index of the next frame to be stored. With 10 frames stored (0 to 9), a
    // sound gets step 10, the same number SampleFlight then uses, so events stay in step order as
    // the encoder needs.
    if (recording_) current_.events.push_back({static_cast<uint32_t>(current_.frames.size()), kind, a, {}});
}

void FlightRecorder::Sample() {
    GameManager* gm = GameManager::Instance();
    Ball* ball = links::TheBall();
    const bool inFlight = gm && ball && gm->isGameStarted() && ball->gameObject().activeInHierarchy();
    if (!inFlight && !pieces_.ready() && ResourceManager::Instance && ResourceManager::Instance->preloadDone)
        pieces_.Gather();  // once the world stands: looking its pieces up costs about a millisecond
    if (!inFlight) {
        // Left mid-flight (home, a restart): that throw is not kept.
        if (recording_) {
            recording_ = false;
            if (auto* audio = AudioManager::Instance()) audio->onEffect = nullptr;
        }
        // Only leaving the flight state clears this. Until then a finished throw is not recorded a
        // second time, though the ball may still count as in flight.
        doneThisThrow_ = false;
        return;
    }
    if (doneThisThrow_) return;
    const auto t0 = CostClock::now();
    if (!recording_) Begin();
    if (!recording_) return;
    SampleFlight(gm, ball);
    frameSeconds_ += Since(t0);
}

void FlightRecorder::SampleFlight(GameManager* gm, Ball* ball) {
    const auto step = static_cast<uint32_t>(current_.frames.size());
    // Starts from the last known camera pose, which LateUpdate replaces. The other channels of
    // camera_ are never written, so they start at zero.
    Rec::Frame f = camera_;
    const Rec::Frame* previous = current_.frames.empty() ? nullptr : &current_.frames.back();
    const Vector3 at = ball->transform().position();
    Rec::SetPosition(f, Rec::BALL_X, at);
    const engine::GameObject* skin = ball->ball.get();
    Rec::SetRotation(f, Rec::BALL_QW, skin ? skin->transform().rotation() : ball->transform().rotation(),
                     previous);
    const engine::GameObject* bird = ball->birdBoosting.get();
    f[Rec::BIRD_ON] = bird && bird->activeInHierarchy() ? 1 : 0;
    if (f[Rec::BIRD_ON]) {
        // Stored relative to the ball, like the camera.
        Rec::SetPosition(f, Rec::BIRD_X, bird->transform().position() - at);
        Rec::SetRotation(f, Rec::BIRD_QW, bird->transform().rotation(), previous);
    } else if (previous) {
        // An absent bird keeps its last pose, so its channels stop changing and soon cost nothing
        // to encode.
        for (int c = Rec::BIRD_X; c <= Rec::BIRD_QZ; ++c)
            f[static_cast<size_t>(c)] = (*previous)[static_cast<size_t>(c)];
    }
    if (auto* cam = gm->camC.get()) PutColour(f, Rec::SKY_R, cam->backgroundColor);
    if (auto* light = gm->lg.get()) PutColour(f, Rec::LIGHT_R, light->color);
    PutColour(f, Rec::FOG_R, engine::RenderSettings::fogColor());
    current_.frames.push_back(f);

    for (size_t k = 0; k < FlightPieces::TILE_COUNT; ++k) {
        const int32_t z = pieces_.TileZ(k);
        if (z == tileZ_[k]) continue;
        tileZ_[k] = z;
        current_.tiles.push_back(pieces_.Pass(k, step));
    }
    for (size_t i = 0; i < smashed_.size(); ++i) {
        const int n = pieces_.Smashes(i);
        if (n > smashed_[i])
            current_.events.push_back({step, Rec::EventKind::Smash, static_cast<int32_t>(i), {}});
        // Also follows the count down. If a renewed tile takes a piece from 1 back to 0, the next
        // smash is a rise again and gets its own event.
        smashed_[i] = n;
    }
    // The event carries the gain of this step: going from 3 to 5 stores 2.
    if (gm->moneyHit() > moneyHit_)
        current_.events.push_back({step, Rec::EventKind::CoinPop, gm->moneyHit() - moneyHit_, {}});
    moneyHit_ = gm->moneyHit();
    if (const auto cloud = pieces_.CloudAt(); cloud != cloudAt_) {
        cloudAt_ = cloud;
        current_.events.push_back({step, Rec::EventKind::CloudMoved, 0, cloud});
    }
    // Tested after the frame is stored, so the resting pose is included, and before the length
    // limit, so a throw that rests on the last allowed frame still counts.
    if (ball->stopSequences > 0) {
        Finish();
    } else if (current_.frames.size() >= Rec::MAX_FRAMES) {
        // A flight past that is not kept.
        recording_ = false;
        doneThisThrow_ = true;
        if (auto* audio = AudioManager::Instance()) audio->onEffect = nullptr;
    }
}

void FlightRecorder::LateUpdate() {
    // The camera settles in the frame's late work: its pose, as seen from where the ball is
    // now, goes to every step of this frame.
    GameManager* gm = GameManager::Instance();
    Ball* ball = links::TheBall();
    engine::Camera* cam = gm ? gm->camC.get() : nullptr;
    // A throw that finished during this frame is no longer recording but has time left in
    // frameSeconds_, which still has to be booked.
    if (!ball || !cam || (!recording_ && frameSeconds_ == 0)) return;
    const auto t0 = CostClock::now();
    if (recording_) FillCamera(cam, ball);
    const double spent = frameSeconds_ + Since(t0);
    frameSeconds_ = 0;
    cost_.seconds += spent;
    cost_.maxFrameSeconds = std::max(cost_.maxFrameSeconds, spent);
    ++cost_.frames;
}

void FlightRecorder::FillCamera(const engine::Camera* cam, const Ball* ball) {
    const Vector3 offset = cam->transform().position() - ball->transform().position();
    Rec::SetPosition(camera_, Rec::CAM_X, offset);
    const Rec::Frame* previous = cameraFilled_ > 0 ? &current_.frames[cameraFilled_ - 1] : nullptr;
    Rec::SetRotation(camera_, Rec::CAM_QW, cam->transform().rotation(), previous);
    // Several physics steps can share one rendered frame: with 10 frames filled and 13 stored,
    // frames 10, 11 and 12 all get this pose.
    for (size_t i = cameraFilled_; i < current_.frames.size(); ++i)
        for (int c = Rec::CAM_X; c <= Rec::CAM_QZ; ++c)
            current_.frames[i][static_cast<size_t>(c)] = camera_[static_cast<size_t>(c)];
    cameraFilled_ = current_.frames.size();
}

void FlightRecorder::Finish() {
    recording_ = false;
    doneThisThrow_ = true;
    if (auto* audio = AudioManager::Instance()) audio->onEffect = nullptr;
    GameManager* gm = GameManager::Instance();
    // The camera of the last frame has not been seen yet: the steps keep the last pose known.
    for (size_t i = cameraFilled_; i < current_.frames.size(); ++i)
        for (int c = Rec::CAM_X; c <= Rec::CAM_QZ; ++c)
            current_.frames[i][static_cast<size_t>(c)] = camera_[static_cast<size_t>(c)];
    current_.distance = gm ? gm->distance() : 0;
    last_ = std::move(current_);
    current_ = FlightRecording{};
    lastIsBest_ = false;
    // Only a throw past the stored best and past the kept recording replaces it.
    const int storedBest = gm ? gm->BestDistance() : 0;
    // Both tests are strict, so a tie keeps the older recording. This relies on BestDistance() not
    // yet including this throw, since a distance equal to itself would never pass.
    if (last_->distance > storedBest && (!best_ || last_->distance > best_->distance)) Keep(*last_);
}

void FlightRecorder::Keep(const FlightRecording& r) {
    const auto t0 = CostClock::now();
    const bool saved = BestThrowFile(platform::DataDir()).Save(r);
    cost_.saveSeconds = Since(t0);
    // Sample later adds the whole step, saving included, so this may be negative for a moment. A
    // 13 ms step with a 12 ms save ends up adding 1 ms.
    frameSeconds_ -= cost_.saveSeconds;  // told apart from the recording's own cost
    // A failed write leaves the previous best in place. With no data folder at all the new best is
    // still kept in memory.
    if (!saved && !platform::DataDir().empty()) return;
    best_ = r;
    lastIsBest_ = true;
}

}  // namespace lt
