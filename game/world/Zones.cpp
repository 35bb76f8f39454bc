#include "game/world/Zones.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/ball/Ball.h"
#include "game/content/ResourceManager.h"
#include "game/core/SceneLinks.h"

namespace lt {

using engine::Routine;
using engine::Vector3;

namespace {
// The world keeps the tiles apart by 100 but a tile leaps 383: the odd figure keeps
// the seams of the five tiles from lining up with the reset layout.
constexpr float kLeap = 383.0f;
}  // namespace

// ---- FollowZone ----

void FollowZone::LateUpdate() {
    if (!target) {
        Ball* b = links::TheBall();
        if (b) target = &b->gameObject();
    }
    auto* t = target.get();
    if (!t) return;
    transform().SetPosition({0.0f, 5.0f, t->transform().position().z});
}

void FollowZone::ReturnPos(float x, float y, float z) {
    transform().SetPosition({x, y, z});
}

// ---- ClearZone ----

void ClearZone::Start() {
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->SetIsTrigger(true);
}

void ClearZone::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("CheckZone")) return;
    Leap(1);
}

// A ball faster than a tile a frame carries the check zone over tiles it never touches, and
// those would never leave: a tile the ball is past takes the leaps it missed at once, so a very
// strong throw still finds the ground where it lands (up to about 280 units a frame along the
// throw, more than the strongest profile reaches). Hidden while it leaps, the tile hears no
// exit of the zone, so a leap is never taken twice.
void ClearZone::Update() {
    if (!zone_) zone_ = gameObject().world().FindObjectOfType<FollowZone>();
    FollowZone* zone = zone_.get();
    auto* zoneBox = zone ? zone->gameObject().GetComponent<engine::BoxCollider>() : nullptr;
    auto* tileBox = gameObject().GetComponent<engine::BoxCollider>();
    if (!zoneBox || !tileBox) return;
    // Where the zone goes at the end of this frame: the ball has moved on since it was placed.
    float zoneZ = zone->transform().position().z;
    if (engine::GameObject* ball = zone->target.get())
        zoneZ = std::max(zoneZ, ball->transform().position().z);
    const float zoneBack = zoneZ - zoneBox->size().z * 0.5f;
    const float tileFront = transform().position().z + tileBox->center().z + tileBox->size().z * 0.5f;
    if (tileFront >= zoneBack) return;
    Leap(static_cast<int>(std::ceil((zoneBack - tileFront) / kLeap)));
}

void ClearZone::Leap(int times) {
    // Hiding and showing re-runs the activation of the tile, so smashed items come back.
    auto& go = gameObject();
    go.SetActive(false);
    Vector3 p = go.transform().position();
    p.z += kLeap * static_cast<float>(times);
    go.transform().SetPosition(p);
    go.SetActive(true);
    moves += times;
}

void ClearZone::SetupCrash(bool isActive) {
    // Started on whichever host is running: the tile itself while it is shown.
    StartCoroutine(SetupCrashRoutine(isActive));
}

Routine ClearZone::SetupCrashRoutine(bool isActive) {
    // One collider per physics step keeps the rebuild of the broadphase spread out.
    const auto list = colliderChecking;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) co_await engine::WaitForFixedUpdate();
        if (auto* c = list[i].get()) c->SetIsTrigger(isActive);
    }
}

// ---- ClearCloud ----

void ClearCloud::Start() {
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->SetIsTrigger(true);
}

void ClearCloud::OnTriggerEnter(engine::Collider& other) {
    Ball* b = links::TheBall();
    target = b ? &b->gameObject() : nullptr;
    if (!other.gameObject().CompareTag("CheckZone")) return;
    auto* ballObj = target.get();
    auto* holder = cloudParent.get();
    if (!ballObj || !holder) return;
    const Vector3 here = transform().position();
    const float ballY = ballObj->transform().position().y;
    if (!b->peaked) {
        gameObject().SetActive(false);
        holder->transform().SetPosition({here.x, ballY - 20.0f, here.z});
        gameObject().SetActive(true);
    } else if (ballY > 100.0f) {
        holder->transform().SetPosition({here.x, ballY - 100.0f, here.z});
    }
}

// ---- ParticleCloud ----

void ParticleCloud::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Ground")) return;
    StartCoroutine(Puff(transform().position()));
}

Routine ParticleCloud::Puff(Vector3 at) {
    auto& world = engine::World::Current();
    engine::Ref<engine::GameObject> puff;
    if (auto res = world.resources().Load("Prefabs/Vfx/Cloud")) {
        puff = world.resources().Instantiate(res, nullptr);
        if (auto* p = puff.get()) p->transform().SetPosition(at);
    } else {
        engine::Log::Warning("This Path: Prefabs/Vfx/Cloud may not be found, therefore return null");
    }
    co_await engine::WaitForSeconds(1.5f);
    if (auto* p = puff.get()) world.Destroy(p);
}

// ---- DeleteZone ----

void DeleteZone::Start() {
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->SetIsTrigger(true);
}

// ---- AutoDestroy ----

void AutoDestroy::OnEnable() {
    StartCoroutine(DestroyLater());
}

engine::Routine AutoDestroy::DestroyLater() {
    // Scaled time: an effect frozen by the pause or photo mode stays until the game runs on.
    co_await engine::WaitForSeconds(DELAY);
    engine::World::Current().Destroy(&gameObject());
}

}  // namespace lt
