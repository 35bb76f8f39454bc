#pragma once
// The driver's service commands and the `services` member of its dump.
//   net on|off                 the device reaches the network (the cross-promotion server) or not
//   games signin accept|refuse how the next sign-ins to the games service end
#include <nlohmann/json.hpp>

#include "app/ScriptDriver.h"

namespace app {

void RegisterServicesCommands(ScriptDriver& driver);
// {"net","signedIn","leaderboardBest","achievements","screen","cpApp","roll","isLoaded",
//  "cpList","video"}; null before the scene has its services.
nlohmann::ordered_json ServicesDump();

}  // namespace app
