#pragma once
// A particle emitter as data: whether it plays, how many particles per second it
// emits and how many it bursts at each start. The renderer draws from `particleCount`;
// nothing here draws. Counting runs in Update on scaled time.
#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Behaviour {
  public:
    float emissionRateOverTime = 10.0f;  // particles per second while playing
    int burst = 0;                       // particles emitted at once by Play
    bool playOnAwake = false;            // plays whenever the object becomes active
    float lifetime = 1.0f;               // seconds a particle lives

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
