#include "game/core/Vessa.h"

#include "engine/core/Log.h"

namespace lt {

bool Vessa::isDebugBuild = false;

void Vessa::Log(const std::string& message) {
    if (isDebugBuild) engine::Log::Info(message);
}
void Vessa::LogWarning(const std::string& message) {
    if (isDebugBuild) engine::Log::Warning(message);
}
void Vessa::LogError(const std::string& message) {
    engine::Log::Error(message);
}

}  // namespace lt
