#include "game/services/SDKController.h"

namespace lt {

SDKController* SDKController::Instance() { return nullptr; }
void SDKController::SendSocialAnalytic(const std::string&, const std::string&, const Value&) {}
void SDKController::SendAppEventAnalytics(const std::string&, const std::string&, const std::string&) {}
void SDKController::ProgressionStart(int) {}
void SDKController::ProgressionComplete(int) {}
void SDKController::ProgressionComplete(int, int) {}
void SDKController::DesignEvent(const std::string&) {}
void SDKController::DesignEvent(const std::string&, float) {}

}  // namespace lt
