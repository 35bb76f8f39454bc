#pragma once
// Starts the boot and creates the world: thrower, ball, five tiles, best marker.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace lt {

class Supporter;
class Player;
class Ball;
class ClearZone;
class SetBestSprite;
class SkinBall;

class ResourceManager : public engine::Behaviour {
  public:
    // The one in the scene, set when it wakes; null in a world built without the content, where
    // the callers skip the step.
    static ResourceManager* Instance;
    static constexpr const char* PREFAB_PATH = "Prefabs/";
    static constexpr const char* PLAYER_PATH = "Prefabs/Player/";
    std::string ENVIRONMENT_PATH = "Prefabs/Environment/";
    std::string PATH_BOOSTING = "Prefabs/Environment/BoostingBirdParents";
    // An event season loads its own world (set before the pre-load).
    void UseEnvironmentPaths(std::string environment, std::string boosting) {
        ENVIRONMENT_PATH = std::move(environment);
        PATH_BOOSTING = std::move(boosting);
    }

    engine::Ref<Supporter> supporter;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> ball;
    engine::Ref<engine::GameObject> bestSprite;
    std::array<engine::Ref<engine::GameObject>, 5> environment;
    std::array<engine::Ref<ClearZone>, 4> environmentScript;
    engine::Ref<engine::GameObject> parentPlayer;
    engine::Ref<engine::GameObject> enviParent;
    engine::Ref<Player> ply;
    engine::Ref<Ball> _ball;
    engine::Ref<SetBestSprite> bestSpriteScript;
    // The skin catalogue (scene data); a skin's id is its index.
    std::vector<engine::Ref<SkinBall>> skinBall;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    engine::Routine PreLoad();
    bool preloadDone = false;
    void ResetEnvi();
    void ColliderSet(bool isActive);
    // Takes the two skin models (already created) into the hands of the ball and the thrower.
    void SetSkin(engine::GameObject* ballSkin, engine::GameObject* playerBall);
    // Same, creating the two models from their resource paths first.
    void SetSkin(const std::string& ballSkinPath, const std::string& playerBallPath);
    // False keeps the start-up from starting the interface boot and the sound loading
    // (unit tests drive PreLoad themselves).
    bool bootOnStart = true;
};

}  // namespace lt
