/*
 * Fills the level-up panel with the player's level and, when its button is pressed, tells the HUD
 * and moves the UI on to the result.
 */
#include "game/ui/LevelUpUI.h"

#include <string>

#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/hud/InGameUI.h"
#include "game/ui/UIManager.h"

namespace lt {

void LevelUpUI::OnEnable() {
    if (bound_) return;
    bound_ = true;
    if (!cont) cont = gameObject().GetComponentInChildren<engine::Button>(true);
    // The handler looks the panel up at each click, so a panel that no longer exists is skipped.
    engine::Ref<LevelUpUI> self(this);
    links::OnClick(
        cont.get(),
        [self] {
            if (LevelUpUI* up = self.get()) up->Continue();
        },
        "level-up panel's continue button");
}

void LevelUpUI::SetLevel() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLevelupSound();
    GameManager* gm = GameManager::Instance();
    if (gm) gm->Vibrator(50);
    // Without a game manager this reads "Lvl 1".
    if (engine::Text* t = level.get()) t->text = "Lvl " + std::to_string(gm ? gm->LevelPlayer() : 1);
}

void LevelUpUI::Continue() {
    links::Positive();
    UIManager* ui = UIManager::Instance();
    // Without a UI manager the HUD isn't told either.
    if (!ui) return;
    if (InGameUI* hud = links::Hud()) hud->LevelUpSeen();
    ui->StateUpdate(UIManager::STATES::RESULT);
}

}  // namespace lt
