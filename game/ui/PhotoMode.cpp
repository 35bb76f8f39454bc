#include "game/ui/PhotoMode.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ball/Ball.h"
#include "game/ball/CameraBullet.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/hud/InGameUI.h"
#include "game/ui/UIManager.h"
#include "game/world/Player.h"

namespace lt {

namespace {

// The rotation that looks along `direction` (its +z there, no roll); none for a null direction.
std::optional<engine::Quaternion> LookAt(const engine::Vector3& direction) {
    const float length = glm::length(direction);
    if (length < 1e-4f) return std::nullopt;
    const engine::Vector3 d = direction / length;
    using engine::math::Rad2Deg;
    return engine::math::Euler(std::asin(-d.y) * Rad2Deg, std::atan2(d.x, d.z) * Rad2Deg, 0);
}

void PlayState(const engine::Ref<engine::Animator>& animator, const char* state) {
    engine::Animator* a = animator.get();
    if (a && a->controller() && a->controller()->FindState(state) >= 0) a->Play(state);
}

// After the hide animation: the panel goes and the main screen comes back. A throw in flight
// carries on where it stood, so the main screen's entry (upgrade row, prompts) waits for its end.
engine::Routine HideAfter(engine::Ref<PhotoMode> mode) {
    co_await engine::WaitForSeconds(PhotoMode::HIDE_DELAY);
    PhotoMode* m = mode.get();
    if (!m) co_return;
    m->gameObject().SetActive(false);
    UIManager* ui = UIManager::Instance();
    GameManager* gm = GameManager::Instance();
    InGameUI* hud = links::Hud();
    const bool throwing = (gm && gm->isGameStarted()) || (hud && hud->isClicked);
    if (!ui) co_return;
    if (throwing) {
        ui->ResumeThrowScreen();
    } else {
        ui->StateUpdate(UIManager::STATES::MAIN);
    }
}

}  // namespace

void PhotoMode::BindOnce() {
    if (bound_) return;
    bound_ = true;
    engine::Ref<PhotoMode> self(this);
    if (auto* s = rotationSlider.get())
        s->onValueChanged.AddListener([self](float v) {
            if (PhotoMode* m = self.get()) m->OnRotateCamera(v);
        });
    if (auto* s = distanceSlider.get())
        s->onValueChanged.AddListener([self](float v) {
            if (PhotoMode* m = self.get()) m->OnChangeDistance(v);
        });
    links::OnClick(
        close.get(),
        [self] {
            if (PhotoMode* m = self.get()) m->ClickClose();
        },
        "photo mode close control");
}

void PhotoMode::Show() {
    BindOnce();
    closing_ = false;
    SetData();
    gameObject().SetActive(true);
    PlayState(animator, "PhotoModeShow");
}

void PhotoMode::SetData() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    CameraBullet* follow = links::FollowCamera();
    if (engine::Camera* cam = gm->photoModeCamera.get()) {
        // The same sky and reach as the player's view, only a narrower lens.
        if (engine::Camera* from = gm->camC.get()) {
            cam->backgroundColor = from->backgroundColor;
            cam->nearClipPlane = from->nearClipPlane;
            cam->farClipPlane = from->farClipPlane;
        }
        cam->fieldOfView = FIELD_OF_VIEW;
    }
    engine::GameObject* rig = gm->photoModeCameraParent.get();
    if (rig && follow) {
        // The photo camera starts where the player's view is.
        engine::GameObject* child = follow->childCamera.get();
        const engine::Transform& from = child ? child->transform() : follow->transform();
        const engine::Vector3 eye = from.position();
        engine::Camera* cam = gm->photoModeCamera.get();
        const bool camOnChild = cam && &cam->gameObject() != rig;
        const engine::Vector3 pivot = camOnChild ? Subject().value_or(eye) : eye;
        // From the player's viewpoint, looking at the subject; the rig upright at the subject and
        // turned as the view is, so a turn about its up axis circles the subject, which stays in
        // the middle of the picture.
        const engine::Quaternion look = LookAt(pivot - eye).value_or(from.rotation());
        const engine::Quaternion upright = engine::math::Euler(0, engine::math::EulerAngles(look).y, 0);
        rig->transform().SetPosition(pivot);
        rig->transform().SetRotation(camOnChild ? upright : look);
        if (camOnChild) {
            const engine::Quaternion toRig = glm::inverse(upright);
            cam->transform().SetLocalPosition(toRig * (eye - pivot));
            cam->transform().SetLocalRotation(toRig * look);
        }
        if (engine::Slider* d = distanceSlider.get())
            d->SetValueWithoutNotify(
                engine::math::InverseLerp(MIN_DISTANCE, MAX_DISTANCE, glm::length(eye - pivot)));
    }
    previousRotation = 0;
    // The slider shows the turn the rig has: none. Left where it was, its next move would jump.
    if (engine::Slider* r = rotationSlider.get()) r->SetValueWithoutNotify(0);
}

std::optional<engine::Vector3> PhotoMode::Subject() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->isGameStarted())
        if (Ball* ball = links::TheBall()) return ball->transform().position();
    if (Player* thrower = links::Thrower())
        return thrower->transform().position() + engine::Vector3(0, THROWER_PIVOT_HEIGHT, 0);
    return std::nullopt;
}

void PhotoMode::OnChangeDistance(float value) {
    GameManager* gm = GameManager::Instance();
    engine::Camera* cam = gm ? gm->photoModeCamera.get() : nullptr;
    engine::GameObject* rig = gm ? gm->photoModeCameraParent.get() : nullptr;
    if (!cam || !rig || &cam->gameObject() == rig) return;
    engine::Transform& t = cam->transform();
    const engine::Vector3 offset = t.localPosition();
    const float length = glm::length(offset);
    // Along the line to the subject, which stays where it is on screen.
    if (length < 1e-4f) return;
    t.SetLocalPosition(offset / length *
                       engine::math::Lerp(MIN_DISTANCE, MAX_DISTANCE, engine::math::Clamp01(value)));
}

void PhotoMode::OnRotateCamera(float value) {
    GameManager* gm = GameManager::Instance();
    engine::GameObject* rig = gm ? gm->photoModeCameraParent.get() : nullptr;
    if (rig) {
        const float degrees = (value - previousRotation) * 360.0f;
        engine::Transform& t = rig->transform();
        // About its own up axis: a turn in the rig's local frame.
        t.SetRotation(t.rotation() * engine::math::Euler(0, degrees, 0));
    }
    previousRotation = value;
}

void PhotoMode::Hide() {
    if (closing_ || !gameObject().activeInHierarchy()) return;
    closing_ = true;
    PlayState(animator, "PhotoModeHide");
    // The way out ends the freeze and puts the follow camera back in charge.
    if (GameManager* gm = GameManager::Instance()) {
        gm->SetPhotoMode(false);
        if (engine::GameObject* rig = gm->photoModeCameraParent.get()) rig->SetActive(false);
        engine::Time::SetTimeScale(1);
        gm->StartCoroutine(HideAfter(engine::Ref<PhotoMode>(this)));
    }
}

void PhotoMode::ClickClose() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayNegativeSound();
    Hide();
}

}  // namespace lt
