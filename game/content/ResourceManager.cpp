/*
 * Builds the playable world in one coroutine, and later resets its tiles and swaps its skins.
 * Awake publishes the instance; Start applies the device settings and, when bootOnStart is set,
 * begins the seasonal, screen and sound start-up. PreLoad is a separate routine that fills the
 * refs one object at a time, the ball before the zones that follow it. ResetEnvi, ColliderSet and
 * SetSkin work from those refs and pass over empty ones.
 */
#include "game/content/ResourceManager.h"

#include "game/ball/CameraBullet.h"
#include "game/ball/FollowBall.h"
#include "game/core/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/ball/Ball.h"
#include "game/content/EventManager.h"
#include "game/content/PreLoader.h"
#include "game/core/AudioManager.h"
#include "game/core/SceneLinks.h"
#include "game/world/Player.h"
#include "game/world/SetBestSprite.h"
#include "game/world/Zones.h"

namespace lt {

using engine::GameObject;
using engine::Routine;
using OurUtil::PreLoader;

ResourceManager* ResourceManager::Instance = nullptr;

void ResourceManager::Awake() {
    Instance = this;
}

void ResourceManager::OnDestroy() {
    // Clears the pointer only if it is still this object's, so destroying an older manager does
    // not unpublish a newer one.
    if (Instance == this) Instance = nullptr;
}

void ResourceManager::Start() {
    auto& world = engine::World::Current();
    gameObject().dontDestroyOnLoad = true;
    engine::Time::SetTargetFrameRate(30);
    world.input().maxPointers = 1;
    world.screen().neverSleep = true;
    // The settings above apply even when the boot is switched off.
    if (!bootOnStart) return;
    // The seasonal routine first: it resumes first and sets the folders before any load.
    if (auto* events = EventManager::Instance()) events->Init();
    links::BootScreens();
    if (auto* audio = AudioManager::Instance()) audio->AudioLoad();
}

// Each load is awaited before the next begins, so later steps can use the refs set by earlier
// ones. ENVIRONMENT_PATH is read at each tile load, so a seasonal folder must be in place before
// then; PLAYER_PATH is constant and does not change with the season.
Routine ResourceManager::PreLoad() {
    preloadDone = false;
    GameObject* loaded = nullptr;
    // Captures a local by reference, which is valid because the coroutine's frame keeps it alive
    // across each co_await.
    auto keep = [&loaded](GameObject* g) { loaded = g; };
    auto parentOf = [](const engine::Ref<GameObject>& r) -> engine::Transform* {
        auto* g = r.get();
        return g ? &g->transform() : nullptr;
    };
    // The second parameter only tells the compiler which T to look for; the null passed in is
    // never read.
    auto componentOf = []<class T>(const engine::Ref<GameObject>& r, T*) -> T* {
        return PreLoader::Get<T>(r.get());
    };

    // 1. The first colour mood, then the thrower.
    if (GameManager* gm = GameManager::Instance()) gm->TweeningColor(1, 0);
    co_await PreLoader::Load(PLAYER_PATH, "Player", keep, parentOf(parentPlayer), true);
    player = loaded;
    // 2. The ball's root, hidden until the release.
    ply = componentOf(player, static_cast<Player*>(nullptr));
    // Cleared before each further load, so a load that never calls back leaves a null ref and not
    // the previous object.
    loaded = nullptr;
    co_await PreLoader::Load(PLAYER_PATH, "ParentBall", keep, parentOf(parentPlayer), false);
    ball = loaded;
    // 3. The ball component (the camera target and the bird join here); the start tile.
    if (auto* b = ball.get()) _ball = b->GetComponentInChildren<Ball>(true);
    if (auto* b = _ball.get()) {
        b->Init();  // the carrying bird
        if (auto* sky = engine::World::Current().FindObjectOfType<FollowBall>(true)) {
            sky->target = &b->gameObject();
            b->zoneSkyObject = sky;
        }
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->ball = _ball;
        // The camera follows the ball's own object under the root.
        if (Ball* b = _ball.get(); b && gm->cam) gm->cam->target = &b->gameObject();
    }
    // The check zone is a fixed scene object: it follows the ball from now on.
    if (auto* b = _ball.get())
        if (auto* zone = engine::World::Current().FindObjectOfType<FollowZone>(true)) {
            zone->target = &b->gameObject();
            b->zone = zone;
        }
    loaded = nullptr;
    co_await PreLoader::Load(ENVIRONMENT_PATH, "Environment1", keep, parentOf(enviParent), true);
    // The start tile takes index 0 and has no entry in environmentScript.
    environment[0] = loaded;
    // 4..8. The crowd of the start tile, then the four moving tiles and the best marker.
    if (auto* e = environment[0].get(); e && e->transform().childCount() > 2)
        supporter = e->transform().GetChild(2)->gameObject().GetComponent<Supporter>();
    // File names count from 1 and slots from 0: k = 1 loads "Environment2" into environment[1],
    // and its ClearZone goes into environmentScript[0].
    for (int k = 1; k < 5; ++k) {
        loaded = nullptr;
        co_await PreLoader::Load(ENVIRONMENT_PATH, "Environment" + std::to_string(k + 1), keep,
                                 parentOf(enviParent), true);
        environment[static_cast<size_t>(k)] = loaded;
        environmentScript[static_cast<size_t>(k - 1)] =
            componentOf(environment[static_cast<size_t>(k)], static_cast<ClearZone*>(nullptr));
    }
    loaded = nullptr;
    co_await PreLoader::Load(ENVIRONMENT_PATH, "BestDistance", keep, parentOf(enviParent), true);
    bestSprite = loaded;
    // 9. Lay the tiles out and put the best post at the stored best.
    bestSpriteScript = componentOf(bestSprite, static_cast<SetBestSprite*>(nullptr));
    for (size_t k = 0; k < environment.size(); ++k) {
        if (auto* tile = environment[k].get()) {
            engine::Vector3 p = tile->transform().position();
            // Tiles stand 100 units apart along z, at 0, 100, 200, 300 and 400; x and y stay as
            // loaded. An absent tile leaves its place empty and does not shift the others.
            tile->transform().SetPosition({p.x, p.y, 100.0f * static_cast<float>(k)});
        }
    }
    if (auto* s = bestSpriteScript.get()) s->SetPos();
    // Means the sequence has run to its end, not that every object was found.
    preloadDone = true;
}

// Puts the tiles back at the same z places PreLoad gave them. Each is inactive while it moves and
// active afterwards, even if it was inactive before the call.
void ResourceManager::ResetEnvi() {
    for (size_t k = 0; k < environment.size(); ++k) {
        auto* tile = environment[k].get();
        if (!tile) continue;
        tile->SetActive(false);
        engine::Vector3 p = tile->transform().position();
        p.z = 100.0f * static_cast<float>(k);
        tile->transform().SetPosition(p);
        tile->SetActive(true);
    }
}

// Reaches only the four moving tiles, since the start tile is not in environmentScript.
void ResourceManager::ColliderSet(bool isActive) {
    for (auto& zone : environmentScript)
        if (auto* z = zone.get()) z->SetupCrash(isActive);
}

namespace {
// Puts a model under a mount, replacing what was there; returns the model.
GameObject* Mount(GameObject* model, const engine::Ref<GameObject>& mount,
                  const engine::Ref<GameObject>& old) {
    auto* m = mount.get();
    // Mounting the model that is already there must not destroy it, hence the comparison. A null
    // model still removes the old one and leaves the caller's ref null.
    if (auto* o = old.get(); o && o != model) engine::World::Current().Destroy(o);
    if (model && m) model->transform().SetParent(&m->transform(), false);
    return model;
}
}  // namespace

// The thrower and the ball are handled separately, so one can take its model while the other is
// absent.
void ResourceManager::SetSkin(GameObject* ballSkin, GameObject* playerBall) {
    if (auto* p = ply.get()) p->currentBall = Mount(playerBall, p->ballCollector, p->currentBall);
    if (auto* b = _ball.get()) b->ball = Mount(ballSkin, b->ballCollector, b->ball);
}

void ResourceManager::SetSkin(const std::string& ballSkinPath, const std::string& playerBallPath) {
    auto& res = engine::World::Current().resources();
    auto make = [&res](const std::string& path, const engine::Ref<GameObject>& mount) -> GameObject* {
        auto asset = res.Load(path);
        // A failed load gives a null model, which SetSkin then mounts: the old model goes and
        // nothing replaces it.
        if (!asset) {
            engine::Log::Warning("This Path: " + path + " may not be found, therefore return null");
            return nullptr;
        }
        auto* m = mount.get();
        return res.Instantiate(asset, m ? &m->transform() : nullptr);
    };
    Player* p = ply.get();
    Ball* b = _ball.get();
    // A model is created only when its owner exists, because SetSkin would otherwise leave it
    // without anyone holding it.
    GameObject* playerModel = p ? make(playerBallPath, p->ballCollector) : nullptr;
    GameObject* ballModel = b ? make(ballSkinPath, b->ballCollector) : nullptr;
    SetSkin(ballModel, playerModel);
}

}  // namespace lt
