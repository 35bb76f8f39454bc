#include "app/Demo.h"

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ball/Ball.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/hud/InGameUI.h"
#include "game/rewards/RewardsPopupUI.h"
#include "game/ui/UIManager.h"

namespace app {

namespace {

using lt::UIManager;

constexpr double kLongestFlight = 3600;  // game seconds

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

// A finger on the widget: down and up at its centre on the screen, through the hit test.
bool Tap(GameApp& game, engine::GameObject* widget) {
    auto* rt = widget ? widget->GetComponent<engine::RectTransform>() : nullptr;
    engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return false;
    const engine::Rect r = rt->rect();
    const engine::Vector2 at =
        canvas->CanvasToScreen(rt->frame().ToCanvas({r.x + r.width * 0.5f, r.y + r.height * 0.5f}));
    game.world().input().QueuePointer({engine::PointerEvent::Type::Down, at, 0});
    game.Frame();
    game.world().input().QueuePointer({engine::PointerEvent::Type::Up, at, 0});
    game.Frame();
    return true;
}

// The main screen, ready for a tap of the bar. The rewards popup (the first start's login
// calendar, a new day's) is closed through its close control once it has come up, as a player
// closes it; a rate-us prompt is left to the caller.
bool ReachMainScreen(GameApp& game, double seconds, int& popupsClosed) {
    auto ready = [] {
        UIManager* ui = UIManager::Instance();
        lt::GameManager* gm = lt::GameManager::Instance();
        const bool mainScreen =
            ui && (ui->curState == UIManager::STATES::MAIN || ui->curState == UIManager::STATES::RATEUS);
        const lt::InGameUI* hud = lt::links::Hud();
        return mainScreen && ui->bootDone && gm && !gm->isResetting() && hud && !hud->isClicked;
    };
    auto popup = []() -> lt::RewardsPopupUI* {
        UIManager* ui = UIManager::Instance();
        lt::RewardsPopupUI* p = ui ? ui->rewardPopupUI.get() : nullptr;
        const bool up =
            ui && ui->bootDone && ui->curState == UIManager::STATES::REWARDPOPUP && p && !p->isClosing();
        return up ? p : nullptr;
    };
    constexpr double kShowTime = 0.5;  // its show animation: a player taps what is on screen
    engine::World& w = game.world();
    const double end = w.time.unscaledTime + seconds;
    double popupSince = -1;
    while (!ready()) {
        if (w.time.unscaledTime >= end || w.quitRequested()) return false;
        lt::RewardsPopupUI* p = popup();
        if (!p) popupSince = -1;
        if (p && popupSince < 0) popupSince = w.time.unscaledTime;
        if (p && w.time.unscaledTime - popupSince >= kShowTime) {
            engine::Button* close = p->closeButton.get();
            if (!close || !Tap(game, &close->gameObject())) return false;
            ++popupsClosed;
            popupSince = -1;
            continue;
        }
        game.Frame();
    }
    return true;
}

}  // namespace

int PlayDemo(GameApp& game, int throws, std::ostream& out, DemoReport* report) {
    int popupsClosed = 0;
    if (!ReachMainScreen(game, 60, popupsClosed)) {
        out << "demo: the game did not reach the main screen\n";
        return 1;
    }
    if (popupsClosed > 0) out << "(the rewards popup opened; closed with its close button)\n";
    lt::GameManager* gm = lt::GameManager::Instance();
    out << "Long Toss demo: " << gm->Money() << " coins, best " << gm->BestDistance() << " m, level "
        << gm->LevelPlayer() << "\n";
    // A spread of taps, from a weak one to a strong one.
    const float bars[] = {0.45f, 0.7f, 0.95f, 0.6f, 0.85f};
    for (int i = 0; i < throws; ++i) {
        UIManager* ui = UIManager::Instance();
        lt::InGameUI* hud = lt::links::Hud();
        const float bar = bars[i % 5];
        if (auto* sweep = hud->sliderAnim.get()) sweep->speed = 0;
        if (auto* slider = hud->powerBar.get()) slider->SetValue(bar);
        hud->Throw();
        const double tappedAt = game.world().time.time;
        auto ended = [&] {
            return ui->curState == UIManager::STATES::RESULT || ui->curState == UIManager::STATES::LEVELUP;
        };
        // The strongest profile's throw flies for 24 minutes; a ball at rest gets its result
        // within seconds (the ball's own watch), so only a ball that never rests runs out.
        if (!RunUntil(game, ended, kLongestFlight)) {
            out << "throw " << i + 1 << ": the ball never came to rest\n";
            return 1;
        }
        if (report) {
            const double took = game.world().time.time - tappedAt;
            if (took > report->longestThrow) {
                report->longestThrow = took;
                report->longestThrowNumber = i + 1;
            }
            if (lt::Ball* ball = lt::links::TheBall()) report->rescued += ball->resultsRescued;
        }
        if (ui->curState == UIManager::STATES::LEVELUP) {
            out << "  level up! now level " << gm->LevelPlayer() << "\n";
            RunUntil(
                game, [] { return false; }, 1.0);
            Press(game, "LevelUp/cont");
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
            << gm->distance() << " m, +" << gm->moneyGain() << " coins";
        if (!Press(game, "Result/cont") && !Press(game, "Result/continueNoAds")) {
            out << "\nthrow " << i + 1 << ": the result screen cannot be left\n";
            return 1;
        }
        const int popupsBefore = popupsClosed;
        if (!ReachMainScreen(game, 30, popupsClosed)) {
            out << "\nthrow " << i + 1 << ": no way back to the main screen\n";
            return 1;
        }
        if (report) report->throws = i + 1;
        out << ", balance " << gm->Money() << " coins, best " << gm->BestDistance() << " m\n";
        if (popupsClosed > popupsBefore)
            out << "  (the rewards popup opened; closed with its close button)\n";
        // Spend like a player: the power upgrade whenever it is affordable.
        while (gm->Money() >= gm->powerprice() && Press(game, "Upgrade/power")) {
            out << "  bought power level " << gm->PowerLevel() << ", " << gm->Money() << " coins left\n";
            game.Frame();
        }
        if (ui->curState == UIManager::STATES::RATEUS) {
            out << "  (the rate-us prompt opened; closed with the back key)\n";
            game.world().input().QueueKey(engine::Key::Back);
            game.Frame();
        }
    }
    return 0;
}

}  // namespace app
