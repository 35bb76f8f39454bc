#pragma once
// The game's analytics events, as any layer raises them. Declared here so every folder may call
// them; the body is in game/scene/ (Analytics.cpp), next to the scene links, because the social
// event needs the service controller. SDKController's static senders forward here: one path.
//
//   ProgressionStart/Complete, DesignEvent   straight to the progression service; they need no
//                                            controller and are sent whether one exists or not
//   SocialEvent                              through SDKController's accessor, which makes the
//                                            controller on first use, as a direct call did; it
//                                            is dropped only when there is no world
#include <string>
#include <variant>

namespace lt::analytics {

// A social event's parameter: a whole number, a flag or a text ("12", "True", "False" for the
// app-event service).
using Value = std::variant<int, bool, std::string>;

void ProgressionStart(int playerLevel);
void ProgressionComplete(int playerLevel);
void ProgressionComplete(int playerLevel, int score);
void DesignEvent(const std::string& name);
void DesignEvent(const std::string& name, float value);
// The social event with its one parameter, mirrored to the app-event service once it is ready.
void SocialEvent(const std::string& eventName, const std::string& parameterName, const Value& value);

}  // namespace lt::analytics
