#include "game/ui/UISkin.h"

#include "game/ball/CameraBullet.h"
#include "game/content/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/ui/UIManager.h"

namespace lt {

void UISkin::OnEnable() {
    if (bound_) return;
    bound_ = true;
    engine::Ref<UISkin> self(this);
    if (engine::Button* b = back.get())
        b->onClick.AddListener([self] {
            if (UISkin* s = self.get()) s->Back();
        });
}

void UISkin::Back() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayNegativeSound();
    GameManager* gm = GameManager::Instance();
    if (gm) gm->Vibrator(50);
    if (CameraBullet* cam = gm ? gm->cam.get() : nullptr) cam->BackToMainMenu();
    if (UIManager* ui = UIManager::Instance()) ui->StateUpdate(UIManager::STATES::MAIN);
}

void UISkin::Quit() {
    if (UIManager* ui = UIManager::Instance()) ui->StateUpdate(UIManager::STATES::MAIN);
}

}  // namespace lt
