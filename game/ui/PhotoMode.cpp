#include "game/ui/PhotoMode.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ball/CameraBullet.h"
#include "game/content/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/hud/InGameUI.h"
#include "game/ui/UIManager.h"

namespace lt {

namespace {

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
    InGameUI* hud = ui ? ui->igui.get() : nullptr;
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
    CameraBullet* follow = gm->cam.get();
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
        rig->transform().SetPosition(from.position());
        rig->transform().SetRotation(from.rotation());
    }
    previousRotation = 0;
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
