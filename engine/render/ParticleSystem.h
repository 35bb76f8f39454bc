#pragma once
// A particle emitter as data: whether it plays, how many particles per second it
// emits and how many it bursts at each start. The renderer draws from `particleCount`;
// nothing here draws. Counting runs in Update on scaled time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class ParticleSystem : public Behaviour {
  public:
    float emissionRateOverTime = 10.0f;  // particles per second while playing
    int burst = 0;                       // particles emitted at once by Play
    bool playOnAwake = false;            // plays whenever the object becomes active
    float lifetime = 1.0f;               // seconds a particle lives

    // The look of each particle. Emission starts at the object's position, shaped as below;
    // the renderer draws camera-facing quads.
    enum class Shape { Point, Sphere, Cone, Box };
    enum class Space { World, Local };  // World: particles stay where emitted as the emitter moves
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};  // colour at the end of a particle's life (fades out by default)
    bool randomHue = false;      // each particle a bright colour of its own (confetti)
    float startSize = 0.3f;      // world units across
    float endSize = 0.1f;
    float startSpeed = 2.0f;      // units per second, along the shape's direction
    float speedJitter = 0.3f;     // fraction of startSpeed varied at random
    Shape shape = Shape::Sphere;  // Sphere: outward in all directions; Cone: around local +z
    float coneAngle = 25.0f;      // degrees from the axis, for Cone
    Vector3 shapeSize{0.1f, 0.1f, 0.1f};  // radius (Sphere, Cone base) or half extents (Box)
    float gravity = 0.0f;                 // multiples of 9.81 pulling down
    float drag = 0.0f;                    // fraction of speed lost per second
    bool stretchWithVelocity = false;     // drawn as streaks along their motion (speed lines)
    Space simulationSpace = Space::World;
    int maxParticles = 400;

    void OnEnable() override;
    // A hidden emitter shows nothing: stopped and emptied.
    void OnDisable() override;
    void Update() override;

    void Play();
    // Stops emitting; particles already out live on.
    void Stop();
    // Stops and removes every particle.
    void Clear();
    bool isPlaying() const { return playing_; }
    // Particles alive, as the renderer would draw them (fractional emission carried over).
    int particleCount() const { return static_cast<int>(alive_); }
    // Particles emitted since creation.
    long long emittedTotal() const { return emitted_; }

  private:
    void Emit(float count);
    bool playing_ = false;
    float alive_ = 0;
    float carry_ = 0;
    long long emitted_ = 0;
};

}  // namespace engine
