#pragma once
// The scene description: the managers and objects that exist when the game starts.
#include <string>

namespace engine {
class World;
}

namespace lt {

class GameScene {
  public:
    static void Build(engine::World& world, const std::string& assetsDir, const std::string& dataDir);
};

}  // namespace lt
