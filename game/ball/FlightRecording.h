#pragma once
// One throw as a viewer saw it, step by physics step: the ball, the carrying bird, the camera
// and the sky's colours, quantised to whole numbers; and what happened at given steps
// (smashes, coin pops, sounds, tiles placed, the cloud layer moved). The world itself is not
// stored: a tile's pass is its place and the draws of its placements, from which the player
// puts the same tile back.
//
// The file form (EncodeRecording) is a header ("LTRP", version, body length, CRC-32 of the
// body) and a deflated body in which every channel is coded as the zigzag varint of its
// residual against a prediction from the steps before (second order for poses, first order
// for flags and colours), behind a bit mask of the channels whose residual is not zero.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace lt {

struct FlightRecording {
    static constexpr uint32_t VERSION = 1;
    static constexpr float STEP = 0.02f;           // seconds between frames: one physics step
    static constexpr float POS_SCALE = 128.0f;     // quanta per world unit (1.6 cm shown)
    static constexpr float ROT_SCALE = 4096.0f;    // quanta per unit of a quaternion component
    static constexpr uint32_t MAX_FRAMES = 90000;  // half an hour, far beyond any flight

    // The channels of a frame, the busiest first so the common mask fits one byte.
    enum Channel : uint8_t {
        BALL_X,
        BALL_Y,
        BALL_Z,
        BALL_QW,
        BALL_QX,
        BALL_QY,
        BALL_QZ,  // the ball's model, world
        CAM_X,
        CAM_Y,
        CAM_Z,  // camera, from the ball
        CAM_QW,
        CAM_QX,
        CAM_QY,
        CAM_QZ,   // camera, world
        BIRD_ON,  // 1 while the bird shows
        BIRD_X,
        BIRD_Y,
        BIRD_Z,  // bird, from the ball
        BIRD_QW,
        BIRD_QX,
        BIRD_QY,
        BIRD_QZ,  // bird, world
        SKY_R,
        SKY_G,
        SKY_B,
        LIGHT_R,
        LIGHT_G,
        LIGHT_B,
        FOG_R,
        FOG_G,
        FOG_B,
        CHANNEL_COUNT
    };
    using Frame = std::array<int32_t, CHANNEL_COUNT>;

    enum class EventKind : uint8_t { Smash, CoinPop, Sound, CloudMoved, EVENT_KIND_COUNT };
    struct Event {
        uint32_t step = 0;
        EventKind kind = EventKind::Sound;
        int32_t a = 0;                // Smash: the piece; CoinPop: coins; Sound: the effect
        std::array<int32_t, 3> at{};  // CloudMoved: the layer's place (quantised)
        bool operator==(const Event&) const = default;
    };
    struct Placement {
        bool present = false;
        std::array<int32_t, 3> local{};  // quantised local position on the tile
        bool operator==(const Placement&) const = default;
    };
    // A tile shown at a place: at step 0 the layout at the launch, later every leap.
    struct TilePass {
        uint32_t step = 0;
        uint8_t tile = 0;
        int32_t z = 0;  // quantised world z
        std::vector<Placement> placements;
        bool operator==(const TilePass&) const = default;
    };

    int32_t distance = 0;      // whole metres of the throw
    uint32_t worldPieces = 0;  // pieces of the world it was recorded in (a check on playback)
    std::vector<Frame> frames;
    std::vector<Event> events;  // in step order
    std::vector<TilePass> tiles;

    float seconds() const { return static_cast<float>(frames.size()) * STEP; }
    bool operator==(const FlightRecording&) const = default;

    static int32_t Pos(float v) { return static_cast<int32_t>(std::lround(v * POS_SCALE)); }
    static float Pos(int32_t q) { return static_cast<float>(q) / POS_SCALE; }
    static int32_t Rot(float v) { return static_cast<int32_t>(std::lround(v * ROT_SCALE)); }
    static float Rot(int32_t q) { return static_cast<float>(q) / ROT_SCALE; }
    static engine::Vector3 Position(const Frame& f, Channel x) {
        return {Pos(f[x]), Pos(f[x + 1]), Pos(f[x + 2])};
    }
    static engine::Quaternion Rotation(const Frame& f, Channel w) {
        return glm::normalize(engine::Quaternion(Rot(f[w]), Rot(f[w + 1]), Rot(f[w + 2]), Rot(f[w + 3])));
    }
    static void SetPosition(Frame& f, Channel x, const engine::Vector3& v) {
        f[x] = Pos(v.x);
        f[x + 1] = Pos(v.y);
        f[x + 2] = Pos(v.z);
    }
    // Kept on the side of the previous frame's rotation, so q and -q never jump apart.
    static void SetRotation(Frame& f, Channel w, engine::Quaternion q, const Frame* previous);
};

// The file form; it cannot fail.
std::vector<uint8_t> EncodeRecording(const FlightRecording& r);
// Why a file form did not read back.
enum class RecordingError { None, NotARecording, FutureVersion, Damaged };
const char* RecordingErrorText(RecordingError e);
std::optional<FlightRecording> DecodeRecording(const std::vector<uint8_t>& bytes,
                                               RecordingError* error = nullptr);

}  // namespace lt
