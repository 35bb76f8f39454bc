#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Clear();
}

void ParticleSystem::Play() {
    playing_ = true;
    if (burst > 0) Emit(static_cast<float>(burst));
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    playing_ = false;
    alive_ = 0;
    carry_ = 0;
}

void ParticleSystem::Emit(float count) {
    const float whole = std::floor(count);
    alive_ += whole;
    emitted_ += static_cast<long long>(whole);
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (!(dt > 0)) return;
    // Each particle dies at a rate of 1 / lifetime, so a steady emitter holds about rate × lifetime.
    if (lifetime > 0 && alive_ > 0) alive_ = std::max(0.0f, alive_ - alive_ * std::min(1.0f, dt / lifetime));
    if (!playing_ || !(emissionRateOverTime > 0)) return;
    carry_ += emissionRateOverTime * dt;
    if (carry_ >= 1.0f) {
        const float whole = std::floor(carry_);
        carry_ -= whole;
        Emit(whole);
    }
}

}  // namespace engine
