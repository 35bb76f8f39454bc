#include "game/ui/PauseUI.h"

#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ball/Ball.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/services/AdsManager.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/UIManager.h"
#include "game/world/TimeManager.h"

namespace lt {

using engine::Ref;

namespace {

constexpr size_t kVibration = 0;
constexpr size_t kSound = 1;

void TimeRuns() {
    if (TimeManager* tm = TimeManager::Instance) tm->gameObject().SetActive(true);
    engine::Time::SetTimeScale(1.0f);
}

// The settings panel's copy of a switch ("sound" or "vibration").
engine::Toggle* SettingsSwitch(const char* row) {
    UIManager* ui = UIManager::Instance();
    engine::GameObject* panel = ui ? ui->settingsUI.get() : nullptr;
    engine::GameObject* go = panel ? panel->Find(std::string("Card/") + row + "/toggle") : nullptr;
    return go ? go->GetComponent<engine::Toggle>() : nullptr;
}

}  // namespace

void PauseUI::OnEnable() {
    if (!bound_) Bind();
    // Every showing takes the player's settings (the profile, which the settings panel's
    // switches show too), so a choice made there meanwhile is not lost. A switch
    // that differs runs its handler, which finds the value stored and moves the knob.
    GameManager* gm = GameManager::Instance();
    engine::Toggle* sound = SettingsSwitch("sound");
    engine::Toggle* vib = SettingsSwitch("vibration");
    const bool soundOn = gm ? gm->SoundOn() : (!sound || sound->isOn());
    const bool vibOn = gm ? gm->VibrateOn() : (!vib || vib->isOn());
    if (engine::Toggle* t = toggleData[kSound].toggle.get()) t->SetIsOn(soundOn);
    if (engine::Toggle* t = toggleData[kVibration].toggle.get()) t->SetIsOn(vibOn);
}

void PauseUI::Bind() {
    bound_ = true;
    Ref<PauseUI> self(this);
    links::OnClick(
        resume.get(),
        [self] {
            if (PauseUI* p = self.get()) p->Resume();
        },
        "pause panel's resume button");
    links::OnClick(
        home.get(),
        [self] {
            if (PauseUI* p = self.get()) p->Home();
        },
        "pause panel's home button");
    if (engine::Toggle* t = toggleData[kSound].toggle.get())
        t->onValueChanged.AddListener([self](bool on) {
            if (PauseUI* p = self.get()) p->Music(on);
        });
    if (engine::Toggle* t = toggleData[kVibration].toggle.get())
        t->onValueChanged.AddListener([self](bool on) {
            if (PauseUI* p = self.get()) p->Vibrate(on);
        });
}

void PauseUI::Resume() {
    TimeRuns();
    gameObject().SetActive(false);
    links::Negative();
}

void PauseUI::Home() {
    GameManager* gm = GameManager::Instance();
    if (gm) gm->SetIsGameStarted(false);
    if (AdsManager* ads = links::Ads()) ads->HideBanner();
    TimeRuns();
    if (Ball* b = links::TheBall()) {
        b->FreezeBall();
        if (engine::Rigidbody* rb = b->rb.get()) rb->SetVelocity({0, 0, 0});
    }
    gameObject().SetActive(false);
    // The faded reset to the main screen; the abandoned throw's distance coins are never paid.
    if (gm) gm->EndGame();
    links::Negative();
}

void PauseUI::Music(bool active) {
    Switched(kSound, active);
}
void PauseUI::Vibrate(bool active) {
    Switched(kVibration, active);
}

void PauseUI::Switched(size_t entry, bool active) {
    if (gameObject().activeInHierarchy()) {
        // The settings panel's switch follows, and its handler stores, applies and reports the
        // choice. Without a settings panel the choice is stored and applied here.
        engine::Toggle* other = SettingsSwitch(entry == kSound ? "sound" : "vibration");
        if (other) other->SetIsOn(active);
        UIManager* ui = UIManager::Instance();
        const bool settingsHandles = other && ui && ui->settingsScript;
        if (GameManager* gm = GameManager::Instance(); gm && !settingsHandles) {
            const bool stored = entry == kSound ? gm->SoundOn() : gm->VibrateOn();
            if (stored != active) entry == kSound ? gm->SetSound(active) : gm->SetVibrate(active);
            if (entry == kSound)
                if (UIManager* ui = UIManager::Instance()) ui->SetAudio();
        }
    }
    // The knob and the lit graphic move on real time: the game is paused.
    const ToggleData& data = toggleData[entry];
    if (engine::RectTransform* knob = data.handle.get()) {
        engine::GameObject* go = &knob->gameObject();
        engine::Tween::Cancel(go);
        Ref<engine::RectTransform> ref(knob);
        engine::Tween::Value(go, knob->anchoredPosition.x, active ? KNOB_X : -KNOB_X, KNOB_TIME,
                             [ref](float x) {
                                 if (engine::RectTransform* r = ref.get()) r->anchoredPosition.x = x;
                             })
            .SetIgnoreTimeScale(true);
    }
    if (engine::Image* lit = data.handleOn.get()) {
        engine::GameObject* go = &lit->gameObject();
        engine::Tween::Cancel(go);
        Ref<engine::Image> ref(lit);
        engine::Tween::Alpha(
            go, [ref] { return ref ? ref->color.a : 0.0f; },
            [ref](float a) {
                if (engine::Image* i = ref.get()) i->color.a = a;
            },
            active ? 1.0f : 0.0f, KNOB_TIME)
            .SetIgnoreTimeScale(true);
    }
}

}  // namespace lt
