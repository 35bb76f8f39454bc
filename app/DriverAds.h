#pragma once
// The driver's `ads` command and the `ads` member of its dump.
//   ads rewarded|interstitial|banner ready|none|auto   how loads of that format end ("ready"
//                                                      also makes one load at once)
//   ads next earn|cancel|fail                          how the next rewarded video ends
//   ads close                                          the player closes the full-screen ad
#include <nlohmann/json.hpp>

#include "app/ScriptDriver.h"

namespace app {

void RegisterAdsCommands(ScriptDriver& driver);
// {"intCount","interstitialCount","bannerShown","rewardedReady"}; null without an ad manager.
nlohmann::ordered_json AdsDump();

}  // namespace app
