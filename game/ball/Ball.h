#pragma once
// The thrown ball: launch, flight measurements, bounce impulses, stop detection, return.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"

namespace lt {

class FollowZone;
class GameManager;

class Ball : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::GameObject> ball;           // skin model, spun in flight
    engine::Ref<engine::GameObject> ballCollector;  // parent of the skin model
    float distanceTravelled = 0;                    // metres: (z - launch z) * 2
    float ballHeight = 0;                           // metres: y * 2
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
    bool IsCall = true;
    bool isPerfect = false;
    bool vfxScreenActive = false;
    // Bird carry (filled by the bird work).
    engine::Ref<engine::GameObject> birdBoostingParent;
    bool isBoosting = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(engine::Collision& c) override;

    void BallThrow();
    void SetActive(bool on);  // shows or hides the ball's root object
    void BallStatic();
    void FreezeBall();
    void CallParticle(int i);
    void StopParticle(int i);
    void ReturnPos();
    void SetActiveSkyObject(bool on);
    void SetUpSky();
    // Counts of what happened this throw, for tests and the driver.
    int groundContacts = 0;
    int boostedContacts = 0;
    int landingCameraRequests = 0;
    int stopSequences = 0;

private:
    engine::Routine PerfectRoutine();
    void StopSequence();
};

}  // namespace lt
