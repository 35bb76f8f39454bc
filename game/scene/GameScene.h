#pragma once
// The scene description: the managers and objects that exist when the game starts.
#include <string>

namespace engine {
class World;
}

namespace lt {

class GameScene {
  public:
    // stateDir: where the analytics stand-in keeps its log; empty: the data folder.
    static void Build(engine::World& world, const std::string& assetsDir, const std::string& dataDir,
                      const std::string& stateDir = {});
};

}  // namespace lt
