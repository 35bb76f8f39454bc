#pragma once
// The folders where the platform stand-ins keep their files: the data folder (the games
// service's record, shared pictures) and the state folder (the analytics log, which is no player
// data). Empty by default: the services then keep what they have in memory only. The app sets
// both at boot.
#include <filesystem>

namespace platform {

void SetDataDir(const std::filesystem::path& dir);
std::filesystem::path DataDir();
void SetStateDir(const std::filesystem::path& dir);
std::filesystem::path StateDir();

}  // namespace platform
