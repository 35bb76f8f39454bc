/*
 * Emits, moves, shades and removes one emitter's particles, all kept in a single vector. Play and
 * Update ask Emit for a number of particles; Emit trims it to the room left and has Spawn make
 * them. Update keeps a fixed order: survivors age and move, newcomers join already caught up, and
 * colours and sizes are set last, so no newcomer is moved twice in its first frame. Chance comes
 * from the emitter's own `rng_`, so the order of draws decides what a given seed looks like.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// No emitter may hold more than this, whatever its settings say.
constexpr int kHardCap = 20000;
constexpr float kGravity = 9.81f;

uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Emitters created one after another still get unrelated streams.
uint64_t NextSeed() {
    static std::atomic<uint64_t> created{0};
    return created.fetch_add(1) + 1;
}

// Replaces NaN and infinities in the settings, which would otherwise spread into positions and
// sizes.
float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// Colour and size at the particle's age.
void Shade(ParticleSystem::Particle& p, const ParticleSystem& ps, float life) {
    // A lifetime of zero or less counts as the end of life, which also avoids dividing by zero.
    const float t = life > 0 ? std::clamp(p.age / life, 0.0f, 1.0f) : 1.0f;
    Color c = Color::Lerp(ps.startColor, ps.endColor, t);
    c.r *= p.tint.r;
    c.g *= p.tint.g;
    c.b *= p.tint.b;
    p.color = c;
    const float s0 = Finite(ps.startSize, 0), s1 = Finite(ps.endSize, 0);
    p.size = std::max(0.0f, s0 + (s1 - s0) * t);
}

// A bright, saturated colour around the hue circle.
Color Hue(float h) {
    const float s = 0.8f, v = 1.0f;
    const float k[3] = {5, 3, 1};
    float rgb[3];
    // At h = 0 the values of kk are 5, 3 and 1, which gives (1, 0.2, 0.2), a red.
    for (int i = 0; i < 3; ++i) {
        const float kk = std::fmod(k[i] + h * 6.0f, 6.0f);
        rgb[i] = v - v * s * std::max(0.0f, std::min({kk, 4 - kk, 1.0f}));
    }
    return {rgb[0], rgb[1], rgb[2], 1};
}
}  // namespace

ParticleSystem::ParticleSystem() : rng_(NextSeed()) {}

void ParticleSystem::SetRandomSeed(uint64_t seed) {
    rng_ = seed;
}

float ParticleSystem::Random01() {
    // Keeps the top 24 bits, as many as a float holds exactly, so the result can be 0 but never
    // rounds up to 1.
    return float(SplitMix(rng_) >> 40) * (1.0f / 16777216.0f);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Clear();
}

// Calling this while already playing fires the burst again; live particles stay.
void ParticleSystem::Play() {
    playing_ = true;
    if (burst > 0) Emit(burst, 0);
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    playing_ = false;
    carry_ = 0;
    particles_.clear();
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == Space::World) return p.position;
    const Transform& t = transform();
    return t.position() + t.rotation() * p.position;
}

Vector3 ParticleSystem::WorldVelocity(const Particle& p) const {
    if (simulationSpace == Space::World) return p.velocity;
    return transform().rotation() * p.velocity;
}

// Each newcomer's age is the middle of its share of the frame: two over 0.1 s start at 0.075 and
// 0.025. Play passes 0, so a burst starts at age 0.
void ParticleSystem::Emit(int count, float dt) {
    const int cap = std::clamp(maxParticles, 0, kHardCap);
    const int room = std::max(0, cap - particleCount());
    count = std::min(count, room);
    if (count <= 0) return;
    particles_.reserve(std::min<size_t>(size_t(cap), particles_.size() + size_t(count)));
    // Spread over the frame so a steady stream does not clump at frame boundaries.
    for (int i = 0; i < count; ++i)
        Spawn(dt * (float(count - i) - 0.5f) / float(count));
    emitted_ += count;
}

void ParticleSystem::Spawn(float age) {
    const float r1 = Random01(), r2 = Random01(), r3 = Random01();
    const float phi = 2 * math::PI * r2;
    // Place and direction in the emitter's own frame.
    Vector3 pos(0), dir(0, 0, 1);
    auto randomUnit = [&] {
        // Equal steps in z cut a sphere into bands of equal area, so directions do not crowd at
        // the poles.
        const float z = 2 * r1 - 1, rxy = std::sqrt(std::max(0.0f, 1 - z * z));
        return Vector3(rxy * std::cos(phi), rxy * std::sin(phi), z);
    };
    switch (shape) {
        case Shape::Point:
            dir = randomUnit();
            break;
        case Shape::Sphere:
            dir = randomUnit();
            // The cube root spreads particles evenly through the volume; r3 alone would crowd the
            // centre.
            pos = dir * (Finite(shapeSize.x, 0) * std::cbrt(r3));
            break;
        case Shape::Cone: {
            const float angle = math::PI / 180 * std::clamp(Finite(coneAngle, 0), 0.0f, 180.0f);
            const float cosT = 1 - r1 * (1 - std::cos(angle));
            const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
            dir = Vector3(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
            // The square root evens out the base disc. Sharing phi with the direction makes
            // particles lean outwards from where they start.
            const float rb = Finite(shapeSize.x, 0) * std::sqrt(r3);
            pos = Vector3(rb * std::cos(phi), rb * std::sin(phi), 0);
            break;
        }
        case Shape::Box:
            pos = Vector3((2 * r1 - 1) * Finite(shapeSize.x, 0), (2 * r2 - 1) * Finite(shapeSize.y, 0),
                          (2 * r3 - 1) * Finite(shapeSize.z, 0));
            break;
    }
    const float jitter = std::clamp(Finite(speedJitter, 0), 0.0f, 1.0f);
    const float speed = Finite(startSpeed, 0) * (1 + jitter * (2 * Random01() - 1));
    Particle p;
    p.tint = randomHue ? Hue(Random01()) : Color::White();
    p.position = pos;
    p.velocity = dir * speed;
    // The pose is applied once, at birth, so later moves of the emitter leave the particle alone.
    // Scale is not applied.
    if (simulationSpace == Space::World) {
        const Transform& t = transform();
        p.position = t.position() + t.rotation() * pos;
        p.velocity = t.rotation() * p.velocity;
    }
    particles_.push_back(p);
    // Born part-way through the frame: catch up with the rest.
    Particle& born = particles_.back();
    born.position += born.velocity * age;
    born.age = age;
    Shade(born, *this, Finite(lifetime, 0));
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (!(dt > 0)) return;
    const float life = Finite(lifetime, 0);
    Vector3 down(0, -Finite(gravity, 0) * kGravity, 0);
    if (simulationSpace == Space::Local) down = glm::inverse(transform().rotation()) * down;
    // `drag` is the fraction lost over a whole second, whatever the frame rate.
    const float loss = std::clamp(Finite(drag, 0), 0.0f, 1.0f);
    // A power of dt makes steps multiply up correctly: with drag 0.5, two steps of 0.5 s keep
    // 0.707 each, 0.5 together.
    const float keep = loss >= 1 ? 0.0f : std::pow(1 - loss, dt);

    // Age and move; the dead leave by swapping with the last.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        // `i` stays put after a removal, because the particle swapped in has not been aged yet.
        if (!(p.age < life)) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + down * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }

    const float rate = Finite(emissionRateOverTime, 0);
    if (playing_ && rate > 0) {
        // The fraction waits for later frames: 25 per second over 0.1 s gives 2 now and carries
        // 0.5. Whole particles that Emit has no room for are dropped, not owed.
        carry_ = std::min(carry_ + rate * dt, float(kHardCap));
        const float whole = std::floor(carry_);
        carry_ -= whole;
        Emit(int(whole), dt);
        // Newcomers older than the lifetime never show.
        std::erase_if(particles_, [&](const Particle& p) { return !(p.age < life); });
    }

    for (Particle& p : particles_)
        Shade(p, *this, life);
}

}  // namespace engine
