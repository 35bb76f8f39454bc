/*
 * Runs the rate-us prompt from opening to handing the screen back. Show wires the buttons,
 * activates the panel and reports it. Both buttons end in Hide, which plays the exit and starts
 * HideAfter to deactivate the panel after the delay. closing_ stays set from Hide until the next
 * Show, so one showing closes at most once.
 */
#include "game/ui/UIRateUs.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/services/SDKController.h"
#include "game/ui/UIManager.h"
#include "platform/UrlOpener.h"

namespace lt {

namespace {

void PlayState(const engine::Ref<engine::Animator>& animator, const char* state) {
    engine::Animator* a = animator.get();
    // A negative index means the controller has no such state; the panel then opens or closes
    // without the animation.
    if (a && a->controller() && a->controller()->FindState(state) >= 0) a->Play(state);
}

void Send(const char* event) {
    GameManager* gm = GameManager::Instance();
    SDKController* sdk = SDKController::Instance();
    if (gm && sdk) sdk->SendSocialAnalytic(event, "LevelPlayer", gm->LevelPlayer());
}

engine::Routine HideAfter(engine::Ref<UIRateUs> prompt) {
    co_await engine::WaitForSeconds(UIRateUs::HIDE_DELAY);
    // Looked up again after the wait, since the prompt may be gone by then.
    UIRateUs* p = prompt.get();
    if (!p) co_return;
    p->gameObject().SetActive(false);
    Send("DeclineRateUs");
    if (SDKController* sdk = SDKController::Instance()) sdk->ShowCPVideo();
    // The prompt stood over the main screen: hand it back, without running its entry again.
    if (UIManager* ui = UIManager::Instance(); ui && ui->curState == UIManager::STATES::RATEUS)
        ui->MarkMainScreen();
}

}  // namespace

void UIRateUs::Awake() {
    auto text = gameObject().world().resources().Load<engine::TextAsset>("settings");
    if (!text) return;
    // With exceptions off, malformed JSON gives a discarded value that fails is_object(), so url
    // keeps its earlier value.
    const auto json = nlohmann::json::parse(text->text(), nullptr, false);
    if (json.is_object() && json.contains("services") && json["services"].is_object()) {
        const auto& services = json["services"];
        if (services.contains("storeUrl") && services["storeUrl"].is_string())
            url = services["storeUrl"].get<std::string>();
    }
}

void UIRateUs::BindOnce() {
    // Show calls this on every opening; without the flag a click would run its handler several
    // times.
    if (bound_) return;
    bound_ = true;
    engine::Ref<UIRateUs> self(this);
    links::OnClick(
        closeButton.get(),
        [self] {
            if (UIRateUs* p = self.get()) p->ClickClose();
        },
        "rate-us close button");
    links::OnClick(
        rateButton.get(),
        [self] {
            if (UIRateUs* p = self.get()) p->Rate();
        },
        "rate-us rate button");
}

void UIRateUs::Show() {
    BindOnce();
    closing_ = false;
    gameObject().SetActive(true);
    PlayState(animator, "RateUsOpen");
    Send("ShowRateUs");
}

void UIRateUs::Hide() {
    // A second close during the exit would start another HideAfter and report twice.
    if (closing_ || !gameObject().activeInHierarchy()) return;
    closing_ = true;
    PlayState(animator, "RateUsClose");
    if (GameManager* gm = GameManager::Instance()) gm->StartCoroutine(HideAfter(engine::Ref<UIRateUs>(this)));
}

void UIRateUs::ClickClose() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayNegativeSound();
    Hide();
}

void UIRateUs::Rate() {
    // Clicks during the exit must not open the store page again.
    if (closing_) return;
    platform::OpenUrl(url);
    Send("ClickRateUs");
    Hide();
}

}  // namespace lt
