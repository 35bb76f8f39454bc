#pragma once
// The driver's `replay` command and the `replay` member of its dump.
//   replay play   plays the kept best throw (fails when there is none, or one plays)
//   replay skip   ends the playback
//   replay clip FILE   plays the best throw (unless one plays) and writes it as an MP4 clip to
//                 FILE, running the frames that takes (needs a window or an offscreen one)
//   replay wait playing|stopped [SECONDS]   runs frames until the replay plays, or no longer
//                 plays (timeout in seconds, default 120)
#include <nlohmann/json.hpp>

#include "app/ScriptDriver.h"

namespace app {

void RegisterReplayCommands(ScriptDriver& driver, GameApp& app);
// {"present","length","playing","position","distance"}: whether a best throw is kept, its length
// and distance, whether it plays and the seconds shown; null before the scene has a recorder.
nlohmann::ordered_json ReplayDump();

}  // namespace app
