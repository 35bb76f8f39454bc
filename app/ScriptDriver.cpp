#include "app/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "app/DriverAds.h"
#include "app/DriverServices.h"
#include "app/Dump.h"
#include "app/ScriptLine.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/hud/InGameUI.h"
#include "game/ui/UIManager.h"

namespace app {

namespace {

bool ParseDouble(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(v);
}

bool ParseInt(const std::string& s, long long& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

// Commands whose subject a later part of the game builds; they answer until it is there.
const char* const kLater[] = {"net"};

}  // namespace

ScriptDriver::ScriptDriver(GameApp& app, std::ostream& out, std::ostream& err)
    : app_(app), out_(out), err_(err) {
    RegisterAdsCommands(*this);
    RegisterServicesCommands(*this, app_);
}

int ScriptDriver::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (!quit_ && std::getline(script, line)) {
        ++number;
        std::string why;
        if (!Execute(line, why)) {
            out_.flush();
            err_ << "error: line " << number << ": " << why << std::endl;
            return 1;
        }
    }
    return 0;
}

bool ScriptDriver::RunFramesUntil(const std::function<bool()>& done, double timeoutSeconds) {
    auto& w = app_.world();
    const double end = w.time.unscaledTime + timeoutSeconds;
    while (!done()) {
        if (w.time.unscaledTime >= end - 1e-9) return false;
        app_.Frame();
        if (w.quitRequested()) return done();
    }
    return true;
}

bool ScriptDriver::Execute(const std::string& line, std::string& why) {
    const ScriptLine parsed = ParseScriptLine(line);
    const std::vector<std::string>& args = parsed.words;
    if (args.empty()) return true;
    const std::string& cmd = args[0];
    auto need = [&](size_t n, const char* usage) {
        if (args.size() == n) return true;
        why = std::string("usage: ") + usage;
        return false;
    };
    if (auto it = provided_.find(cmd); it != provided_.end()) return it->second(args, why);
    if (!app_.running()) {
        why = "the game is not running";
        return false;
    }
    engine::World& w = app_.world();

    if (cmd == "frames") {
        long long n = 0;
        if (!need(2, "frames N")) return false;
        if (!ParseInt(args[1], n) || n < 0 || n > 10'000'000) {
            why = "frames wants a whole number from 0 to 10000000, got '" + args[1] + "'";
            return false;
        }
        for (long long i = 0; i < n && !w.quitRequested(); ++i)
            app_.Frame();
        return true;
    }
    if (cmd == "wait") {
        double s = 0;
        if (!need(2, "wait SECONDS")) return false;
        if (!ParseDouble(args[1], s) || s < 0 || s > 86400) {
            why = "wait wants seconds from 0 to 86400, got '" + args[1] + "'";
            return false;
        }
        const double end = w.time.unscaledTime + s - 1e-9;
        while (w.time.unscaledTime < end && !w.quitRequested())
            app_.Frame();
        return true;
    }
    if (cmd == "press" || cmd == "toggle" || cmd == "slider" || cmd == "slider-release") {
        if (args.size() < 2) {
            why = "usage: " + cmd + " PATH" + (cmd == "toggle" ? " on|off" : cmd == "slider" ? " VALUE" : "");
            return false;
        }
        engine::GameObject* go = w.Find(args[1]);
        if (!go) {
            why = "no object at '" + args[1] + "'";
            return false;
        }
        if (!go->activeInHierarchy()) {
            why = "'" + args[1] + "' is inactive";
            return false;
        }
        if (cmd == "press") {
            if (!need(2, "press PATH")) return false;
            auto* b = go->GetComponent<engine::Button>();
            if (!b) {
                why = "'" + args[1] + "' is not a button";
                return false;
            }
            if (!b->IsInteractable()) {
                why = "'" + args[1] + "' is not interactable";
                return false;
            }
            b->Click();
            return true;
        }
        if (cmd == "toggle") {
            if (!need(3, "toggle PATH on|off")) return false;
            auto* t = go->GetComponent<engine::Toggle>();
            if (!t) {
                why = "'" + args[1] + "' is not a toggle";
                return false;
            }
            if (args[2] != "on" && args[2] != "off") {
                why = "toggle wants on or off, got '" + args[2] + "'";
                return false;
            }
            if (!t->IsInteractable()) {
                why = "'" + args[1] + "' is not interactable";
                return false;
            }
            t->SetIsOn(args[2] == "on");
            return true;
        }
        auto* s = go->GetComponent<engine::Slider>();
        if (!s) {
            why = "'" + args[1] + "' is not a slider";
            return false;
        }
        if (!s->IsInteractable()) {
            why = "'" + args[1] + "' is not interactable";
            return false;
        }
        if (cmd == "slider") {
            double v = 0;
            if (!need(3, "slider PATH VALUE")) return false;
            if (!ParseDouble(args[2], v)) {
                why = "slider wants a number, got '" + args[2] + "'";
                return false;
            }
            s->SetValue(static_cast<float>(v));
            return true;
        }
        if (!need(2, "slider-release PATH")) return false;
        s->onPointerUp.Invoke();
        return true;
    }
    if (cmd == "wait-state") {
        if (args.size() != 2 && args.size() != 3) {
            why = "usage: wait-state STATE [SECONDS]";
            return false;
        }
        bool known = false;
        for (int i = 0; i <= static_cast<int>(lt::UIManager::STATES::PHOTOMODE); ++i)
            known = known || args[1] == lt::UIManager::StateName(static_cast<lt::UIManager::STATES>(i));
        if (!known) {
            why = "unknown screen state '" + args[1] + "'";
            return false;
        }
        double timeout = 120;
        if (args.size() == 3 && (!ParseDouble(args[2], timeout) || timeout < 0)) {
            why = "wait-state wants a timeout in seconds, got '" + args[2] + "'";
            return false;
        }
        auto inState = [&] {
            lt::UIManager* ui = lt::UIManager::Instance();
            return ui && ui->bootDone && args[1] == lt::UIManager::StateName(ui->curState);
        };
        if (!RunFramesUntil(inState, timeout)) {
            lt::UIManager* ui = lt::UIManager::Instance();
            why = "state " + args[1] + " not reached within " +
                  (args.size() == 3 ? args[2] : std::string("120")) + " s (state is " +
                  (ui ? lt::UIManager::StateName(ui->curState) : "none") + ")";
            return false;
        }
        return true;
    }
    if (cmd == "bar" || cmd == "tap") {
        lt::UIManager* ui = lt::UIManager::Instance();
        lt::InGameUI* hud = ui ? ui->igui.get() : nullptr;
        if (!hud) {
            why = "the heads-up display is not loaded yet";
            return false;
        }
        if (cmd == "tap") {
            if (!need(1, "tap")) return false;
            hud->Throw();
            return true;
        }
        double v = 0;
        if (!need(2, "bar VALUE")) return false;
        if (!ParseDouble(args[1], v) || v < 0 || v > 1) {
            why = "bar wants a value from 0 to 1, got '" + args[1] + "'";
            return false;
        }
        if (auto* sweep = hud->sliderAnim.get()) sweep->speed = 0;
        if (auto* bar = hud->powerBar.get()) {
            bar->SetValue(static_cast<float>(v));
        } else {
            why = "the power bar is missing";
            return false;
        }
        return true;
    }
    if (cmd == "key") {
        if (!need(2, "key back")) return false;
        if (args[1] != "back") {
            why = "key knows only 'back', got '" + args[1] + "'";
            return false;
        }
        w.input().QueueKey(engine::Key::Back);
        app_.Frame();
        return true;
    }
    if (cmd == "pointer") {
        if (!need(1, "pointer")) return false;
        const engine::Vector2 centre(w.screen().width * 0.5f, w.screen().height * 0.5f);
        w.input().QueuePointer({engine::PointerEvent::Type::Down, centre, 0});
        app_.Frame();
        w.input().QueuePointer({engine::PointerEvent::Type::Up, centre, 0});
        app_.Frame();
        return true;
    }
    if (cmd == "pause" || cmd == "resume") {
        if (!need(1, cmd == "pause" ? "pause" : "resume")) return false;
        w.SetApplicationPause(cmd == "pause");
        return true;
    }
    if (cmd == "clock") {
        if (args.size() == 2) {
            auto d = engine::ParseDurationTicks(args[1]);
            if (!d) {
                why = "clock wants +DURATION such as +25h, +90m, +3d or +30s, got '" + args[1] + "'";
                return false;
            }
            if (w.clock().followsSystem()) w.clock().SetNow(w.clock().Now());
            w.clock().Advance(*d);
            return true;
        }
        if (args.size() == 3 && args[1] == "set") {
            auto t = engine::DateTime::Parse(args[2]);
            if (!t) {
                why = "not an ISO 8601 date-time: '" + args[2] + "'";
                return false;
            }
            w.clock().SetNow(*t);
            return true;
        }
        why = "usage: clock +DURATION | clock set ISO8601";
        return false;
    }
    if (cmd == "restart") {
        if (!need(1, "restart")) return false;
        std::string error;
        if (!app_.Restart(&error)) {
            why = "restart failed: " + error;
            return false;
        }
        return true;
    }
    if (cmd == "quit") {
        if (!need(1, "quit")) return false;
        quit_ = true;
        return true;
    }
    if (cmd == "screenshot") {
        if (!need(2, "screenshot FILE")) return false;
        // Nothing is drawn before the first frame: draw one rather than fail.
        if (w.time.frameCount == 0) app_.Frame();
        if (!w.renderer().Screenshot(args[1])) {
            why = std::string("no picture to save: the ") + w.renderer().name() +
                  " renderer draws nothing (run the script without --headless; with no display set "
                  "SDL_VIDEODRIVER=offscreen)";
            return false;
        }
        return true;
    }
    if (cmd == "pref-int") {
        long long v = 0;
        if (!need(3, "pref-int KEY N")) return false;
        if (!ParseInt(args[2], v) || v < INT32_MIN || v > INT32_MAX) {
            why = "pref-int wants a 32-bit whole number, got '" + args[2] + "'";
            return false;
        }
        w.prefs().SetInt(args[1], static_cast<int>(v));
        w.prefs().Save();
        return true;
    }
    if (cmd == "pref-string") {
        if (args.size() < 3) {
            why = "usage: pref-string KEY TEXT";
            return false;
        }
        // The text is the rest of the line after the key: inside its quotes when quoted.
        std::string text;
        if (!TextArgument(parsed.Rest(2), text, why)) {
            why = "pref-string: " + why;
            return false;
        }
        w.prefs().SetString(args[1], text);
        w.prefs().Save();
        return true;
    }
    if (cmd == "pref-delete") {
        if (!need(2, "pref-delete KEY")) return false;
        w.prefs().DeleteKey(args[1]);
        w.prefs().Save();
        return true;
    }
    if (cmd == "dump") {
        std::vector<std::string> paths(args.begin() + 1, args.end());
        out_ << Dump(w, paths).dump() << std::endl;
        return true;
    }
    for (const char* later : kLater)
        if (cmd == later) {
            why = "not available yet";
            return false;
        }
    why = "unknown command '" + cmd + "'";
    return false;
}

}  // namespace app
