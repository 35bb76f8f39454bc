#pragma once
// How the world's particle effects look: the emitters' colours, sizes, speeds and shapes.
// Each call adds the emitter(s) to the given object (or to children it creates).
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace lt::fx {

// A streak left in world space behind a moving ball; played and stopped by the ball.
void AddTrail(engine::GameObject* g, const engine::Color& start, const engine::Color& end, float size);
// Golden sparkles drifting up around the object while it is shown.
void AddSparkles(engine::GameObject* g, const engine::Color& colour, float radius);
// A soft white puff: `burst` at once, then `rate` per second while shown.
void AddPuff(engine::GameObject* g, int burst, float rate, float size);
// Landing dust: a low fan of tan puffs (on a child turned so the fan opens upwards).
void DustLook(engine::World& w, engine::GameObject* root);
// A skin's bounce: a burst of sparks in its colours, thrown up and falling back.
void BounceLook(engine::World& w, engine::GameObject* root, const engine::Color& start,
                const engine::Color& end);
// A smash: orange and yellow debris falling back, over a quick bright flash (two children).
void ExplodeLook(engine::World& w, engine::GameObject* root);
// Confetti in every colour, bursting out and floating down.
void AddConfetti(engine::GameObject* g);

}  // namespace lt::fx
