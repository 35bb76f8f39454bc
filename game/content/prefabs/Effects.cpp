#include "game/content/prefabs/Effects.h"

#include "engine/render/ParticleSystem.h"
#include "game/content/prefabs/PrefabParts.h"

namespace lt::fx {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;
using engine::World;

namespace {

ParticleSystem* Emitter(GameObject* g, bool playOnAwake) {
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->simulationSpace = ParticleSystem::Space::World;
    return ps;
}

}  // namespace

// A streak left in the world behind the moving ball; the ball plays and stops it.
void AddTrail(GameObject* g, const Color& start, const Color& end, float size) {
    ParticleSystem* ps = Emitter(g, false);
    ps->emissionRateOverTime = 45;
    ps->lifetime = 0.6f;
    ps->startColor = start;
    ps->endColor = end;
    ps->startSize = size;
    ps->endSize = 0.1f;
    ps->startSpeed = 0.3f;
    ps->speedJitter = 0.5f;
    ps->shape = ParticleSystem::Shape::Sphere;
    ps->shapeSize = Vector3(0.25f);
    ps->maxParticles = 120;
}

// Golden sparkles rising around the object while it is shown.
void AddSparkles(GameObject* g, const Color& colour, float radius) {
    ParticleSystem* ps = Emitter(g, true);
    ps->burst = 24;
    ps->emissionRateOverTime = 18;
    ps->lifetime = 1.0f;
    ps->startColor = colour;
    ps->endColor = {1.0f, 0.7f, 0.1f, 0};
    ps->startSize = 0.35f;
    ps->endSize = 0.05f;
    ps->startSpeed = 3.0f;
    ps->speedJitter = 0.5f;
    ps->shape = ParticleSystem::Shape::Sphere;
    ps->shapeSize = Vector3(radius);
    ps->gravity = -0.15f;  // they drift up
    ps->drag = 1.5f;
    ps->maxParticles = 150;
}

// A soft white puff (clouds met in flight, the ball's cloud burst).
void AddPuff(GameObject* g, int burst, float rate, float size) {
    ParticleSystem* ps = Emitter(g, true);
    ps->burst = burst;
    ps->emissionRateOverTime = rate;
    ps->lifetime = 1.1f;
    ps->startColor = {1, 1, 1, 0.9f};
    ps->endColor = {1, 1, 1, 0};
    ps->startSize = size;
    ps->endSize = 2.4f * size;
    ps->startSpeed = 3.0f;
    ps->speedJitter = 0.4f;
    ps->shape = ParticleSystem::Shape::Sphere;
    ps->shapeSize = Vector3(0.5f);
    ps->drag = 2.5f;
    ps->maxParticles = 120;
}

// The dust kicked up where the ball lands: a low fan of tan puffs around the up axis.
void DustLook(World& w, GameObject* root) {
    GameObject* dust = prefab::Make(w, "dust", &root->transform());
    dust->transform().SetLocalEulerAngles({-90, 0, 0});  // the cone's axis (+z) turned up
    ParticleSystem* ps = Emitter(dust, true);
    ps->burst = 16;
    ps->emissionRateOverTime = 0;
    ps->lifetime = 0.8f;
    ps->startColor = {0.88f, 0.80f, 0.62f, 0.9f};
    ps->endColor = {0.90f, 0.85f, 0.72f, 0};
    ps->startSize = 0.5f;
    ps->endSize = 1.5f;
    ps->startSpeed = 3.0f;
    ps->speedJitter = 0.5f;
    ps->shape = ParticleSystem::Shape::Cone;
    ps->coneAngle = 70.0f;
    ps->shapeSize = Vector3(0.4f);
    ps->gravity = 0.3f;
    ps->drag = 3.0f;
    ps->maxParticles = 40;
}

// A skin's bounce: a low fan of sparks in the skin's colours, thrown up and falling back.
void BounceLook(World& w, GameObject* root, const Color& start, const Color& end) {
    GameObject* sparks = prefab::Make(w, "sparks", &root->transform());
    sparks->transform().SetLocalEulerAngles({-90, 0, 0});  // the cone's axis (+z) turned up
    ParticleSystem* ps = Emitter(sparks, true);
    ps->burst = 22;
    ps->emissionRateOverTime = 0;
    ps->lifetime = 0.9f;
    ps->startColor = start;
    ps->endColor = end;
    ps->startSize = 0.35f;
    ps->endSize = 0.12f;
    ps->startSpeed = 5.0f;
    ps->speedJitter = 0.5f;
    ps->shape = ParticleSystem::Shape::Cone;
    ps->coneAngle = 55.0f;
    ps->shapeSize = Vector3(0.4f);
    ps->gravity = 0.8f;
    ps->drag = 1.5f;
    ps->maxParticles = 40;
}

// A smash: an orange and yellow burst of debris falling back, over a quick bright flash.
void ExplodeLook(World& w, GameObject* root) {
    GameObject* debris = prefab::Make(w, "debris", &root->transform());
    ParticleSystem* ps = Emitter(debris, true);
    ps->burst = 45;
    ps->emissionRateOverTime = 0;
    ps->lifetime = 1.3f;
    ps->startColor = {1.0f, 0.78f, 0.2f};
    ps->endColor = {0.95f, 0.3f, 0.05f, 0};
    ps->startSize = 0.55f;
    ps->endSize = 0.15f;
    ps->startSpeed = 10.0f;
    ps->speedJitter = 0.5f;
    ps->shape = ParticleSystem::Shape::Sphere;
    ps->shapeSize = Vector3(0.8f);
    ps->gravity = 1.0f;
    ps->drag = 0.8f;
    ps->stretchWithVelocity = true;
    ps->maxParticles = 60;
    GameObject* flash = prefab::Make(w, "flash", &root->transform());
    ParticleSystem* f = Emitter(flash, true);
    f->burst = 8;
    f->emissionRateOverTime = 0;
    f->lifetime = 0.35f;
    f->startColor = {1.0f, 0.95f, 0.7f};
    f->endColor = {1.0f, 0.6f, 0.1f, 0};
    f->startSize = 2.0f;
    f->endSize = 4.0f;
    f->startSpeed = 1.5f;
    f->shape = ParticleSystem::Shape::Sphere;
    f->shapeSize = Vector3(0.5f);
    f->maxParticles = 10;
}

void AddConfetti(GameObject* g) {
    ParticleSystem* ps = Emitter(g, true);
    ps->burst = 120;
    ps->emissionRateOverTime = 25;
    ps->lifetime = 2.0f;
    ps->randomHue = true;
    ps->startColor = Color::White();
    ps->endColor = {1, 1, 1, 0.2f};
    ps->startSize = 0.35f;
    ps->endSize = 0.3f;
    ps->startSpeed = 8.0f;
    ps->speedJitter = 0.5f;
    ps->shape = ParticleSystem::Shape::Sphere;
    ps->shapeSize = Vector3(0.6f);
    ps->gravity = 0.35f;
    ps->drag = 1.2f;
    ps->maxParticles = 250;
}

}  // namespace lt::fx
