// The day-night colour moods of GameManager.
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/core/DayNight.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"

#include <string>

namespace lt {

using engine::Routine;

namespace {
// Guards the indices into the four-entry colour tables; callers test with it before casting to
// size_t.
bool ValidSet(int v) {
    return v >= 0 && v < 4;
}

// The light-rig animators: the game state's, else objects of those names (bare test scenes).
engine::Animator* RigAnimator(const char* name) {
    if (GameManager* gm = GameManager::Instance()) {
        // Any name other than "animatorDLight" selects animatorLight. An empty link falls through
        // to the search by object name below.
        const auto& held = std::string(name) == "animatorDLight" ? gm->animatorDLight : gm->animatorLight;
        if (engine::Animator* a = held.get()) return a;
    }
    auto* w = engine::World::CurrentOrNull();
    engine::GameObject* go = w ? w->Find(name) : nullptr;
    return go ? go->GetComponent<engine::Animator>() : nullptr;
}
}  // namespace

// The phase flips on every second call: calls 1 and 3 keep it, calls 2 and 4 swap it. The swap
// comes before the phase is read, so the new colours apply in the same call.
void GameManager::WeatherCounter() {
    ++weatherCounter_;
    if (weatherCounter_ % 2 == 0) links::SwapBallLightPhases(*this);
    SetWeather(links::BallLightPhase(*this));
}

// Applies a mood at once, without a blend. An index outside the tables leaves all colours as they
// are.
void GameManager::SetWeather(int value) {
    if (!ValidSet(value)) return;
    const auto i = static_cast<size_t>(value);
    engine::RenderSettings::SetFogColor(fogColor[i]);
    if (auto* light = DayNightLight()) light->color = lightColor[i];
    if (auto* cam = links::SceneCamera()) cam->backgroundColor = camColor[i];
}

void GameManager::TweeningColor(int beforeValue, int value) {
    if (!ValidSet(beforeValue) || !ValidSet(value)) return;
    // The blends belong to the game state, so the camera rig stopping its own moves at a
    // reset does not cut a blend short.
    const auto i = static_cast<size_t>(value);
    if (auto* cam = links::SceneCamera()) {
        // The blend runs on after this call returns, so the lambdas hold a Ref and test it at each
        // use instead of keeping the raw pointer.
        engine::Ref<engine::Camera> ref(cam);
        engine::Tween::Color(
            &gameObject(), [ref] { return ref ? ref->backgroundColor : engine::Color::White(); },
            [ref](const engine::Color& c) {
                if (auto* k = ref.get()) k->backgroundColor = c;
            },
            camColor[i], 1.0f);
    }
    if (auto* light = DayNightLight()) {
        engine::Ref<engine::Light> ref(light);
        engine::Tween::Color(
            &gameObject(), [ref] { return ref ? ref->color : engine::Color::White(); },
            [ref](const engine::Color& c) {
                if (auto* l = ref.get()) l->color = c;
            },
            lightColor[i], 1.0f);
    }
    // Only the fog needs beforeValue; the camera and light blends start from whatever colour is
    // current.
    StartCoroutine(_LerpColor(beforeValue, value));
}

Routine GameManager::_LerpColor(int beforeValue, int value) {
    if (!ValidSet(beforeValue) || !ValidSet(value)) co_return;
    const Color32 from = ToColor32(fogColor[static_cast<size_t>(beforeValue)]);
    const Color32 to = ToColor32(fogColor[static_cast<size_t>(value)]);
    const float totalTime = 1.0f;
    // Single-precision steps of 0.1 give t = 0.1 ... 0.9: nine fog steps.
    for (float t = 0.1f; t < totalTime; t += 0.1f) {
        // The first step shows at once, already a tenth of the way. Nine waits of 0.2 seconds make
        // the fog take about 1.8 seconds, longer than the one-second camera and light blends.
        engine::RenderSettings::SetFogColor(FromColor32(LerpColor32(from, to, t)));
        co_await engine::WaitForSeconds(0.2f);
    }
    co_await engine::WaitForFixedUpdate();
    // The loop ends before t reaches 1, so the exact target colour is set here.
    engine::RenderSettings::SetFogColor(fogColor[static_cast<size_t>(value)]);
}

void GameManager::PlayMorning() {
    if (auto* a = RigAnimator("animatorLight")) a->Play("Night_to_Morning");
}

void GameManager::PlayAfternoon() {
    if (auto* a = RigAnimator("animatorLight")) a->Play("Morning_to_Evening");
}

// Plays the evening-to-night state, which follows the one PlayAfternoon starts.
void GameManager::PlayNoon() {
    if (auto* a = RigAnimator("animatorLight")) a->Play("Evening_to_Night");
}

// Each animator is looked up on its own, so a missing one does not keep the other from playing.
void GameManager::PlayNothing() {
    if (auto* a = RigAnimator("animatorLight")) a->Play("Nothing");
    if (auto* a = RigAnimator("animatorDLight")) a->Play("Nothing");
}

}  // namespace lt
