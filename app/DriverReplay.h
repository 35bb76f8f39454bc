#pragma once
// The driver's `replay` command and the `replay` member of its dump.
//   replay play   plays the kept best throw (fails when there is none, or one plays)
//   replay skip   ends the playback
#include <nlohmann/json.hpp>

#include "app/ScriptDriver.h"

namespace app {

void RegisterReplayCommands(ScriptDriver& driver);
// {"present","length","playing","position","distance"}: whether a best throw is kept, its length
// and distance, whether it plays and the seconds shown; null before the scene has a recorder.
nlohmann::ordered_json ReplayDump();

}  // namespace app
