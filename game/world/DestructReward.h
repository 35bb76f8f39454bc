#pragma once
// The coins and effects every smash shares: the ball's smashable volumes, the destructible
// items and the interaction objects all pay the same hit reward.
#include "engine/core/Math.h"

namespace lt {

// Pays one smash: moneyHit and the balance grow by the reward (saturating), the HUD coin text
// is redrawn and its hit-coin pop-up shown. Returns the coins paid (0 without a game state).
int PayHitReward();

// Explosion sound then coin sound, then a 300 ms vibration.
void PlaySmashFeedback();

// Counts a hit on the profile (lifetime and daily; each saves).
void CountHit();

// The explosion effect at a point: the effects manager's PlayExplode, or, in a scene without
// one, an instance from the catalogue that removes itself.
void SpawnExplodeEffect(const engine::Vector3& at);
// The destruction effect at a point: the effects manager's one reused instance, moved there.
// Without a manager a one-shot explosion stands in.
void SpawnDestructionEffect(const engine::Vector3& at);

}  // namespace lt
