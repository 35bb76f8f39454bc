// The way back to the main screen after a throw: every piece of the scene to its start, in the
// order the player sees it (fade in, flags, ball, camera and world, the HUD, the main screen,
// fade out). The game state starts it (`GameManager::WaitFade`, `WaitFadeHome`) and runs it as
// its routine.
#include "engine/core/Routine.h"
#include "game/ball/Ball.h"
#include "game/ball/CameraBullet.h"
#include "game/content/ResourceManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/hud/InGameUI.h"
#include "game/hud/Upgraders.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIManager.h"
#include "game/world/Player.h"
#include "game/world/SetBestSprite.h"

namespace lt::links {

using engine::WaitForFixedUpdate;
using engine::WaitForSeconds;

engine::Routine ResetSequence(GameManager& gm, bool home) {
    gm.BeginReset();
    UIManager* ui = UIManager::Instance();
    ResourceManager* rm = ResourceManager::Instance;
    // 1. The fade panel comes to the front.
    if (ui) ui->FadeIn();
    co_await WaitForSeconds(0.2f);
    // 2. Throw flags back to the ready state.
    gm.ReadyForThrow();
    co_await WaitForFixedUpdate();
    // 3. Best distance (not on the home path), the ball back to its start pose.
    if (!home) gm.UpdateBestPosition();
    if (Ball* b = gm.ball.get()) b->BackToStart();
    co_await WaitForSeconds(0.1f);
    // 4. Camera, materials, thrower, best post, tiles.
    if (CameraBullet* c = gm.cam.get()) {
        c->ResetPos();
        if (!home) c->ChangeNormal();
    }
    gm.ResetBounce();
    if (rm) {
        if (Player* p = rm->ply.get()) p->IdleAnimation();
        if (!home)
            if (SetBestSprite* best = rm->bestSpriteScript.get()) best->SetPos();
        rm->ResetEnvi();
    }
    co_await WaitForSeconds(0.5f);
    // 5. The HUD back to the main screen.
    ui = UIManager::Instance();
    if (InGameUI* hud = Hud()) hud->ResetForMainScreen(gm.Money(), !home);
    gm.WeatherCounter();
    if (CameraBullet* c = gm.cam.get()) c->RestartParticles();
    if (ui) {
        ui->StateUpdate(UIManager::STATES::MAIN);
        // One upgrade for an ad (after a throw only outside the upgrade tutorial).
        AdsManager* ads = gm.adsManager.get();
        if (ads && ads->IsRewardedVideoReady() && (home || !gm.isUpgradeTutorial()))
            if (Upgraders* up = Upgraders::Find()) up->AdCheck();
        ui->FadeOut();
    }
    gm.EndReset();
}

}  // namespace lt::links
