#pragma once
// The thrown ball: launch, flight measurements, bounce impulses, stop detection, return.
#include <array>
#include <unordered_map>

#include "engine/anim/TweenSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace lt {

class FollowZone;
class FollowBall;
class GameManager;
}  // namespace lt
namespace engine {
class Animator;
}
namespace lt {

class Ball : public engine::Behaviour {
  public:
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::GameObject> ball;                     // skin model, spun in flight
    engine::Ref<engine::GameObject> ballCollector;            // parent of the skin model
    float distanceTravelled = 0;                              // metres: (z - launch z) * 2
    float ballHeight = 0;                                     // metres: y * 2
    std::array<engine::Ref<engine::GameObject>, 2> particle;  // 0 perfect trail, 1 every throw
    engine::Vector3 originalPos{0, 0, 0};
    engine::Vector3 originalRot{0, 0, 0};
    bool morning = false, afternoon = false, noon = false;
    bool touchGround = false;
    bool flying = false;
    bool peaked = false;
    float bounceRate = 1.0f;
    int t = 0, checkLight = 0;
    int cW = 0;
    engine::Quaternion ballRot{1, 0, 0, 0};
    engine::Ref<engine::GameObject> skyNonInteraction;
    engine::Ref<FollowZone> zone;
    engine::Ref<FollowBall> zoneSkyObject;  // the sky zone, following the ball while it is high
    bool IsCall = true;
    bool isPerfect = false;
    bool vfxScreenActive = false;
    // Bird carry.
    engine::Ref<engine::GameObject> birdBoosting;        // created by Init under birdBoostingParent
    engine::Ref<engine::GameObject> birdBoostingParent;  // holder of the bird, turned at every launch
    engine::Ref<engine::Animator> birdAnim;
    bool isBoosting = false;
    engine::Ref<engine::GameObject> cloudParticle;  // the puff around the ball in a cloud

    void Start() override;
    void Update() override;
    void OnCollisionEnter(engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Attaches a fresh bird from ResourceManager::PATH_BOOSTING (once, at boot).
    void Init();
    // The carry: held level for 3 s, then the bird flies away and the ball tilts and drops.
    engine::Routine WaitBoost();
    // Starts WaitBoost unless a carry runs already; false when refused.
    bool StartCarry();
    void Drop();

    void BallThrow();
    void SetActive(bool on);  // shows or hides the ball's root object
    void BallStatic();
    void FreezeBall();
    void CallParticle(int i);
    void StopParticle(int i);
    void ReturnPos();
    // The reset after a throw: the start pose, the distance back to zero, hidden, and ready to
    // be called again.
    void BackToStart();
    // A boost's run is over (the world's timers end it).
    void StopBoost() { isBoosting = false; }
    // Every second reset the light phases start the other way round.
    void SwapLightPhases() { cW = 1 - cW; }
    void SetActiveSkyObject(bool on);
    void SetUpSky();
    // Counts of what happened this throw, for tests and the driver.
    int groundContacts = 0;
    int boostedContacts = 0;
    int landingCameraRequests = 0;
    int stopSequences = 0;
    int carries = 0;  // carries started this throw
    int smashes = 0;  // "DestroyObject" volumes smashed this throw
    int cloudPuffs = 0;
    int resultsRescued = 0;  // 1 when the result watch had to end this throw

    // Every throw reaches its result: a ball at rest for this long (game time) while the result
    // has not come ends the throw itself. The normal way takes 1.35 s from the stop.
    static constexpr float RESULT_WATCH_SECONDS = 4.0f;

  private:
    engine::Routine PerfectRoutine();
    void StopSequence();
    void WatchForResult(bool atRest);
    engine::Routine CloudPuff();
    void Smash(engine::GameObject& volume);
    // Volumes touched, counted per collider of the ball: the puff sphere and the ball itself
    // both report, and one entry must smash once.
    std::unordered_map<const engine::Collider*, int> touching_;
    int returns_ = 0;                // ReturnPos calls, so a carry outlived by a reset leaves the pose alone
    float restSeconds_ = 0;          // game time at rest with the result still to come
    engine::TweenHandle carryTilt_;  // the release's tilt: the only tween a carry owns
};

}  // namespace lt
