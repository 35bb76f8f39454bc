/*
 * Carries one throw from launch to result. BallThrow puts the ball at the spawn point, clears the
 * per-throw state and gives the impulse; from then on Update reads the body's speeds, measures
 * distance and height, and decides when the ball has peaked, landed or left the world. Collisions
 * add fading bounces, triggers handle clouds and breakable volumes, and a coroutine runs the bird
 * carry. A throw ends through StopSequence, or through WatchForResult if the result never comes.
 * ReturnPos then restores the pose that BallThrow recorded, so it relies on a throw having been
 * made first.
 */
#include "game/ball/Ball.h"

#include "engine/render/ParticleSystem.h"
#include "game/ball/CameraBullet.h"
#include "game/ball/FollowBall.h"
#include "game/core/SceneLinks.h"
#include "game/world/ParticleManager.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/content/ResourceManager.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Vessa.h"
#include "game/world/DestructFracture.h"
#include "game/world/DestructReward.h"
#include "game/world/Player.h"
#include "game/world/Zones.h"

namespace lt {

using engine::Routine;
using engine::Vector3;

namespace {
// Squared length, so the limits it is compared with are squares too: a limit of 15 means a speed
// of about 3.9.
float LengthSq(const Vector3& v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

}  // namespace

void Ball::Start() {
    // Kept as the level pose that WaitBoost puts the ball back into at pick-up.
    ballRot = transform().rotation();
    if (!rb) rb = gameObject().GetComponent<engine::Rigidbody>();
}

// Without a GameManager the throw still resets everything, but its impulse is zero.
void Ball::BallThrow() {
    auto* gm = GameManager::Instance();
    isPerfect = false;
    if (gm) gm->SetSupriseBoostingBird(gm->SupriseBoostingBird() + 1);

    // The bird holder is turned with the angles read as radians, as the original rig did.
    if (auto* bird = birdBoostingParent.get()) {
        const engine::Quaternion q = transform().rotation();
        const Vector3 radians(-42.702f, q.y, q.z);
        bird->transform().SetEulerAngles(radians * engine::math::Rad2Deg);
    }

    Player* ply = links::Thrower();
    if (ply) ply->StopParticle();
    if (ply && ply->spawnPoint) transform().SetPosition(ply->spawnPoint->transform().position());
    // Recorded after the move to the spawn point: distance is measured from here, and ReturnPos
    // brings the ball back to this pose.
    originalPos = transform().position();
    originalRot = transform().eulerAngles();

    // Must come before AddForce: the end of the previous throw left the body with FreezeAll, and a
    // frozen body would not take the impulse.
    BallStatic();
    if (gm && gm->isPerfect()) StartCoroutine(PerfectRoutine());
    // A perfect throw passes through the tiles' obstacles; any other makes them solid again.
    if (gm && gm->isPerfectCrash && ResourceManager::Instance)
        ResourceManager::Instance->ColliderSet(gm->isPerfect());

    auto* body = rb.get();
    if (body) {
        body->SetDrag(0);
        body->AddForce(transform().forward() * (gm ? gm->totalPower() : 0.0f), engine::ForceMode::Impulse);
    }
    if (CameraBullet* cam = links::FollowCamera()) cam->ThrowBallv2();
    // Lets the top-of-arc step in Update run once more for this throw.
    peaked = false;
    bounceRate = 1.0f;
    groundContacts = boostedContacts = landingCameraRequests = stopSequences = 0;
    carries = smashes = cloudPuffs = resultsRescued = 0;
    restSeconds_ = 0;
    if (!links::BeginFlight() && gm) gm->StartGame();  // the HUD's own start call sets the same flag
}

// Raises the ball's own isPerfect for one second; the manager's isPerfect() is a separate value
// and is not changed here.
Routine Ball::PerfectRoutine() {
    isPerfect = true;
    if (auto* gm = GameManager::Instance()) gm->Vibrator(1500);
    co_await engine::WaitForSeconds(1.0f);
    isPerfect = false;
}

void Ball::Update() {
    auto* gm = GameManager::Instance();
    auto* body = rb.get();
    if (!gm || !body) return;
    // Both speeds are read once per frame, so the later steps still judge by these values even
    // after StopSequence has zeroed the body's velocity.
    const Vector3 vel = body->velocity();
    const Vector3 ang = body->angularVelocity();
    const float speedSq = LengthSq(vel);
    const float spinSq = LengthSq(ang);

    // 1. Rest and landing, armed only once the ball has passed the top of its arc.
    if (gm->isBouncing() && gm->isGameStarted() && flying) {
        // Has no latch of its own: it repeats each frame for as long as the ball rests and the
        // manager's flags keep this block open.
        if (speedSq < 1.0f && spinSq < 1.0f) StopSequence();
        // IsCall limits the landing camera to one request until BackToStart sets it again. Either
        // the ball is slow in both movement and spin, or its forward speed alone lies between 0
        // and 15, which here is a plain speed and not a square.
        if (IsCall && ((speedSq < 15.0f && spinSq < 15.0f) || (vel.z > 0.0f && vel.z < 15.0f))) {
            IsCall = false;
            ++landingCameraRequests;
            if (CameraBullet* cam = links::FollowCamera()) cam->LandingBall();
        }
    }

    // 2. Measurements.
    const Vector3 pos = transform().position();
    // One world unit counts as two metres, so a ball 150 units past the start shows 300 m; height
    // uses the same scale.
    distanceTravelled = (pos.z - originalPos.z) * 2.0f;
    ballHeight = pos.y * 2.0f;

    // 3. Light phase every thousand metres; the colour blend itself belongs to the day-night cycle.
    if (distanceTravelled >= 1000.0f) {
        const int n = static_cast<int>(std::floor(distanceTravelled / 1000.0f));
        checkLight = n;
        // The parity of the thousands picks the phase. With cW at 0, 1350 m gives n = 1 and t = 1,
        // the afternoon; 2350 m gives n = 2 and t = 0, the morning. An odd cW swaps the two.
        t = (n + cW) % 2;
        if (t == 1 && !afternoon) {
            // The flags make the blend start once per change of phase instead of on each frame.
            afternoon = true;
            morning = noon = false;
            gm->TweeningColor(0, 1);
        }
        if (t == 0 && !morning) {
            morning = true;
            afternoon = noon = false;
            gm->TweeningColor(1, 0);
        }
    }

    // 4. Speed effect: on beyond +-5 vertically, off strictly inside.
    if ((vel.y > 5.0f || vel.y < -5.0f) && !vfxScreenActive) {
        // The flag turns a per-frame test into one camera call per crossing.
        vfxScreenActive = true;
        if (CameraBullet* cam = links::FollowCamera()) cam->SetSpeedEffect(40.0f);
    } else if (vel.y > -5.0f && vel.y < 5.0f && vfxScreenActive) {
        vfxScreenActive = false;
        if (CameraBullet* cam = links::FollowCamera()) cam->SetSpeedEffect(0.0f);
    }

    // 5. Top of the arc.
    if (vel.y < 0.0f && !peaked) {
        // Tweens on the ball are stopped before its angles are written below, or they could
        // overwrite the levelled pose.
        engine::Tween::Cancel(&gameObject());
        // flying opens the landing checks of step 1 from the next frame and stays set until
        // ReturnPos; peaked keeps this step to one run per throw.
        flying = peaked = true;
        StopParticle(0);
        StopParticle(1);
        Vector3 e = transform().localEulerAngles();
        e.y = 0;
        transform().SetLocalEulerAngles(e);
        if (!gm->isBoost && !gm->isControl)
            body->AddForceAtPosition(-transform().up(), transform().position() + Vector3(0, 1, 0),
                                     engine::ForceMode::Force);
    }

    // 6. Spin the skin one way rising, the other falling.
    if (!touchGround) {
        // Degrees per frame follow the vertical speed: rising at 2 units a second with a frame of
        // 1/60 s turns it 6 degrees, and falling reverses the sign.
        if (auto* skin = ball.get())
            skin->transform().Rotate({engine::Time::deltaTime() * vel.y * 180.0f, 0, 0});
    }

    // 7. Sky scenery.
    if (ballHeight >= 300.0f)
        SetActiveSkyObject(true);
    else if (FollowBall* sky = zoneSkyObject.get())
        sky->isSkyObject = false;

    // 8. Out of the world.
    if (pos.y < -30.0f) StopSequence();

    WatchForResult(speedSq < 1.0f && spinSq < 1.0f);
}

// Adds up unbroken rest time, and a single frame of motion or a closed flag starts it again from
// zero. Unlike step 1 of Update it does not ask for flying, so a throw that never passed a peak is
// ended here as well.
void Ball::WatchForResult(bool atRest) {
    auto* gm = GameManager::Instance();
    if (!gm || !gm->isGameStarted() || !gm->isBouncing() || !atRest) {
        restSeconds_ = 0;
        return;
    }
    restSeconds_ += engine::Time::deltaTime();
    if (restSeconds_ < RESULT_WATCH_SECONDS) return;
    // If the flags stay open after this, the next rescue waits the full time again.
    restSeconds_ = 0;
    ++resultsRescued;
    Vessa::LogError("ball: at rest for " + std::to_string(static_cast<int>(RESULT_WATCH_SECONDS)) +
                    " s without the throw's result; the throw ends here at " +
                    std::to_string(engine::math::RoundToInt(distanceTravelled)) + " m");
    BallStatic();
    FreezeBall();
    if (auto* body = rb.get()) body->SetVelocity({0, 0, 0});
    // The distance is fixed before the result is asked for. When no result can be shown, clearing
    // the bouncing flag closes both this watch and the landing checks.
    gm->SetDistance(distanceTravelled);
    if (!links::ShowResultNow()) gm->SetIsBouncing(false);
}

// Ends the flight where the ball is, at rest or below the world. It may run several times for one
// throw, so each step has to bear repeating.
void Ball::StopSequence() {
    ++stopSequences;
    links::HideBoostingTutorial();
    if (auto* p = particle[0].get()) p->SetActive(false);
    BallStatic();
    // Has to follow BallStatic: each call replaces the body's constraints, so the reverse order
    // would leave the ball free.
    FreezeBall();
    if (auto* body = rb.get()) body->SetVelocity({0, 0, 0});
    if (!links::DropDistanceMarker())
        if (auto* gm = GameManager::Instance())
            gm->SetDistance(distanceTravelled);  // no HUD (tests, tools): the distance is still fixed
}

void Ball::OnCollisionEnter(engine::Collision& c) {
    if (!c.collider || !c.collider->gameObject().CompareTag("Ground")) return;
    auto* gm = GameManager::Instance();
    ++groundContacts;
    links::HideControlTutorial();
    auto* body = rb.get();
    // Flight is free of drag; the first ground contact sets this, and it lasts until the next
    // throw.
    if (body) body->SetDrag(0.75f);
    // The rate falls 1.0, 0.7, 0.4, 0.1 and then below zero, so four contacts are boosted. With
    // bounce() at 10 the first impulse is (0, 25, 50) and the second (0, 17.5, 35).
    if (bounceRate > 0.0f && gm) {
        if (body)
            body->AddForce(Vector3(0, 0.5f, 1.0f) * gm->bounce() * bounceRate * 5.0f,
                           engine::ForceMode::Impulse);
        bounceRate -= 0.3f;
        ++boostedContacts;
    }
    // The bounce effect of the current skin.
    if (ParticleManager* fx = ParticleManager::Instance) fx->PlayBounce(transform().position());
    if (auto* p = particle[0].get()) p->SetActive(false);
    if (auto* p = particle[1].get()) p->SetActive(false);
    // Stops the skin's spin in Update until ReturnPos clears it.
    touchGround = true;
    if (auto* audio = AudioManager::Instance()) audio->PlaySFX(0, true);
    if (gm) gm->Vibrator(100);
}

// Switches the parent when there is one, so whatever else hangs under it is shown and hidden with
// the ball.
void Ball::SetActive(bool on) {
    if (auto* root = gameObject().parent())
        root->SetActive(on);
    else
        gameObject().SetActive(on);
}

// Despite its name this frees the body: it removes all constraints, including FreezeAll and the
// carry's height lock.
void Ball::BallStatic() {
    if (auto* body = rb.get()) body->SetConstraints(engine::RigidbodyConstraints::None);
}

void Ball::FreezeBall() {
    if (auto* body = rb.get()) body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
}

void Ball::CallParticle(int i) {
    if (i < 0 || i >= static_cast<int>(particle.size())) return;
    if (auto* p = particle[static_cast<size_t>(i)].get()) {
        p->SetActive(true);
        // The true includes emitters on inactive children.
        for (auto* ps : p->GetComponentsInChildren<engine::ParticleSystem>(true))
            ps->Play();
    }
}

void Ball::StopParticle(int i) {
    if (i < 0 || i >= static_cast<int>(particle.size())) return;
    // The slot stays shown; its emitters stop.
    if (auto* p = particle[static_cast<size_t>(i)].get())
        for (auto* ps : p->GetComponentsInChildren<engine::ParticleSystem>(true))
            ps->Stop();
}

// The full reset between throws: beyond ReturnPos it zeroes the distance, hides the ball and
// re-arms the landing camera request.
void Ball::BackToStart() {
    ReturnPos();
    distanceTravelled = 0;
    SetActive(false);
    IsCall = true;
}

void Ball::ReturnPos() {
    isBoosting = false;
    if (auto* bird = birdBoosting.get()) bird->SetActive(false);
    // The jump back may leave volumes without a matching exit; a count left behind would make the
    // next entry into that volume look like a repeat.
    touching_.clear();
    // Tells a WaitBoost still waiting that the ball was reset under it.
    ++returns_;
    engine::Tween::Cancel(&gameObject());
    flying = false;
    transform().SetPosition(originalPos);
    BallStatic();
    touchGround = false;
    if (auto* z = zone.get()) z->ReturnPos(originalPos.x, originalPos.y, originalPos.z);
    transform().SetEulerAngles(originalRot);
}

// Switching on also sets the zone's isSkyObject, while switching off leaves that flag alone;
// Update clears it below 300 m, and so does SetUpSky.
void Ball::SetActiveSkyObject(bool on) {
    if (auto* sky = skyNonInteraction.get()) sky->SetActive(on);
    if (on)
        if (FollowBall* zone = zoneSkyObject.get()) zone->isSkyObject = true;
}

void Ball::SetUpSky() {
    if (FollowBall* zone = zoneSkyObject.get()) zone->isSkyObject = false;
}

// ---- bird carry ----

void Ball::Init() {
    auto& world = engine::World::Current();
    if (auto* old = birdBoosting.get()) world.Destroy(old);
    // Both references are emptied before the load, so a failed load leaves no bird and a carry
    // simply runs without one.
    birdBoosting = nullptr;
    birdAnim = nullptr;
    auto* rm = ResourceManager::Instance;
    const std::string path = rm ? rm->PATH_BOOSTING : std::string("Prefabs/Environment/BoostingBirdParents");
    auto res = world.resources().Load(path);
    if (!res) {
        engine::Log::Warning("This Path: " + path + " may not be found, therefore return null");
        return;
    }
    auto* holder = birdBoostingParent.get();
    auto* bird = world.resources().Instantiate(res, holder ? &holder->transform() : &transform());
    if (!bird) return;
    birdBoosting = bird;
    bird->SetActive(false);  // shown only while it carries
    // The bird was just deactivated, so the search has to include inactive objects.
    birdAnim = bird->GetComponentInChildren<engine::Animator>(true);
}

// Refuses a second carry while one is running; otherwise tells whether the coroutine started.
bool Ball::StartCarry() {
    if (isBoosting) return false;
    return static_cast<bool>(StartCoroutine(WaitBoost()));
}

Routine Ball::WaitBoost() {
    auto* gm = GameManager::Instance();
    // Compared after the waits: a different count means ReturnPos ran during the ride.
    const int returnsAtPickUp = returns_;
    // 1. Pick-up: held level, keeping the horizontal speed.
    isBoosting = true;
    ++carries;
    if (auto* bird = birdBoosting.get()) bird->SetActive(true);
    // An animator resumes where it was hidden: the bird of an earlier ride would still be
    // at the end of its flight away instead of gripping the ball.
    if (auto* a = birdAnim.get()) a->Play("Idle");
    transform().SetRotation(ballRot);
    // Only the height is locked, so the ball keeps travelling along the other axes during the
    // three seconds of the carry.
    if (auto* body = rb.get()) body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
    if (gm) {
        engine::PlayerPrefs::Batch batch;  // both ride counters: one commit
        gm->SetEagleRideCount(gm->EagleRideCount() + 1);
        gm->SetDailyEagleRideCount(gm->DailyEagleRideCount() + 1);
    }
    // Objects can disappear during a wait, so the manager, body and animator are looked up again
    // after it instead of being kept in locals.
    co_await engine::WaitForSeconds(1.0f);
    // 2. The first ride of a fresh profile explains itself.
    gm = GameManager::Instance();
    if (gm && !gm->IsFinishTutorial()) links::ShowBoostingTutorial();
    co_await engine::WaitForSeconds(2.0f);
    // 3. Release.
    if (auto* body = rb.get()) body->SetConstraints(engine::RigidbodyConstraints::None);
    if (auto* a = birdAnim.get()) a->Play("BirdFlyingAway");
    isBoosting = false;
    // Only the carry's own tween stops: the distance marker may be dropping already (a slow
    // ball stops in the bird's grip), and its end is what calls the result.
    carryTilt_.Cancel();
    // The routine outlives a reset; a ball already back in the thrower's hand keeps its pose.
    if (returns_ == returnsAtPickUp) {
        engine::Quaternion p{1, 0, 0, 0};
        if (auto* holder = birdBoostingParent.get()) p = holder->transform().rotation();
        // The tween may finish after the ball is gone, so the callback holds a Ref and checks it
        // instead of capturing this.
        engine::Ref<Ball> self = this;
        carryTilt_ = engine::Tween::Rotate(&gameObject(), {40.0f, p.y, p.z}, 0.75f).SetOnComplete([self] {
            if (auto* b = self.get()) b->Drop();
        });
    }
    links::ShowControlTutorial();
}

// Runs when the carry's tilt has finished. The push follows the ball's own up axis but acts one
// unit above it in world space, so a tilted ball can be turned as well as pushed.
void Ball::Drop() {
    if (auto* body = rb.get())
        body->AddForceAtPosition(transform().up(), transform().position() + Vector3(0, 1, 0),
                                 engine::ForceMode::Force);
}

// ---- flight contacts ----

void Ball::OnTriggerEnter(engine::Collider& other) {
    // Both the ball and its puff sphere report a volume; the first of them counts.
    if (touching_[&other]++ > 0) return;
    auto& go = other.gameObject();
    if (go.CompareTag("Cloud")) {
        StartCoroutine(CloudPuff());
    } else if (go.tag() == "DestroyObject") {
        Smash(go);
    }
}

// Balances OnTriggerEnter. Two shapes entering one cloud count 1, then 2, and only the first
// starts a puff; the exits count back to 0 and erase the entry, so a later visit counts as new. An
// exit for a volume forgotten by ReturnPos is ignored.
void Ball::OnTriggerExit(engine::Collider& other) {
    auto it = touching_.find(&other);
    if (it == touching_.end()) return;
    if (--it->second <= 0) touching_.erase(it);
}

Routine Ball::CloudPuff() {
    ++cloudPuffs;
    if (auto* gm = GameManager::Instance()) gm->Vibrator(50);
    if (auto* c = cloudParticle.get()) c->SetActive(true);
    co_await engine::WaitForSeconds(2.0f);
    // Looked up afresh, as the effect may have been destroyed during the two seconds.
    if (auto* c = cloudParticle.get()) c->SetActive(false);
}

// Handles one breakable volume. The fracture is optional: a volume without one still gets its
// effects, pays the reward and counts as a hit.
void Ball::Smash(engine::GameObject& volume) {
    ++smashes;
    if (auto* fracture = volume.GetComponentInChildren<DestructFracture>(true))
        fracture->Explode(1000.0f, {0, 0, 0});
    const Vector3 at = volume.transform().position();
    SpawnDestructionEffect(at);
    SpawnExplodeEffect(at);
    PayHitReward();
    PlaySmashFeedback();
    CountHit();
}

}  // namespace lt
