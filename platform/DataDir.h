#pragma once
// The folder where the platform stand-ins keep their files (analytics.jsonl). Empty by default:
// the services then keep their events in memory only. The app sets it at boot.
#include <filesystem>

namespace platform {

void SetDataDir(const std::filesystem::path& dir);
std::filesystem::path DataDir();

}  // namespace platform
