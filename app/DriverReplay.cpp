#include "app/DriverReplay.h"

#include "game/ball/FlightRecorder.h"
#include "game/ui/FlightReplay.h"

namespace app {

namespace {

bool RunReplay(const std::vector<std::string>& args, std::string& why) {
    lt::FlightReplay* player = lt::FlightReplay::Instance();
    lt::FlightRecorder* recorder = lt::FlightRecorder::Instance();
    if (args.size() != 2 || (args[1] != "play" && args[1] != "skip")) {
        why = "usage: replay play|skip";
        return false;
    }
    if (!player || !recorder) {
        why = "the scene has no replay yet";
        return false;
    }
    if (args[1] == "skip") {
        if (!player->playing()) {
            why = "no replay is playing";
            return false;
        }
        player->Skip();
        return true;
    }
    if (!recorder->best()) {
        why = "no best throw is kept";
        return false;
    }
    if (!player->PlayBest()) {
        why = "the best throw cannot be played now (a replay or a throw is under way)";
        return false;
    }
    return true;
}

}  // namespace

void RegisterReplayCommands(ScriptDriver& driver) {
    driver.Provide("replay", RunReplay, "replay play|skip");
}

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
