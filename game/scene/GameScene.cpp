#include "game/scene/GameScene.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/ball/CameraBullet.h"
#include "game/ball/CameraRig.h"
#include "game/ball/FlightRecorder.h"
#include "game/ball/FollowBall.h"
#include "game/content/ResourceManager.h"
#include "game/content/SkinBall.h"
#include "game/content/prefabs/WorldPrefabs.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/VibrateController.h"
#include "game/hud/DistanceMarker.h"
#include "game/hud/IngamePanel.h"
#include "game/rewards/LocalNotificationManager.h"
#include "game/services/AdOverlay.h"
#include "game/services/AdsManager.h"
#include "game/services/CPVideo.h"
#include "game/services/GamesServiceScreen.h"
#include "game/services/SDKController.h"
#include "game/services/SocialManager.h"
#include "game/ui/FlightReplay.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/ScreenOptimizer.h"
#include "game/ui/UIManager.h"
#include "game/ui/panels/Panels.h"
#include "game/world/TimeManager.h"
#include "platform/AdNetworkLocal.h"
#include "platform/Analytics.h"
#include "platform/DataDir.h"
#include "platform/GamesService.h"

namespace lt {

void GameScene::Build(engine::World& world, const std::string& assetsDir, const std::string& dataDir,
                      const std::string& stateDir) {
    world.resources().SetAssetsRoot(assetsDir);
    platform::SetDataDir(dataDir);
    platform::SetStateDir(stateDir.empty() ? dataDir : stateDir);
    platform::ResetAnalyticsServices();
    platform::ResetAdNetwork(world.random().seed());
    platform::RelaunchGamesService();

    // Stored objects: the world, the panels and the heads-up display.
    RegisterWorldPrefabs(world.resources());
    RegisterPanels(world.resources());
    RegisterIngamePanel(world.resources());

    // The fixed scene, wired before anything wakes.
    world.BeginBuild();
    auto* gmObject = world.CreateGameObject("GameManager");
    auto* vib = gmObject->AddComponent<VibrateController>();
    auto* gm = gmObject->AddComponent<GameManager>();
    gm->vibHandler = vib;

    auto* sdkObject = world.CreateGameObject("SDKController");
    auto* ads = sdkObject->AddComponent<AdsManager>();
    auto* sdk = sdkObject->AddComponent<SDKController>();
    sdk->adsManager = ads;
    gm->adsManager = ads;
    // Before the screen manager, so an open service screen takes the back key first.
    auto* social = sdkObject->AddComponent<SocialManager>();

    world.CreateGameObject("TimeManager")->AddComponent<TimeManager>();
    world.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
    // Hears the trips to the background from the start.
    world.CreateGameObject("LocalNotificationManager")->AddComponent<LocalNotificationManager>();

    // Before the screen manager, so a replay takes the back key first.
    world.CreateGameObject("FlightReplay")->AddComponent<FlightReplay>();

    auto* canvas = BuildCanvas(world);
    auto* uiObject = world.CreateGameObject("UIManager");
    auto* ui = uiObject->AddComponent<UIManager>();
    uiObject->AddComponent<ScreenOptimizer>();
    ui->canvas = canvas;
    ui->loadingUI = BuildLoadingPanel(canvas);
    SaveNotice::Build(canvas);
    ui->bestDistance = BuildDistanceMarker(world);
    BuildCheckZone(world);
    // The sky zone: it sticks to the ball while the ball flies high.
    auto* skyZone = world.CreateGameObject("SkyZone");
    skyZone->AddComponent<FollowBall>()->isSkyObject = false;

    auto* rmObject = world.CreateGameObject("ResourceManager");
    auto* rm = rmObject->AddComponent<ResourceManager>();
    rm->parentPlayer = world.CreateGameObject("PlayerParent");
    rm->enviParent = world.CreateGameObject("Environment");
    rm->skinBall = BuildSkinCatalogue(world);
    world.EndBuild();

    // The follow camera with its light rig, and the effects.
    if (auto* rig = BuildCameraRig(world)) {
        gm->cam = rig->GetComponent<CameraBullet>();
        if (auto* cam = rig->GetComponentInChildren<engine::Camera>(true)) gm->camC = cam;
        if (auto* light = world.FindObjectOfType<engine::Light>(true)) gm->lg = light;
        for (auto [name, field] : {std::pair{"animatorLight", &gm->animatorLight},
                                   std::pair{"animatorDLight", &gm->animatorDLight}})
            if (auto* go = world.Find(name)) *field = go->GetComponent<engine::Animator>();
    }
    // Photo mode's own camera, hidden until photo mode shows it; the ball's root hands it to the
    // game state.
    engine::GameObject* photoRig = world.CreateGameObject("photoModeCameraParent");
    world.CreateGameObject("photoModeCamera", &photoRig->transform())->AddComponent<engine::Camera>();
    photoRig->SetActive(false);
    BuildParticleManager(world);
    // After the camera rig, so it sees the camera where the rig put it in the frame.
    world.CreateGameObject("FlightRecorder")->AddComponent<FlightRecorder>();
    sdk->cpVideo = CPVideo::Build(world);
    GamesServiceScreen::Build(world, social);
    AdOverlay::Build(world, ads);
}

}  // namespace lt
