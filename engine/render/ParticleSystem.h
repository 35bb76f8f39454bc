#pragma once
// A particle emitter: whether it plays, how many particles per second it emits and how many
// it bursts at each start, and the particles themselves, simulated in Update on scaled time.
// The renderer draws `particles()`; nothing here draws. Its chance is its own, so effects never
// shift the game's seeded Random.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class ParticleSystem final : public Behaviour {
  public:
    ParticleSystem();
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
    float startSpeed = 2.0f;              // units per second, along the shape's direction
    float speedJitter = 0.3f;             // fraction of startSpeed varied at random
    Shape shape = Shape::Sphere;          // Sphere: outward in all directions; Cone: around local +z
    float coneAngle = 25.0f;              // degrees from the axis, for Cone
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
    // Particles alive.
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Particles emitted since creation.
    long long emittedTotal() const { return emitted_; }

    struct Particle {
        Vector3 position;  // world, or the emitter's frame (position and rotation) in Local space
        Vector3 velocity;  // in the same space
        float age = 0;
        Color color;     // now, over its life
        float size = 0;  // now, world units across
        Color tint;      // its own colour (randomHue), else white
    };
    // The live particles, in no particular order.
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's place and motion in the world, whatever the simulation space.
    Vector3 WorldPosition(const Particle& p) const;
    Vector3 WorldVelocity(const Particle& p) const;
    // Restarts the emitter's own chance (emitters are seeded apart when created).
    void SetRandomSeed(uint64_t seed);

  private:
    // Emits `count` particles, each already `age` seconds along (spreads a frame's emission).
    void Emit(int count, float dt);
    void Spawn(float age);
    float Random01();
    bool playing_ = false;
    float carry_ = 0;
    long long emitted_ = 0;
    uint64_t rng_;
    std::vector<Particle> particles_;
};

}  // namespace engine
