#include "game/ui/Tutorials.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"

namespace lt {

void TutorialHint::Update() {
    if (!gameObject().world().input().anyPointerDown()) return;
    engine::Time::SetTimeScale(1);
    gameObject().SetActive(false);
}

void TutorialBoosting::StartInit() {
    engine::Time::SetTimeScale(SLOW_TIME_SCALE);
}

void TutorialControl::StartInit() {
    if (GameManager* gm = GameManager::Instance()) gm->SetIsFinishTutorial(true);
    engine::Time::SetTimeScale(SLOW_TIME_SCALE);
}

void EdgeBar::Awake() {
    _image = gameObject().GetComponent<engine::Image>();
    _imgRect = gameObject().GetComponent<engine::RectTransform>();
    if (gameObject().transform().childCount() > 0)
        _edgeRect = gameObject().transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
}

void EdgeBar::Update() {
    engine::Image* image = _image.get();
    engine::RectTransform* edge = _edgeRect.get();
    engine::RectTransform* rect = _imgRect.get();
    if (!image || !edge || !rect) return;
    const bool shown = image->fillAmount() != 0 || !HideWhenNotFilled;
    edge->gameObject().SetActive(shown);
    engine::Transform& t = edge->transform();
    t.SetLocalPosition({t.localPosition().x, image->fillAmount() * rect->rect().width - EdgeMargin, 0});
}

}  // namespace lt
