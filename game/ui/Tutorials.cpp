/*
 * Runs the flight hints, the bar's edge marker and the skin gift pop-up. The hints share the
 * global time scale: StartInit slows it, and the next press in TutorialHint::Update restores it
 * and hides the hint. The pop-up checks its conditions in ShowIfDue and leaves the purchase itself
 * to the shop row's Buy.
 */
#include "game/ui/Tutorials.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/hud/InGameUI.h"
#include "game/ui/SkinList.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISkin.h"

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
    // Set when the hint opens, not when it ends, so UIManager::CheckTutorial will not open it
    // again.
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
    // The filled length minus the margin becomes the marker's local y, with x kept: half of a 200
    // wide bar with margin 20 gives 80.
    t.SetLocalPosition({t.localPosition().x, image->fillAmount() * rect->rect().width - EdgeMargin, 0});
}

// ---- the skin-tutorial pop-up ----

namespace {
SkinList* GiftRow() {
    UIManager* ui = UIManager::Instance();
    UISkin* shop = ui ? ui->skinScript.get() : nullptr;
    // A shop with fewer than two rows has no gift row yet, and ShowIfDue then declines.
    if (!shop || shop->skinList.size() <= static_cast<size_t>(UITutorialPopUp::GIFT_ROW)) return nullptr;
    return shop->skinList[static_cast<size_t>(UITutorialPopUp::GIFT_ROW)].get();
}
}  // namespace

void UITutorialPopUp::OnEnable() {
    if (bound_) return;
    bound_ = true;
    engine::Ref<UITutorialPopUp> self(this);
    links::OnClick(
        claim.get(),
        [self] {
            if (UITutorialPopUp* p = self.get()) p->Claim();
        },
        "skin gift claim button");
}

bool UITutorialPopUp::ShowIfDue() {
    GameManager* gm = GameManager::Instance();
    SkinList* row = GiftRow();
    UIManager* ui = UIManager::Instance();
    // Only when the claim can pay for the row: the claim is the popup's one way out.
    if (!gm || !row || !ui || gm->LevelPlayer() < 2 || gm->Gem() < row->price) return false;
    // GiftRow found a row, so skinScript is known to be set here.
    const auto& owned = ui->skinScript->skinUnlocked();
    // An id beyond the end of the list counts as not owned.
    if (static_cast<size_t>(row->id) < owned.size() && owned[static_cast<size_t>(row->id)] == 1) return false;
    gameObject().SetActive(true);
    // The last child is drawn in front and is also the first that UIManager::FrontPanel finds for
    // the back key.
    gameObject().transform().SetAsLastSibling();
    return true;
}

void UITutorialPopUp::Claim() {
    links::Negative();
    // A purchase like any other, paid with the player's gems; with the way out, one commit.
    engine::PlayerPrefs::Batch batch;
    // The row is looked up afresh; if it is gone, the pop-up still closes and the shop still
    // quits.
    if (SkinList* row = GiftRow()) row->Buy();
    gameObject().SetActive(false);
    if (InGameUI* hud = links::Hud()) hud->HideTutorial();
    UIManager* ui = UIManager::Instance();
    if (UISkin* shop = ui ? ui->skinScript.get() : nullptr) shop->Quit();
}

}  // namespace lt
