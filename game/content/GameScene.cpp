/*
 * Points the resource catalogue at the assets directory, then creates the two manager objects
 * between BeginBuild and EndBuild.
 */
#include "game/content/GameScene.h"

#include "engine/core/World.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/core/GameManager.h"
#include "game/core/TimeManager.h"
#include "game/core/VibrateController.h"

namespace lt {

void GameScene::Build(engine::World& world, const std::string& assetsDir) {
    world.resources().SetAssetsRoot(assetsDir);
    world.BeginBuild();
    auto* gmObject = world.CreateGameObject("GameManager");
    auto* vib = gmObject->AddComponent<VibrateController>();
    auto* gm = gmObject->AddComponent<GameManager>();
    // The controller is added first so that its pointer exists when the manager on the same object
    // takes it.
    gm->vibHandler = vib;
    world.CreateGameObject("TimeManager")->AddComponent<TimeManager>();
    world.EndBuild();
}

}  // namespace lt
