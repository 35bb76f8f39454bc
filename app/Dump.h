#pragma once
// The driver's `dump`: the state of the running game as one line of JSON.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace app {

nlohmann::ordered_json Dump(engine::World& world, const std::vector<std::string>& paths);
// The member a PATH of `dump` shows for the object there: { "active", "text", "interactable",
// "value", "isOn" } as apply, null when nothing is at PATH.
nlohmann::ordered_json DumpObject(engine::World& world, const std::string& path);

}  // namespace app
