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

}  // namespace app
