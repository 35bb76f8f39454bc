/*
 * Plays a number of throws through the game's own UI objects and reports each one as text.
 * PlayDemo waits for the main screen, sets the power bar, throws, runs frames until the result
 * screen, leaves it and spends coins on power. Game time moves on only through Frame(), so each
 * wait is a loop over frames measured on the world's unscaled clock. A screen that does not come
 * in time ends the run with 1.
 */
#include "app/Demo.h"

#include <functional>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/hud/InGameUI.h"
#include "game/ui/UIManager.h"

namespace app {

namespace {

using lt::UIManager;

// `done` is tested before the clock, so a condition met on the last frame still counts and one
// that already holds costs no frame. A quit request ends the wait with false, the same as a
// timeout.
bool RunUntil(GameApp& game, const std::function<bool()>& done, double seconds) {
    const double end = game.world().time.unscaledTime + seconds;
    while (!done()) {
        if (game.world().time.unscaledTime >= end || game.world().quitRequested()) return false;
        game.Frame();
    }
    return true;
}

// A missing object or one without a Button gives false instead of a crash, which lets a caller try
// one button and fall back to another.
bool Press(GameApp& game, const std::string& path) {
    engine::GameObject* go = game.world().Find(path);
    auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
    return b && b->Click();
}

}  // namespace

int PlayDemo(GameApp& game, int throws, std::ostream& out) {
    // Both instances are looked up on each call, so a manager that does not exist yet just means
    // "not ready". RATEUS counts as the main screen, otherwise the wait after a throw would time
    // out under that prompt. A true result also proves ui, gm and ui->igui non-null, which the
    // loop below relies on.
    auto ready = [] {
        UIManager* ui = UIManager::Instance();
        lt::GameManager* gm = lt::GameManager::Instance();
        const bool mainScreen =
            ui && (ui->curState == UIManager::STATES::MAIN || ui->curState == UIManager::STATES::RATEUS);
        return mainScreen && ui->bootDone && gm && !gm->isResetting() && ui->igui && !ui->igui->isClicked;
    };
    if (!RunUntil(game, ready, 60)) {
        out << "demo: the game did not reach the main screen\n";
        return 1;
    }
    lt::GameManager* gm = lt::GameManager::Instance();
    out << "Long Toss demo: " << gm->Money() << " coins, best " << gm->BestDistance() << " m, level "
        << gm->LevelPlayer() << "\n";
    // A spread of taps, from a weak one to a strong one.
    const float bars[] = {0.45f, 0.7f, 0.95f, 0.6f, 0.85f};
    for (int i = 0; i < throws; ++i) {
        UIManager* ui = UIManager::Instance();
        lt::InGameUI* hud = ui->igui.get();
        // The values repeat after five throws: i = 6 takes bars[1], 0.7.
        const float bar = bars[i % 5];
        if (auto* sweep = hud->sliderAnim.get()) sweep->speed = 0;
        if (auto* slider = hud->powerBar.get()) slider->SetValue(bar);
        hud->Throw();
        auto ended = [&] {
            return ui->curState == UIManager::STATES::RESULT || ui->curState == UIManager::STATES::LEVELUP;
        };
        if (!RunUntil(game, ended, 300)) {
            out << "throw " << i + 1 << ": the ball never came to rest\n";
            return 1;
        }
        if (ui->curState == UIManager::STATES::LEVELUP) {
            out << "  level up! now level " << gm->LevelPlayer() << "\n";
            // A condition that never holds makes this a plain pause of one second, so the false it
            // returns is expected.
            RunUntil(
                game, [] { return false; }, 1.0);
            Press(game, "LevelUp/cont");
            // The outcome is not tested here because the state check below catches a result screen
            // that did not come.
            RunUntil(
                game, [&] { return ui->curState == UIManager::STATES::RESULT; }, 5);
        }
        if (ui->curState != UIManager::STATES::RESULT) {
            out << "throw " << i + 1 << ": no result screen\n";
            return 1;
        }
        RunUntil(
            game, [] { return false; }, 1.0);  // a player reads the result
        out << "throw " << i + 1 << ": bar " << bar << (gm->isPerfect() ? " (perfect)" : "") << ", "
            << gm->distance << " m, +" << gm->moneyGain << " coins";
        // The second button is tried only when the first cannot be clicked. The messages from here
        // on start with a line break because the throw's own line is still open.
        if (!Press(game, "Result/cont") && !Press(game, "Result/continueNoAds")) {
            out << "\nthrow " << i + 1 << ": the result screen cannot be left\n";
            return 1;
        }
        if (!RunUntil(game, ready, 30)) {
            out << "\nthrow " << i + 1 << ": no way back to the main screen\n";
            return 1;
        }
        out << ", balance " << gm->Money() << " coins, best " << gm->BestDistance() << " m\n";
        // Spend like a player: the power upgrade whenever it is affordable.
        while (gm->Money() >= gm->powerprice && Press(game, "Upgrade/power")) {
            out << "  bought power level " << gm->PowerLevel() << ", " << gm->Money() << " coins left\n";
            game.Frame();
        }
        if (ui->curState == UIManager::STATES::RATEUS) {
            out << "  (the rate-us prompt opened; closed with the back key)\n";
            // The key is only queued; the frame after it gives the game the chance to read it
            // before the next throw.
            game.world().input().QueueKey(engine::Key::Back);
            game.Frame();
        }
    }
    return 0;
}

}  // namespace app
