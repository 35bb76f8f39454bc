/*
 * Drives the game from a text script, one command to a line. The constructor fills a table with
 * the built-in commands and those of the ads, replay and services modules; Run reads the lines and
 * Execute splits each into words, finds its command, checks that the game runs and the argument
 * count fits, and calls the handler. A handler that fails returns false with the reason in why,
 * and Run prints it with the line number and stops. The waiting commands make game time pass by
 * calling app_.Frame() in a loop, which also ends when the world asks to quit.
 */
#include "app/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "app/DriverAds.h"
#include "app/DriverReplay.h"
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
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/SceneLinks.h"
#include "game/hud/InGameUI.h"
#include "game/ui/UIManager.h"

namespace app {

namespace {

// The whole text must be a number: strtod stops at the first character it cannot use, so "1.5s"
// leaves end short. An overflow gives infinity, which isfinite refuses along with a literal "inf"
// or "nan".
bool ParseDouble(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(v);
}

// Stricter than ParseDouble: from_chars allows neither leading space nor a plus sign, and reports
// an error for empty or overflowing text.
bool ParseInt(const std::string& s, long long& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

// The built-ins go in first, and since Register replaces a command of the same name, a later
// module can take one over. The built-in handlers capture this, so they are tied to this object's
// address.
ScriptDriver::ScriptDriver(GameApp& app, std::ostream& out, std::ostream& err)
    : app_(app), out_(out), err_(err) {
    RegisterBuiltins();
    RegisterAdsCommands(*this);
    RegisterReplayCommands(*this, app_);
    RegisterServicesCommands(*this, app_);
}

// Keeps names unique: a second registration replaces the first in its place, so FindCommand has
// one answer for each name.
void ScriptDriver::Register(DriverCommand command) {
    for (DriverCommand& c : commands_)
        if (c.name == command.name) {
            c = std::move(command);
            return;
        }
    commands_.push_back(std::move(command));
}

// The simple form of Register, for commands that want just the words, with the command's own name
// as word 0. The final false clears needsGame, so Execute calls the handler without testing that
// the game runs or counting arguments; the command has to check both for itself.
void ScriptDriver::Provide(const std::string& name, Command command, std::string usage) {
    Register({name,
              usage.empty() ? name + " ..." : std::move(usage),
              {0, kAnyNumber},
              [command = std::move(command)](const ScriptLine& line, std::string& why) {
                  return command(line.words, why);
              },
              false});
}

// Several names may share a method, which then tells them apart by word 0.
void ScriptDriver::RegisterBuiltins() {
    using Method = bool (ScriptDriver::*)(const ScriptLine&, std::string&);
    struct Row {
        const char* name;
        const char* usage;
        Arguments arguments;
        Method method;
    };
    // The pairs are the fewest and most words after the name. The handlers index their arguments
    // on the strength of these limits, so lowering a minimum here means adding a size check there.
    const Row rows[] = {
        {"frames", "frames N", {1, 1}, &ScriptDriver::Frames},
        {"wait", "wait SECONDS", {1, 1}, &ScriptDriver::Wait},
        {"wait-state", "wait-state STATE [SECONDS]", {1, 2}, &ScriptDriver::WaitState},
        {"wait-path", "wait-path PATH MEMBER VALUE [SECONDS]", {3, 4}, &ScriptDriver::WaitPath},
        {"bar", "bar VALUE", {1, 1}, &ScriptDriver::Bar},
        {"tap", "tap", {0, 0}, &ScriptDriver::Tap},
        {"press", "press PATH", {1, 1}, &ScriptDriver::Widget},
        {"toggle", "toggle PATH on|off", {2, 2}, &ScriptDriver::Widget},
        {"slider", "slider PATH VALUE", {2, 2}, &ScriptDriver::Widget},
        {"slider-release", "slider-release PATH", {1, 1}, &ScriptDriver::Widget},
        {"key", "key back|mute", {1, 1}, &ScriptDriver::PressKey},
        {"pointer", "pointer", {0, 0}, &ScriptDriver::Pointer},
        {"pause", "pause", {0, 0}, &ScriptDriver::PauseOrResume},
        {"resume", "resume", {0, 0}, &ScriptDriver::PauseOrResume},
        {"clock", "clock +DURATION | clock set ISO8601", {1, 2}, &ScriptDriver::Clock},
        {"restart", "restart", {0, 0}, &ScriptDriver::Restart},
        {"quit", "quit", {0, 0}, &ScriptDriver::Quit},
        {"pref-int", "pref-int KEY N", {2, 2}, &ScriptDriver::PrefInt},
        {"pref-string", "pref-string KEY TEXT", {2, kAnyNumber}, &ScriptDriver::PrefString},
        {"pref-delete", "pref-delete KEY", {1, 1}, &ScriptDriver::PrefDelete},
        {"dump", "dump [PATH ...]", {0, kAnyNumber}, &ScriptDriver::DumpState},
        {"screenshot", "screenshot FILE", {1, 1}, &ScriptDriver::Screenshot},
    };
    // The method pointer is copied into the lambda because rows is a local array and is gone by
    // the time a command runs.
    for (const Row& row : rows)
        Register({row.name, row.usage, row.arguments,
                  [this, method = row.method](const ScriptLine& line, std::string& why) {
                      return (this->*method)(line, why);
                  }});
}

const ScriptDriver::DriverCommand* ScriptDriver::FindCommand(const std::string& name) const {
    for (const DriverCommand& c : commands_)
        if (c.name == name) return &c;
    return nullptr;
}

// Returns 0 at the end of the script or after quit, and 1 at the first line that fails; later
// lines are then not run.
int ScriptDriver::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (!quit_ && std::getline(script, line)) {
        // Blank lines count too, so the number in an error matches the script as an editor shows
        // it.
        ++number;
        std::string why;
        if (!Execute(line, why)) {
            // Pushes out earlier dumps before the error is written, which keeps the two in order
            // when both streams end in the same place.
            out_.flush();
            err_ << "error: line " << number << ": " << why << std::endl;
            return 1;
        }
    }
    return 0;
}

// Tests done before running a frame, so a condition that already holds succeeds at once, even with
// a timeout of 0. The limit is in unscaled game time, not in real time.
bool ScriptDriver::RunFramesUntil(const std::function<bool()>& done, double timeoutSeconds) {
    auto& w = app_.world();
    const double end = w.time.unscaledTime + timeoutSeconds;
    while (!done()) {
        // The small slack absorbs rounding in the summed frame times; without it a sum just below
        // the limit would cost one more frame.
        if (w.time.unscaledTime >= end - 1e-9) return false;
        app_.Frame();
        // When the game asks to quit, the frame just run may still have met the condition, so it
        // is tested one last time.
        if (w.quitRequested()) return done();
    }
    return true;
}

// A line without words succeeds and does nothing. The order of the checks matters: commands that
// do not need the game are called before the test for a running one, while an unknown name is
// reported as such only when the game runs.
bool ScriptDriver::Execute(const std::string& text, std::string& why) {
    const ScriptLine line = ParseScriptLine(text);
    if (line.words.empty()) return true;
    const std::string& name = line.words[0];
    const DriverCommand* command = FindCommand(name);
    if (command && !command->needsGame) return command->handler(line, why);
    if (!app_.running()) {
        why = "the game is not running";
        return false;
    }
    if (!command) {
        why = "unknown command '" + name + "'";
        return false;
    }
    // Word 0 is the command itself, so "toggle PATH on" has three words and two arguments.
    const size_t given = line.words.size() - 1;
    if (given < command->arguments.min || given > command->arguments.max) {
        why = "usage: " + command->usage;
        return false;
    }
    return command->handler(line, why);
}

bool ScriptDriver::Frames(const ScriptLine& line, std::string& why) {
    const auto& args = line.words;
    long long n = 0;
    if (!ParseInt(args[1], n) || n < 0 || n > 10'000'000) {
        why = "frames wants a whole number from 0 to 10000000, got '" + args[1] + "'";
        return false;
    }
    engine::World& w = app_.world();
    // A quit request ends the loop early and the command still succeeds; the script goes on with
    // its next line.
    for (long long i = 0; i < n && !w.quitRequested(); ++i)
        app_.Frame();
    return true;
}

bool ScriptDriver::Wait(const ScriptLine& line, std::string& why) {
    const auto& args = line.words;
    double s = 0;
    if (!ParseDouble(args[1], s) || s < 0 || s > 86400) {
        why = "wait wants seconds from 0 to 86400, got '" + args[1] + "'";
        return false;
    }
    engine::World& w = app_.world();
    // With frames of 1/30 s, "wait 1" runs 30 frames. Taking 1e-9 off the end keeps a sum that
    // lands a hair below 1 from causing a 31st, and makes "wait 0" run none.
    const double end = w.time.unscaledTime + s - 1e-9;
    while (w.time.unscaledTime < end && !w.quitRequested())
        app_.Frame();
    return true;
}

// press, toggle, slider and slider-release: the widget at a path, active and interactable.
bool ScriptDriver::Widget(const ScriptLine& line, std::string& why) {
    const auto& args = line.words;
    const std::string& cmd = args[0];
    engine::GameObject* go = app_.world().Find(args[1]);
    if (!go) {
        why = "no object at '" + args[1] + "'";
        return false;
    }
    if (!go->activeInHierarchy()) {
        why = "'" + args[1] + "' is inactive";
        return false;
    }
    // Fills why and gives false, so a check can report and leave in one return statement.
    auto refuse = [&](const char* what) {
        why = "'" + args[1] + "' " + what;
        return false;
    };
    // Calls the button directly rather than sending pointer events, so neither the position on
    // screen nor anything drawn over the button is considered.
    if (cmd == "press") {
        auto* b = go->GetComponent<engine::Button>();
        if (!b) return refuse("is not a button");
        if (!b->IsInteractable()) return refuse("is not interactable");
        b->Click();
        return true;
    }
    if (cmd == "toggle") {
        auto* t = go->GetComponent<engine::Toggle>();
        if (!t) return refuse("is not a toggle");
        if (args[2] != "on" && args[2] != "off") {
            why = "toggle wants on or off, got '" + args[2] + "'";
            return false;
        }
        if (!t->IsInteractable()) return refuse("is not interactable");
        t->SetIsOn(args[2] == "on");
        return true;
    }
    // Only slider and slider-release get this far, and both need the slider component.
    auto* s = go->GetComponent<engine::Slider>();
    if (!s) return refuse("is not a slider");
    if (!s->IsInteractable()) return refuse("is not interactable");
    if (cmd == "slider") {
        double v = 0;
        if (!ParseDouble(args[2], v)) {
            why = "slider wants a number, got '" + args[2] + "'";
            return false;
        }
        s->SetValue(static_cast<float>(v));
        return true;
    }
    // The release a finger lifting off gives, so what listens for it (the graphics setting) hears it.
    app_.world().eventSystem().Release(*go);
    return true;
}

bool ScriptDriver::WaitState(const ScriptLine& line, std::string& why) {
    const auto& args = line.words;
    // STATE may name alternatives, RESULT|LEVELUP: a throw that may or may not reach its goal.
    std::vector<std::string> wanted;
    // Splits at each bar: "RESULT|LEVELUP" gives "RESULT" from 0 to 6, then "LEVELUP" from 7,
    // where no further bar is found and the loop ends.
    for (size_t from = 0;;) {
        const size_t bar = args[1].find('|', from);
        wanted.push_back(args[1].substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    // Checked before any frame runs, so a misspelt state fails at once instead of after the whole
    // timeout. An empty alternative, as in "RESULT|", is looked up like the others.
    for (const std::string& name : wanted) {
        if (!lt::UIManager::StateNamed(name)) {
            why = "unknown screen state '" + name + "'";
            return false;
        }
    }
    double timeout = 120;
    if (args.size() == 3 && (!ParseDouble(args[2], timeout) || timeout < 0)) {
        why = "wait-state wants a timeout in seconds, got '" + args[2] + "'";
        return false;
    }
    // Fetches the manager afresh at each test, since there may be none yet, and ignores the
    // current state until bootDone is set.
    auto inState = [&] {
        lt::UIManager* ui = lt::UIManager::Instance();
        return ui && ui->bootDone &&
               std::find(wanted.begin(), wanted.end(), lt::UIManager::StateName(ui->curState)) !=
                   wanted.end();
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

// Waits until a member of the object's dump reads as VALUE, so the names and spellings are those
// the dump command prints.
bool ScriptDriver::WaitPath(const ScriptLine& line, std::string& why) {
    const auto& args = line.words;
    double timeout = 120;
    if (args.size() == 5 && (!ParseDouble(args[4], timeout) || timeout < 0)) {
        why = "wait-path wants a timeout in seconds, got '" + args[4] + "'";
        return false;
    }
    // A missing object or member reads as "null", so waiting for null also waits for something to
    // disappear. The contains test has to come first, as indexing a const JSON object with an
    // absent key is undefined behaviour.
    auto reads = [&] {
        const nlohmann::ordered_json object = DumpObject(app_.world(), args[1]);
        const nlohmann::ordered_json member =
            object.is_object() && object.contains(args[2]) ? object[args[2]] : nlohmann::ordered_json();
        return member.is_string() ? member.get<std::string>() : member.dump();
    };
    // The comparison is between texts: strings are matched without quotes and other values as
    // JSON, so 1 does not match a member dumped as 1.0.
    if (!RunFramesUntil([&] { return reads() == args[3]; }, timeout)) {
        why = args[1] + " " + args[2] + " is " + reads() + ", not " + args[3] + ", after " +
              (args.size() == 5 ? args[4] : std::string("120")) + " s";
        return false;
    }
    return true;
}

namespace {
// Shared by tap and bar; null comes with why already filled, so the caller just returns false.
lt::InGameUI* LoadedHud(std::string& why) {
    lt::InGameUI* hud = lt::links::Hud();
    if (!hud) why = "the heads-up display is not loaded yet";
    return hud;
}
}  // namespace

bool ScriptDriver::Tap(const ScriptLine&, std::string& why) {
    lt::InGameUI* hud = LoadedHud(why);
    if (!hud) return false;
    // Throws through the display itself, with no input event and no frame. What follows the throw
    // over time needs a later frames or wait command.
    hud->Throw();
    return true;
}

bool ScriptDriver::Bar(const ScriptLine& line, std::string& why) {
    const auto& args = line.words;
    lt::InGameUI* hud = LoadedHud(why);
    if (!hud) return false;
    double v = 0;
    if (!ParseDouble(args[1], v) || v < 0 || v > 1) {
        why = "bar wants a value from 0 to 1, got '" + args[1] + "'";
        return false;
    }
    // The sweep is stopped before the value is set, since a running animation could move the bar
    // on in the next frame. This command does not start it again.
    if (auto* sweep = hud->sliderAnim.get()) sweep->speed = 0;
    auto* bar = hud->powerBar.get();
    if (!bar) {
        why = "the power bar is missing";
        return false;
    }
    bar->SetValue(static_cast<float>(v));
    return true;
}

bool ScriptDriver::PressKey(const ScriptLine& line, std::string& why) {
    if (line.words[1] != "back" && line.words[1] != "mute") {
        why = "key knows only 'back' and 'mute', got '" + line.words[1] + "'";
        return false;
    }
    // Queued input waits for a frame, so one is run here and the key has been offered to the game
    // before the next script line.
    app_.world().input().QueueKey(line.words[1] == "back" ? engine::Key::Back : engine::Key::Mute);
    app_.Frame();
    return true;
}

bool ScriptDriver::Pointer(const ScriptLine&, std::string&) {
    engine::World& w = app_.world();
    // The middle of the screen in its own units, so the press lands there whatever the window
    // size.
    const engine::Vector2 centre(w.screen().width * 0.5f, w.screen().height * 0.5f);
    // Press and release get a frame each, so the game sees the pointer held down in one frame and
    // let go in the next.
    w.input().QueuePointer({engine::PointerEvent::Type::Down, centre, 0});
    app_.Frame();
    w.input().QueuePointer({engine::PointerEvent::Type::Up, centre, 0});
    app_.Frame();
    return true;
}

bool ScriptDriver::PauseOrResume(const ScriptLine& line, std::string&) {
    app_.world().SetApplicationPause(line.words[0] == "pause");
    return true;
}

bool ScriptDriver::Quit(const ScriptLine&, std::string&) {
    // Run looks at this before it reads another line, so the rest of the script is skipped and the
    // result is 0.
    quit_ = true;
    return true;
}

bool ScriptDriver::Clock(const ScriptLine& line, std::string& why) {
    const auto& args = line.words;
    engine::World& w = app_.world();
    // Two words are the relative form, "clock +25h"; three are "clock set" with a date-time.
    if (args.size() == 2) {
        auto d = engine::ParseDurationTicks(args[1]);
        if (!d) {
            why = "clock wants +DURATION such as +25h, +90m, +3d or +30s, got '" + args[1] + "'";
            return false;
        }
        // A clock that follows the system is first pinned to its present reading, so the advance
        // counts from a fixed moment.
        if (w.clock().followsSystem()) w.clock().SetNow(w.clock().Now());
        w.clock().Advance(*d);
        return true;
    }
    if (args[1] == "set") {
        auto t = engine::DateTime::Parse(args[2]);
        if (!t) {
            why = "not an ISO 8601 date-time in the years 1 to 9999: '" + args[2] + "'";
            return false;
        }
        w.clock().SetNow(*t);
        return true;
    }
    // Reached with three words whose second is not "set", as in "clock +1h now". FindCommand
    // cannot give null here, because this handler is itself called through the clock entry.
    why = "usage: " + FindCommand("clock")->usage;
    return false;
}

bool ScriptDriver::Restart(const ScriptLine&, std::string& why) {
    std::string error;
    if (!app_.Restart(&error)) {
        why = "restart failed: " + error;
        return false;
    }
    return true;
}

bool ScriptDriver::Screenshot(const ScriptLine& line, std::string& why) {
    engine::World& w = app_.world();
    // Nothing is drawn before the first frame: draw one rather than fail.
    if (w.time.frameCount == 0) app_.Frame();
    if (!w.renderer().Screenshot(line.words[1])) {
        why = std::string("no picture to save: the ") + w.renderer().name() +
              " renderer draws nothing (run the script without --headless; with no display set "
              "SDL_VIDEODRIVER=offscreen)";
        return false;
    }
    return true;
}

// The three pref commands end with this, so a change is written out before the next script line,
// such as a restart. If saving fails the command fails, though the value in memory has already
// changed.
bool ScriptDriver::SavePrefs(std::string& why) {
    engine::PrefStore& prefs = app_.world().prefs();
    if (prefs.Save()) return true;
    why = "cannot save the preferences: " + prefs.lastError();
    return false;
}

bool ScriptDriver::PrefInt(const ScriptLine& line, std::string& why) {
    const auto& args = line.words;
    long long v = 0;
    // Parsed in 64 bits and then checked, so 3000000000 is refused rather than wrapped by the cast
    // to int.
    if (!ParseInt(args[2], v) || v < INT32_MIN || v > INT32_MAX) {
        why = "pref-int wants a 32-bit whole number, got '" + args[2] + "'";
        return false;
    }
    app_.world().prefs().SetInt(args[1], static_cast<int>(v));
    return SavePrefs(why);
}

bool ScriptDriver::PrefString(const ScriptLine& line, std::string& why) {
    // The text is the rest of the line after the key: inside its quotes when quoted.
    std::string text;
    // Takes the raw rest of the line instead of the split words, which would lose the spacing
    // inside the text. The minimum of two arguments ensures that there is something after the key.
    if (!TextArgument(line.Rest(2), text, why)) {
        why = "pref-string: " + why;
        return false;
    }
    app_.world().prefs().SetString(line.words[1], text);
    return SavePrefs(why);
}

bool ScriptDriver::PrefDelete(const ScriptLine& line, std::string& why) {
    app_.world().prefs().DeleteKey(line.words[1]);
    return SavePrefs(why);
}

bool ScriptDriver::DumpState(const ScriptLine& line, std::string&) {
    // Drops the command name; a bare "dump" passes an empty list.
    std::vector<std::string> paths(line.words.begin() + 1, line.words.end());
    // One dump is one line of JSON, flushed at once so that a program reading the output gets it
    // without waiting for the script to end.
    out_ << Dump(app_.world(), paths).dump() << std::endl;
    return true;
}

}  // namespace app
