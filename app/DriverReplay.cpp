/*
 * Drives the best-throw replay from scripts and reports its state as JSON. One registered handler
 * checks the shape of the command, looks up the replay player and the recorder, and hands over to
 * a helper, which on failure returns false with the reason in why. Play and Skip return without
 * running a frame, while Clip and Wait step the app themselves until their condition is met or a
 * quit is requested. ReplayDump reads the same two instances and changes nothing.
 */
#include "app/DriverReplay.h"

#include <cstdlib>
#include <filesystem>

#include "game/ball/FlightRecorder.h"
#include "game/ui/FlightReplay.h"

namespace app {

namespace {

constexpr const char* kUsage = "replay play|skip | replay clip FILE | replay wait playing|stopped [SECONDS]";

// The recorder is asked first, so that having no throw to show gets its own message; a refusal by
// PlayBest is then put down to something else being under way.
bool Play(lt::FlightReplay& player, const lt::FlightRecorder& recorder, std::string& why) {
    if (!recorder.best()) {
        why = "no best throw is kept";
        return false;
    }
    if (!player.PlayBest()) {
        why = "the best throw cannot be played now (a replay or a throw is under way)";
        return false;
    }
    return true;
}

// Skipping with nothing on screen is a failure, so a script notices that the playback had already
// ended.
bool Skip(lt::FlightReplay& player, std::string& why) {
    if (!player.playing()) {
        why = "no replay is playing";
        return false;
    }
    player.Skip();
    return true;
}

// Plays the best throw (unless a replay plays) and writes it as a clip to the file, running the
// frames the writing takes.
bool Clip(GameApp& app, lt::FlightReplay& player, const lt::FlightRecorder& recorder, const std::string& file,
          std::string& why) {
    if (!player.playing() && !Play(player, recorder, why)) return false;
    if (!player.SaveClip(file)) {
        why = "no clip: " + player.clipError();
        return false;
    }
    // There is no timeout here: the loop ends when the export does, or when the game is asked to
    // quit.
    while (player.exporting() && !app.world().quitRequested())
        app.Frame();
    // Success is judged by the last clip's path, not by the end of the loop, which a quit also
    // causes.
    if (player.lastClip() != std::filesystem::path(file)) {
        why = "no clip: " + player.clipError();
        return false;
    }
    return true;
}

bool Wait(GameApp& app, const std::vector<std::string>& args, std::string& why) {
    double timeout = 120;
    char* end = nullptr;
    if (args.size() == 4) timeout = std::strtod(args[3].c_str(), &end);
    // Trailing text such as "5s" leaves *end non-zero, and !(timeout >= 0) turns down NaN as well
    // as negatives. end is set only when there are four words, so the size test has to come before
    // *end.
    if ((args.size() == 4 && (*end || !(timeout >= 0))) || (args[2] != "playing" && args[2] != "stopped")) {
        why = std::string("usage: ") + kUsage;
        return false;
    }
    const bool wanted = args[2] == "playing";
    engine::World& w = app.world();
    const double until = w.time.unscaledTime + timeout;
    for (;;) {
        lt::FlightReplay* player = lt::FlightReplay::Instance();
        // The player is looked up on each pass. While there is none, neither state counts as
        // reached, so waiting for "stopped" goes on too.
        if (player && player->playing() == wanted) return true;
        // The state is tested before the deadline, so a timeout of 0 checks once and runs no
        // frame. The small slack keeps rounding in the summed frame times from costing one more
        // frame.
        if (w.time.unscaledTime >= until - 1e-9 || w.quitRequested()) {
            why = std::string("the replay is not ") + args[2] + " after " + std::to_string(timeout) + " s";
            return false;
        }
        app.Frame();
    }
}

}  // namespace

// The handler keeps a reference to app, so app must outlive the handler's use by the driver.
void RegisterReplayCommands(ScriptDriver& driver, GameApp& app) {
    driver.Provide(
        "replay",
        [&app](const std::vector<std::string>& args, std::string& why) {
            // args[0] is the command word itself, so "replay play" has size 2. The state and the
            // seconds of a wait are checked later, in Wait.
            const bool simple = args.size() == 2 && (args[1] == "play" || args[1] == "skip");
            const bool wait = (args.size() == 3 || args.size() == 4) && args[1] == "wait";
            const bool clip = args.size() == 3 && args[1] == "clip";
            if (!simple && !wait && !clip) {
                why = std::string("usage: ") + kUsage;
                return false;
            }
            lt::FlightReplay* player = lt::FlightReplay::Instance();
            lt::FlightRecorder* recorder = lt::FlightRecorder::Instance();
            if (!app.running() || !player || !recorder) {
                why = "the scene has no replay yet";
                return false;
            }
            if (wait) return Wait(app, args, why);
            if (clip) return Clip(app, *player, *recorder, args[2], why);
            return args[1] == "play" ? Play(*player, *recorder, why) : Skip(*player, why);
        },
        kUsage);
}

// Without a kept throw the length and distance read 0, and without a player the position does, so
// the members are the same whenever there is a recorder.
nlohmann::ordered_json ReplayDump() {
    lt::FlightRecorder* recorder = lt::FlightRecorder::Instance();
    lt::FlightReplay* player = lt::FlightReplay::Instance();
    if (!recorder) return nullptr;
    nlohmann::ordered_json d;
    const auto& best = recorder->best();
    d["present"] = best.has_value();
    d["length"] = best ? best->seconds() : 0.0f;
    d["distance"] = best ? best->distance : 0;
    d["playing"] = player && player->playing();
    d["position"] = player && player->playing() ? player->position() : 0.0f;
    return d;
}

}  // namespace app
