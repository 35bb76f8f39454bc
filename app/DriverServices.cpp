/*
 * Gives scripts switches for the network and the games service, and a way to wait until the
 * services reach a wanted state. `net` and `games` set a value in the platform layer and return at
 * once. `wait-services` runs frames of the app and, between them, compares one member of
 * ServicesDump() with the wanted text. That dump is rebuilt from the live social and SDK objects
 * on each call, so the wait sees changes as they happen.
 */
#include "app/DriverServices.h"

#include <cstdlib>

#include "engine/core/World.h"
#include "game/services/CPVideo.h"
#include "game/services/SDKController.h"
#include "game/services/SocialManager.h"
#include "platform/GamesService.h"
#include "platform/WebRequest.h"

namespace app {

namespace {

lt::SocialManager* FindSocial() {
    engine::World* w = engine::World::CurrentOrNull();
    return w ? w->FindObjectOfType<lt::SocialManager>(true) : nullptr;
}

lt::SDKController* FindSdk() {
    engine::World* w = engine::World::CurrentOrNull();
    return w ? w->FindObjectOfType<lt::SDKController>(true) : nullptr;
}

bool RunNet(const std::vector<std::string>& args, std::string& why) {
    if (args.size() != 2 || (args[1] != "on" && args[1] != "off")) {
        why = "usage: net on|off";
        return false;
    }
    // The check above lets only "on" and "off" through, so anything but "on" here is "off".
    platform::SetNetworkReachable(args[1] == "on");
    return true;
}

bool RunGames(const std::vector<std::string>& args, std::string& why) {
    if (args.size() != 3 || args[1] != "signin" || (args[2] != "accept" && args[2] != "refuse")) {
        why = "usage: games signin accept|refuse";
        return false;
    }
    // This sets the answer for later sign-ins; the command does not start one itself.
    platform::LocalGames()->signIn = args[2] == "accept" ? platform::LocalGamesService::SignIn::Accept
                                                         : platform::LocalGamesService::SignIn::Refuse;
    return true;
}

// None leaves the switch and shares the final return with values outside the enum, so the result
// is never null.
const char* ScreenName(platform::GamesService::Screen s) {
    switch (s) {
        case platform::GamesService::Screen::Leaderboard:
            return "leaderboard";
        case platform::GamesService::Screen::Achievements:
            return "achievements";
        case platform::GamesService::Screen::None:
            break;
    }
    return "none";
}

// The dump's member at a dotted path, as the text a script compares with.
std::string TextAt(const nlohmann::ordered_json& d, const std::string& path) {
    // Takes one key per dot: "cpApp.Title" steps into cpApp and then into Title. A missing key, or
    // a step into something that is not an object, reads as "null", the same text as a real JSON
    // null, so a script can wait on a path that does not exist yet.
    const nlohmann::ordered_json* at = &d;
    size_t from = 0;
    // The bound includes path.size() so that a trailing dot still counts: "video." looks up an
    // empty key and reads as "null" instead of giving the whole video object.
    while (at && from <= path.size()) {
        const size_t dot = path.find('.', from);
        const std::string key = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        if (!at->is_object() || !at->contains(key)) return "null";
        at = &(*at)[key];
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    // Strings come back without quotes, so a script writes the bare word; other values use their
    // JSON text, such as true or 12.
    return at->is_string() ? at->get<std::string>() : at->dump();
}

bool Matches(const std::string& text, const std::string& want) {
    // A number passes "*" even when it is 0, and so does an empty object, whose text is "{}".
    if (want == "*") return text != "null" && text != "false" && !text.empty();
    return text == want;
}

}  // namespace

void RegisterServicesCommands(ScriptDriver& driver, GameApp& app) {
    driver.Provide("net", RunNet, "net on|off");
    driver.Provide("games", RunGames, "games signin accept|refuse");
    driver.Provide(
        "wait-services",
        [&app](const std::vector<std::string>& args, std::string& why) {
            double timeout = 120;
            char* end = nullptr;
            // `end` stays null unless a fourth word is given, which is why the next check looks at
            // it only in that case.
            if (args.size() == 4) timeout = std::strtod(args[3].c_str(), &end);
            // Writing !(timeout >= 0) also refuses "nan", which strtod accepts and which timeout <
            // 0 would let through. The *end test refuses trailing text such as "5s". A timeout of
            // 0 is allowed and checks the state once without running a frame.
            if ((args.size() != 3 && args.size() != 4) || (args.size() == 4 && (*end || !(timeout >= 0)))) {
                why = "usage: wait-services PATH VALUE [SECONDS]";
                return false;
            }
            if (!app.running()) {
                why = "the game is not running";
                return false;
            }
            engine::World& w = app.world();
            const double until = w.time.unscaledTime + timeout;
            while (!Matches(TextAt(ServicesDump(), args[1]), args[2])) {
                // The small margin absorbs rounding in the summed frame times; a clock a hair
                // short of the limit would otherwise run one more frame. The wanted value is
                // tested first, so one that arrives on the last frame still succeeds.
                if (w.time.unscaledTime >= until - 1e-9 || w.quitRequested()) {
                    why = "services " + args[1] + " is " + TextAt(ServicesDump(), args[1]) + ", not " +
                          args[2] + ", after " + (args.size() == 4 ? args[3] : std::string("120")) + " s";
                    return false;
                }
                app.Frame();
            }
            return true;
        },
        "wait-services PATH VALUE [SECONDS]");
}

nlohmann::ordered_json ServicesDump() {
    lt::SocialManager* social = FindSocial();
    lt::SDKController* sdk = FindSdk();
    // The whole dump is null only when both objects are missing. With just one of them, the
    // other's members are left out, apart from signedIn, which reads false.
    if (!social && !sdk) return nullptr;
    nlohmann::ordered_json d;
    d["net"] = platform::NetworkReachable();
    d["signedIn"] = social && social->isAuthenticated;
    // Without a local games service the leaderboard, achievement and screen members are absent,
    // which TextAt() reads as "null".
    auto local = social ? social->Local() : nullptr;
    if (local) {
        const auto best = local->Best(social->LEADERBOARD_ID);
        // An empty result is written as null, so it cannot be mistaken for a score of 0.
        d["leaderboardBest"] = best ? nlohmann::ordered_json(*best) : nlohmann::ordered_json(nullptr);
        nlohmann::ordered_json achievements = nlohmann::ordered_json::object();
        for (const auto& a : local->Achievements())
            achievements[a.id] = a.percent;
        d["achievements"] = achievements;
        d["screen"] = ScreenName(local->openScreen());
    }
    if (sdk) {
        if (sdk->currentCpApp)
            d["cpApp"] = {{"Title", sdk->currentCpApp->AppTitle()},
                          {"Package", sdk->currentCpApp->AppPackage()},
                          {"URL", sdk->currentCpApp->AppURL()},
                          {"VideoURL", sdk->currentCpApp->VideoURL}};
        else
            d["cpApp"] = nullptr;
        d["roll"] = sdk->roll;
        d["isLoaded"] = sdk->isLoaded;
        // Null means there is no list yet, while 0 means a list without entries.
        d["cpList"] = sdk->cpApps ? nlohmann::ordered_json(sdk->cpApps->Apps().size())
                                  : nlohmann::ordered_json(nullptr);
        if (lt::CPVideo* v = sdk->cpVideo.get())
            d["video"] = {{"playing", v->playing()},
                          {"shown", v->panel && v->panel->activeInHierarchy()},
                          {"frames", v->framesShown()},
                          {"error", v->lastError()}};
        // This member is a string even when there is no video, and an empty one does not satisfy
        // "*" in a wait.
        d["opened"] = sdk->cpVideo ? sdk->cpVideo->lastOpened() : std::string();
    }
    return d;
}

}  // namespace app
