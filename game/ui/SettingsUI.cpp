#include "game/ui/SettingsUI.h"

#include "game/content/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/services/SDKController.h"
#include "game/ui/UIManager.h"

namespace lt {

void SettingsUI::OnEnable() {
    if (bound_) return;
    bound_ = true;
    engine::Ref<SettingsUI> self(this);
    if (engine::Button* b = confirm.get())
        b->onClick.AddListener([self] {
            if (SettingsUI* s = self.get()) s->Confirm();
        });
}

void SettingsUI::Confirm() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPositiveSound();
    if (GameManager* gm = GameManager::Instance()) gm->Vibrator(50);
    gameObject().SetActive(false);
    if (UIManager* ui = UIManager::Instance()) ui->curState = UIManager::STATES::MAIN;
    if (SDKController* sdk = SDKController::Instance()) sdk->ShowCPVideo();
}

}  // namespace lt
