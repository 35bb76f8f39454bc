/*
 * Drives a camera in two parts: the rig follows the target or is tweened between poses, and the
 * child is tweened in local space on top of that. While the game counts as started, LateUpdate
 * writes the rig's position every frame, so moves of the rig itself need that flag off. Start
 * records the poses that BackToMainMenu and ChangeNormal return to, so it has to run before them.
 * A separate part applies a graphics level, then reports and stores it.
 */
#include "game/ball/CameraBullet.h"

#include "engine/anim/Tween.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/content/ResourceManager.h"
#include "game/core/Analytics.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"

namespace lt {

using engine::Routine;
using engine::Tween;
using engine::Vector3;

void CameraBullet::Start() {
    if (auto* child = childCamera.get()) {
        if (!cam) cam = child->GetComponentInChildren<engine::Camera>(true);
        childNormalPos = child->transform().localPosition();
    }
    normalPos = transform().position();
    normalRot = transform().rotation();
}

void CameraBullet::LateUpdate() {
    // Runs after the frame's physics, routines and tweens, so it sees the ball where it ends up.
    auto* gm = GameManager::Instance();
    auto* t = target.get();
    if (!gm || !t || !gm->isGameStarted()) return;
    // Only the position is written, which leaves rotation tweens on the rig free to run during
    // play. A target at z 20 puts the rig at z 15.
    transform().SetPosition(t->transform().position() + Vector3(0, 0, FOLLOW_BACK));
}

void CameraBullet::ThrowBallv2() {
    if (auto* child = childCamera.get()) Tween::RotateLocal(child, FLIGHT_TURN, 1.0f);
}

void CameraBullet::LandingBall() {
    if (auto* child = childCamera.get()) Tween::MoveLocal(child, landingPosCam, 2.0f);
}

void CameraBullet::ChangeNormal() {
    if (auto* child = childCamera.get()) {
        child->transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
        child->transform().SetLocalPosition(childNormalPos);
    }
}

// Rig and child are cancelled separately because each carries its own tweens. A 2 s landing move
// still running on the child would otherwise keep overwriting the pose a reset gives it.
void CameraBullet::StopRigTweens() {
    Tween::Cancel(&gameObject());
    if (auto* child = childCamera.get()) Tween::Cancel(child);
}

void CameraBullet::ResetPos() {
    // Cleared before anything moves; otherwise LateUpdate would pull the rig back to the target
    // and undo the return to the origin.
    if (auto* gm = GameManager::Instance()) gm->SetIsGameStarted(false);
    StopRigTweens();
    StartCoroutine(ResetPosRoutine());
}

Routine CameraBullet::ResetPosRoutine() {
    // A count rather than a flag, so when two returns overlap, isReturning stays true until the
    // later one ends.
    ++returning_;
    co_await engine::WaitForSeconds(0.5f);
    if (auto* rm = ResourceManager::Instance) rm->ResetEnvi();
    transform().SetPosition({0, 0, 0});
    if (auto* child = childCamera.get()) child->transform().SetLocalPosition(offsetPos);
    // The 0.3 s turn fits inside the 0.5 s wait that follows, so the whole return takes about 1 s.
    Tween::Rotate(&gameObject(), resetRot, 0.3f);
    co_await engine::WaitForSeconds(0.5f);
    // Again: ChangeNormal may have run in between and put the child back at its start pose.
    if (auto* child = childCamera.get()) child->transform().SetLocalPosition(offsetPos);
    --returning_;
}

void CameraBullet::BackToMainMenu() {
    StopRigTweens();
    Tween::Move(&gameObject(), normalPos, 1.0f);
    Tween::Rotate(&gameObject(), engine::math::EulerAngles(normalRot), 1.0f);
}

void CameraBullet::ShopCamera() {
    Tween::Rotate(&gameObject(), {22.041f, -103.619f, 7.847f}, 1.0f);
    Tween::Move(&gameObject(), {-3.61f, -3.01f, -0.52f}, 1.0f);
}

void CameraBullet::ConfettiShowUp() {
    StartCoroutine(ConfettiRoutine());
}

Routine CameraBullet::ConfettiRoutine() {
    if (auto* c = confetti.get()) c->SetActive(true);
    co_await engine::WaitForSeconds(3.0f);
    if (auto* c = confetti.get()) c->SetActive(false);
}

void CameraBullet::ChangeQuality(int qProfile) {
    // Outside the table is taken as the nearest level rather than refused: the stored value may be stale.
    const QualityRow& row = QualityRowFor(qProfile);
    // Everything below uses the number of the row found, not the argument, so an out-of-range
    // request is shown, reported and stored as the level that took effect.
    const int q = QualityNumber(row);
    quality_ = q;
    engine::RenderSettings::SetPostProcess(qualityProfile[static_cast<size_t>(q)]);

    links::ShowQuality(q);
    engine::RenderSettings::SetFog(row.fog);

    analytics::DesignEvent("Quality Graphic", static_cast<float>(q));
    analytics::SocialEvent("Quality Graphic", "Quality Graphic", q);

    engine::PlayerPrefs::SetInt(kQualityPreference, q);
    (void)engine::PlayerPrefs::Save();  // a failure waits in the store; SaveNotice tells the player
}

void CameraBullet::ThrowBall() {
    Tween::Rotate(&gameObject(), {13, 0, 0}, 3.0f);
    if (auto* child = childCamera.get()) Tween::MoveLocal(child, {0, 2, 0}, 2.9f);
}

void CameraBullet::LetsFly() {
    // Stops the rig's tilt from ThrowBall wherever it has got to; the child's move is not
    // cancelled and runs on.
    Tween::Cancel(&gameObject());
}

void CameraBullet::RestartParticles() {
    for (auto* ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
        ps->Stop();
        ps->Play();
    }
}

void CameraBullet::SetSpeedEffect(float rate) {
    for (auto& ref : particleSystem)
        if (auto* ps = ref.get()) ps->emissionRateOverTime = rate;
}

}  // namespace lt
