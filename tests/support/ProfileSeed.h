#pragma once
// Profiles written into a data folder before a launch.
#include <string>

#include "game/core/UserData.h"

namespace testsupport {

// `base` with the login reward of the clock's day already claimed (day 1 of the calendar), so
// the boot ends on a free main screen instead of the login popup.
lt::UserData LoggedInOn(const std::string& clockIso, lt::UserData base = {});
// Stores that profile under "_data" in dataDir's preference file.
void SeedLoggedInProfile(const std::string& dataDir, const std::string& clockIso, lt::UserData base = {});

}  // namespace testsupport
