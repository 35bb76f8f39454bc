#pragma once
// The driver's service commands and the `services` member of its dump.
//   net on|off                 the device reaches the network (the cross-promotion server) or not
//   games signin accept|refuse how the next sign-ins to the games service end
//   wait-services PATH VALUE [SECONDS]
//                              runs frames until the services dump's PATH (members joined by
//                              ".") reads VALUE ("*": anything but null, false or empty);
//                              120 s of game time at most
#include <nlohmann/json.hpp>

#include "app/ScriptDriver.h"

namespace app {

void RegisterServicesCommands(ScriptDriver& driver, GameApp& app);
// {"net","signedIn","leaderboardBest","achievements","screen","cpApp","roll","isLoaded",
//  "cpList","video","opened"}; null before the scene has its services.
nlohmann::ordered_json ServicesDump();

}  // namespace app
