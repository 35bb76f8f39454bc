/*
 * Turns presses on the settings panel into stored choices and visible feedback. Awake attaches the
 * handlers and then draws the stored switches; from there a switch change runs Music or Vibrate,
 * which slide the knob, store the flag in GameManager and report it. Quality takes another path:
 * the plus and minus buttons step tempQuality, while a slider release goes through
 * GraphicSettings, and both end in the follow camera's ChangeQuality. ShowQuality works the other
 * way, moving the slider and label to a given level.
 */
#include "game/ui/SettingsUI.h"

#include "engine/anim/Tween.h"
#include "game/ball/CameraBullet.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/services/SDKController.h"
#include "game/ui/UIManager.h"

namespace lt {

namespace {

// These index toggleData, and UIManager::ToggleSound reads entry 1 as the sound switch, so the
// order must match in both places.
constexpr size_t kVibration = 0;
constexpr size_t kSound = 1;

}  // namespace

void SettingsUI::Awake() {
    Bind();
    ShowStoredSwitches();
}

void SettingsUI::OnEnable() {
    if (announced_) return;
    announced_ = true;
    if (UIManager* ui = UIManager::Instance()) ui->SetAudio();
}

void SettingsUI::Bind() {
    // A second pass would add every listener again, and one press on plus would then step two
    // levels.
    if (bound_) return;
    bound_ = true;
    engine::Ref<SettingsUI> self(this);
    auto on = [self](void (SettingsUI::*fn)()) {
        return [self, fn] {
            if (SettingsUI* s = self.get()) (s->*fn)();
        };
    };
    links::OnClick(confirm.get(), on(&SettingsUI::Confirm), "settings OK button");
    links::OnClick(plusQuality.get(), on(&SettingsUI::PlusQuality), "quality plus button");
    links::OnClick(minusQuality.get(), on(&SettingsUI::MinusQuality), "quality minus button");
    if (engine::Toggle* t = toggleData[kSound].toggle.get())
        t->onValueChanged.AddListener([self](bool active) {
            if (SettingsUI* s = self.get()) s->Music(active);
        });
    if (engine::Toggle* t = toggleData[kVibration].toggle.get())
        t->onValueChanged.AddListener([self](bool active) {
            if (SettingsUI* s = self.get()) s->Vibrate(active);
        });
}

void SettingsUI::ShowStoredSwitches() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    for (size_t entry : {kVibration, kSound}) {
        const bool on = entry == kSound ? gm->SoundOn() : gm->VibrateOn();
        // The listeners are already attached here, so a notifying setter would run Music or
        // Vibrate and buzz, store and report a change nobody made.
        if (engine::Toggle* t = toggleData[entry].toggle.get()) t->SetIsOnWithoutNotify(on);
        MoveKnob(entry, on, false);
    }
}

void SettingsUI::MoveKnob(size_t entry, bool on, bool animate) {
    const ToggleData& data = toggleData[entry];
    const float x = on ? PauseUI::KNOB_X : -PauseUI::KNOB_X;
    const float alpha = on ? 1.0f : 0.0f;
    if (engine::RectTransform* knob = data.handle.get()) {
        engine::GameObject* go = &knob->gameObject();
        // A slide still running would go on writing x and pull the knob away from its new place.
        engine::Tween::Cancel(go);
        if (animate) {
            engine::Ref<engine::RectTransform> ref(knob);
            // Starting from the current x lets a quick second flip turn the knob round midway
            // instead of jumping to an end.
            engine::Tween::Value(go, knob->anchoredPosition.x, x, PauseUI::KNOB_TIME, [ref](float v) {
                if (engine::RectTransform* r = ref.get()) r->anchoredPosition.x = v;
            });
        } else {
            knob->anchoredPosition.x = x;
        }
    }
    if (engine::Image* lit = data.handleOn.get()) {
        engine::GameObject* go = &lit->gameObject();
        engine::Tween::Cancel(go);
        if (animate) {
            engine::Ref<engine::Image> ref(lit);
            engine::Tween::Alpha(
                go, [ref] { return ref ? ref->color.a : 0.0f; },
                [ref](float a) {
                    if (engine::Image* i = ref.get()) i->color.a = a;
                },
                alpha, PauseUI::KNOB_TIME);
        } else {
            lit->color.a = alpha;
        }
    }
}

