#include "app/DriverServices.h"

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
    platform::SetNetworkReachable(args[1] == "on");
    return true;
}

bool RunGames(const std::vector<std::string>& args, std::string& why) {
    if (args.size() != 3 || args[1] != "signin" || (args[2] != "accept" && args[2] != "refuse")) {
        why = "usage: games signin accept|refuse";
        return false;
    }
    platform::LocalGames()->signIn = args[2] == "accept" ? platform::LocalGamesService::SignIn::Accept
                                                         : platform::LocalGamesService::SignIn::Refuse;
    return true;
}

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

}  // namespace

void RegisterServicesCommands(ScriptDriver& driver) {
    driver.Provide("net", RunNet);
    driver.Provide("games", RunGames);
}

nlohmann::ordered_json ServicesDump() {
    lt::SocialManager* social = FindSocial();
    lt::SDKController* sdk = FindSdk();
    if (!social && !sdk) return nullptr;
    nlohmann::ordered_json d;
    d["net"] = platform::NetworkReachable();
    d["signedIn"] = social && social->isAuthenticated;
    auto local = social ? social->Local() : nullptr;
    if (local) {
        const auto best = local->Best(social->LEADERBOARD_ID);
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
        d["cpList"] = sdk->cpApps ? nlohmann::ordered_json(sdk->cpApps->Apps().size())
                                  : nlohmann::ordered_json(nullptr);
        if (lt::CPVideo* v = sdk->cpVideo.get())
            d["video"] = {{"playing", v->playing()},
                          {"shown", v->panel && v->panel->activeInHierarchy()},
                          {"frames", v->framesShown()},
                          {"error", v->lastError()}};
    }
    return d;
}

}  // namespace app
