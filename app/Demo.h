#pragma once
// The headless demo: a few throws played as a player would, told as they happen.
#include <ostream>

#include "app/GameApp.h"

namespace app {

// What a demo run saw, throw by throw (the soak benchmark reads it).
struct DemoReport {
    int throws = 0;           // throws that reached their result and came back
    int rescued = 0;          // throws whose result the ball's watch had to call
    double longestThrow = 0;  // game seconds from the tap to the result, the longest
    int longestThrowNumber = 0;
};

// Plays `throws` throws on a booted game; 0 when each reached its result and came back. A
// popup standing over the main screen (the first start's login calendar, rate-us) is closed
// as a player closes it.
int PlayDemo(GameApp& game, int throws, std::ostream& out, DemoReport* report = nullptr);

}  // namespace app
