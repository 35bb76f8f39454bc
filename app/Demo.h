#pragma once
// The headless demo: a few throws played as a player would, told as they happen.
#include <ostream>

#include "app/GameApp.h"

namespace app {

// Plays `throws` throws on a booted game; 0 when each reached its result and came back.
int PlayDemo(GameApp& game, int throws, std::ostream& out);

}  // namespace app