void SettingsUI::Music(bool active) {
    MoveKnob(kSound, active, true);
    // The flag is stored first because UIManager::SetAudio reads it back through SoundOn.
    if (GameManager* gm = GameManager::Instance()) gm->SetSound(active);
    if (UIManager* ui = UIManager::Instance()) ui->SetAudio();
    links::Vibrate();
    // The design event carries 0 for on and 1 for off, while the social event takes the flag as it
    // is.
    SDKController::DesignEvent("Sound", active ? 0.0f : 1.0f);
    if (SDKController* sdk = SDKController::Instance()) sdk->SendSocialAnalytic("Sound", "Sound", active);
}

void SettingsUI::Vibrate(bool active) {
    MoveKnob(kVibration, active, true);
    if (GameManager* gm = GameManager::Instance()) gm->SetVibrate(active);
    links::PositiveSound();
    // Asks after the change: switching vibration off is not felt.
    links::Vibrate();
    const int v = active ? 0 : 1;
    SDKController::DesignEvent("Vibrate", static_cast<float>(v));
    if (SDKController* sdk = SDKController::Instance()) {
        if (sdk->IsAnalyticsReady) sdk->SendAppEventAnalytics("Vibrate", "Vibrate", int64_t{v});
        sdk->SendSocialAnalytic("Vibrate", "Vibrate", active);
    }
}

void SettingsUI::ApplyQuality(int profile) {
    if (CameraBullet* cam = links::FollowCamera()) cam->ChangeQuality(profile);
}

void SettingsUI::PlusQuality() {
    links::PositiveSound();
    // The sound plays even at the top level, but the step stops: with three levels, 2 + 1 >= 3
    // returns.
    if (tempQuality + 1 >= kQualityLevels.size()) return;
    ++tempQuality;
    ApplyQuality(static_cast<int>(tempQuality));
}

void SettingsUI::MinusQuality() {
    links::NegativeSound();
    // tempQuality is unsigned, so stepping down from 0 would wrap to a huge index.
    if (tempQuality == 0) return;
    --tempQuality;
    ApplyQuality(static_cast<int>(tempQuality));
}

void SettingsUI::Confirm() {
    links::PositiveSound();
    links::Vibrate();
    // The SETTINGS row in UIManager has no leave function, so the panel hides itself.
    gameObject().SetActive(false);
    if (UIManager* ui = UIManager::Instance()) ui->MarkMainScreen();
    if (SDKController* sdk = SDKController::Instance()) sdk->ShowCPVideo();
}

void SettingsUI::ShowQuality(int level) {
    const QualityRow& row = QualityRowFor(level);
    if (auto* slider = graphicSlider.get()) {
        const float from = slider->value();
        // GraphicSettings acts on pointer release, not on value changes, so this glide does not
        // make it pick a profile.
        engine::Tween::Value(&slider->gameObject(), from, row.sliderPosition, 0.3f,
                             [ref = engine::Ref<engine::Slider>(slider)](float v) {
                                 if (auto* s = ref.get()) s->SetValue(v);
                             });
    }
    if (auto* label = qualityText.get()) label->text = row.name;
}

int GraphicSettings::ProfileFor(float value) {
    return QualityNumber(QualityNearestOnSlider(value));
}

void GraphicSettings::OnPointerUp(const engine::PointerEventData&) {
    // The slider is looked up on this object at the first release if none was wired, then kept.
    if (!graphicSettings) graphicSettings = gameObject().GetComponent<engine::Slider>();
    engine::Slider* slider = graphicSettings.get();
    if (!slider) return;
    if (CameraBullet* cam = links::FollowCamera()) cam->ChangeQuality(ProfileFor(slider->value()));
}

}  // namespace lt
