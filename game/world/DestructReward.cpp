/*
 * Turns one smash into coins, sounds, a vibration, saved counters and an explosion, through free
 * functions that keep no state of their own. Each looks up its manager at the moment of the call
 * and skips that share of the work when there is none. The effects fall back instead: from the
 * destruction effect to SpawnExplodeEffect, and from there to a catalogue instance.
 */
#include "game/world/DestructReward.h"

#include "game/world/ParticleManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/core/AudioManager.h"
#include "game/core/Economy.h"
#include "game/core/GameManager.h"

namespace lt {

int PayHitReward() {
    auto* gm = GameManager::Instance();
    if (!gm) return 0;
    const int h = economy::HitReward(gm->multMoney());
    gm->AddMoney(h);
    gm->AddHitMoney(h);  // the HUD's pop shows it
    return h;
}

void PlaySmashFeedback() {
    if (auto* audio = AudioManager::Instance()) {
        audio->PlayExplodeSound();
        audio->PlayGetCoinSound();
    }
    if (auto* gm = GameManager::Instance()) gm->Vibrator(300);
}

// Two separate saves; DestructableItem::OnTriggerEnter holds a PlayerPrefs::Batch around the call
// so that they commit together with the coins.
void CountHit() {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    gm->SetHitCount(gm->HitCount() + 1);
    gm->SetDailyHitCount(gm->DailyHitCount() + 1);
}

void SpawnDestructionEffect(const engine::Vector3& at) {
    if (ParticleManager* fx = ParticleManager::Instance) {
        fx->PlayExplodeDestruction(at);
        // Without this return the fallback below would show a second explosion.
        return;
    }
    SpawnExplodeEffect(at);
}

void SpawnExplodeEffect(const engine::Vector3& at) {
    // The effects manager, when the scene has one; a plain instance otherwise.
    if (ParticleManager* fx = ParticleManager::Instance) {
        fx->PlayExplode(at);
        return;
    }
    auto& world = engine::World::Current();
    auto res = world.resources().Load("Prefabs/VFX/Explode");
    if (!res) {
        engine::Log::Warning("This Path: Prefabs/VFX/Explode may not be found, therefore return null");
        return;
    }
    if (auto* fx = world.resources().Instantiate(res, nullptr)) fx->transform().SetPosition(at);
}

}  // namespace lt
