/*
 * Runs the skin shop: it builds a row for each catalogue skin, lets the player preview, buy and
 * equip, and keeps the rows and the HUD badge in step with gems and ownership. Init has to come
 * first, because it sets maxSkin_, the bound that InCatalogue checks indices against, and sizes
 * skinList and skinUnlocked_ to match. A purchase runs from BuySkin through ShowSkin and
 * EquipSkin, with RefreshCanBuy repainting the rows after each step. A preview changes the models
 * but not skinUsed, so both ways out, Back and Quit, finish with SetSkinUsed to restore the
 * equipped skin.
 */
#include "game/ui/UISkin.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/ResourceCatalogue.h"
#include "engine/ui/RectTransform.h"
#include "game/ball/CameraBullet.h"
#include "game/content/ResourceManager.h"
#include "game/content/SkinBall.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/hud/InGameUI.h"
#include "game/hud/Upgraders.h"
#include "game/ui/SkinList.h"
#include "game/ui/UIManager.h"
#include "game/world/ParticleManager.h"
#include "platform/UrlOpener.h"

namespace lt {

using STATEBUTTON = SkinList::STATEBUTTON;

namespace {

void PositiveSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPositiveSound();
}
void NegativeSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayNegativeSound();
}
void Vibrate() {
    if (GameManager* gm = GameManager::Instance()) gm->Vibrator(50);
}
void Show(const engine::Ref<engine::GameObject>& go, bool visible) {
    if (engine::GameObject* g = go.get()) g->SetActive(visible);
}

// An empty string covers each way the lookup can miss: no settings asset, malformed JSON, no
// "services" object, or a "storeUrl" that is not a string.
std::string StoreUrlFromSettings(engine::World& world) {
    auto text = world.resources().Load<engine::TextAsset>("settings");
    if (!text) return {};
    // With exceptions switched off, a parse error gives a discarded value, which is not an object
    // and so leaves at the next check.
    const auto json = nlohmann::json::parse(text->text(), nullptr, false);
    // The contains test has to precede the indexing: on a const json, operator[] with a missing
    // key is undefined behaviour, not an insertion.
    if (!json.is_object() || !json.contains("services") || !json["services"].is_object()) return {};
    const auto& services = json["services"];
    if (services.contains("storeUrl") && services["storeUrl"].is_string())
        return services["storeUrl"].get<std::string>();
    return {};
}

}  // namespace

void UISkin::OnEnable() {
    BindOnce();
}

void UISkin::BindOnce() {
    // Init and each OnEnable both come through here; without the flag the buttons would be given
    // their handlers again.
    if (bound_) return;
    bound_ = true;
    engine::Ref<UISkin> self(this);
    links::OnClick(
        back.get(),
        [self] {
            if (UISkin* s = self.get()) s->Back();
        },
        "skin shop's back button");
    InitRate();
}

// Null stands for an index outside the catalogue and for an entry that does not resolve, so
// callers test one pointer. The size check is separate from InCatalogue because skins is public
// and may have changed since Init counted it.
const SkinProperty* UISkin::Property(int skin) const {
    if (!InCatalogue(skin) || static_cast<size_t>(skin) >= skins.size()) return nullptr;
    const SkinBall* s = skins[static_cast<size_t>(skin)].get();
    return s ? &s->skinProperty : nullptr;
}

// ---- building ----

void UISkin::Init() {
    BindOnce();  // the panel is still hidden at boot
    if (GameManager* gm = GameManager::Instance()) ListenTo(*gm);
    skins.clear();
    if (ResourceManager* rm = ResourceManager::Instance) skins = rm->skinBall;
    maxSkin_ = static_cast<int>(skins.size());
    skinShowed_ = 0;
    skinUnlocked_.assign(static_cast<size_t>(maxSkin_), 0);
    // Rows of an earlier build go first (a second Init must not stack rows).
    for (auto& row : skinList)
        if (SkinList* r = row.get()) {
            // Out of the list at once: the destruction itself waits for the end of the frame.
            r->gameObject().SetActive(false);
            // LayoutRows counts the list's children, so a row still attached while it waits for
            // destruction would take up a grid cell.
            r->transform().SetParent(nullptr, false);
            gameObject().world().Destroy(&r->gameObject());
        }
    // Indexed by skin, not packed: a row that cannot be built below leaves an empty Ref in its
    // place, which is why the loops over skinList test each entry.
    skinList.assign(static_cast<size_t>(maxSkin_), {});

    GameManager* gm = GameManager::Instance();
    if (gm) gm->KnowSkins(static_cast<size_t>(maxSkin_));
    const UserData* profile = gm ? &gm->profile() : nullptr;
    // Any nonzero stored value becomes 1, the value the other methods compare with.
    for (int i = 0; i < maxSkin_ && profile; ++i)
        skinUnlocked_[static_cast<size_t>(i)] = profile->savedSkin[static_cast<size_t>(i)] != 0 ? 1 : 0;
    // Skin 0 is owned whatever the profile says, so the fallback below lands on a skin that may be
    // worn.
    if (maxSkin_ > 0) skinUnlocked_[0] = 1;
    skinUsed = profile ? profile->savedSkinUsed : 0;
    // A stored skin the catalogue no longer has (or that was never bought) is not worn.
    if (!InCatalogue(skinUsed) || skinUnlocked_[static_cast<size_t>(skinUsed)] == 0) skinUsed = 0;

    auto& res = gameObject().world().resources();
    auto rowAsset = res.Load(skinListPrefab);
    engine::GameObject* list = parentList.get();
    engine::Ref<UISkin> self(this);
    for (int i = 0; i < maxSkin_; ++i) {
        const SkinProperty* p = Property(i);
        engine::GameObject* go = rowAsset && list ? res.Instantiate(rowAsset, &list->transform()) : nullptr;
        SkinList* row = go ? go->GetComponent<SkinList>() : nullptr;
        if (!row || !p) continue;
        go->SetName("Skin" + std::to_string(i));
        row->shop = self;
        row->id = i;
        if (engine::Text* t = row->labelName.get()) t->text = p->Name();
        const std::string price = std::to_string(p->Price());
        if (engine::Text* t = row->labelPrice.get()) t->text = price;
        if (engine::Text* t = row->labelPriceLocked.get()) t->text = price;
        row->price = p->Price();
        row->unlockAt = p->UnlockAt();
        row->isChristmas = p->IsChristmas();
        if (engine::Image* img = row->preview.get()) img->sprite = p->Icon();
        row->previewHolder = {p->Icon(), p->GrayscaleIcon()};
        row->CheckEvent();
        skinList[static_cast<size_t>(i)] = row;
    }
    LayoutRows();
    initialised_ = maxSkin_ > 0;
    if (!initialised_) return;
    RefreshCanBuy();
    // Equipping also writes the choice to GameManager, so a fallback to skin 0 replaces the stored
    // value too.
    EquipSkin(skinUsed);
}

void UISkin::LayoutRows() {
    engine::GameObject* list = parentList.get();
    if (!list) return;
    const int count = list->transform().childCount();
    if (count == 0) return;
    // Rounds up to whole lines: 9 rows in 4 columns give (9 + 3) / 4 = 3. The grid is then 4 * 228
    // + 3 * 14 = 954 wide and 3 * 330 + 2 * 14 = 1018 high.
    const int rows = (count + COLUMNS - 1) / COLUMNS;
    const float gridW = COLUMNS * ROW_WIDTH + (COLUMNS - 1) * ROW_GAP;
    const float gridH = static_cast<float>(rows) * ROW_HEIGHT + static_cast<float>(rows - 1) * ROW_GAP;
    float scale = 1;
    if (auto* rt = list->GetComponent<engine::RectTransform>()) {
        const engine::Rect r = rt->rect();
        // The cap of 1 means the grid shrinks but does not grow; a list 477 wide would halve it. A
        // list whose rect is still empty keeps the scale at 1, which also avoids a zero scale.
        if (r.width > 0 && r.height > 0) scale = std::min({1.0f, r.width / gridW, r.height / gridH});
    }
    for (int k = 0; k < count; ++k) {
        engine::GameObject& row = list->transform().GetChild(k)->gameObject();
        auto* rt = row.GetComponent<engine::RectTransform>();
        if (!rt) continue;
        const int col = k % COLUMNS, line = k / COLUMNS;
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {ROW_WIDTH, ROW_HEIGHT};
        // x runs to the middle of the cell from the list's centre line: at scale 1, column 0 is at
        // -477 + 114 = -363 and column 3 at 363. y steps down by 344 for each line.
        rt->anchoredPosition = {scale * (-0.5f * gridW + (static_cast<float>(col) + 0.5f) * ROW_WIDTH +
                                         static_cast<float>(col) * ROW_GAP),
                                -scale * static_cast<float>(line) * (ROW_HEIGHT + ROW_GAP)};
        // sizeDelta stays in unscaled units, so the row's contents shrink with it; the position
        // above has the scale multiplied in already.
        row.transform().SetLocalScale({scale, scale, 1});
    }
}

// ---- the rows' states and the badge ----

void UISkin::RefreshCanBuy() {
    boolShopNotif_ = false;
    GameManager* gm = GameManager::Instance();
    const int gems = gm ? gm->Gem() : 0;
    for (size_t i = 0; i < skinList.size(); ++i) {
        SkinList* row = skinList[i].get();
        if (!row) continue;
        // Tested before ownership, because the equipped skin is owned too and would otherwise show
        // as NOTEQUIPPED.
        if (row->id == skinUsed) {
            row->SetState(STATEBUTTON::EQUIPPED);
        } else if (i < skinUnlocked_.size() && skinUnlocked_[i] == 1) {
            row->SetState(STATEBUTTON::NOTEQUIPPED);
        } else {
            if (gems >= row->price) {
                row->SetState(STATEBUTTON::CANBUY);
                boolShopNotif_ = true;
            } else {
                row->SetState(STATEBUTTON::CANNOTBUY);
            }
            row->LockedButton();
        }
    }
    // New players are not sent shopping before their first level.
    const bool badge = gm && gm->LevelPlayer() != 1 && boolShopNotif_;
    if (InGameUI* hud = links::Hud()) hud->ShopNotif(badge);
}

// ---- preview, purchase, equip ----

void UISkin::PutOn(int skin) {
    // Changes the models only, leaving skinUsed and the stored choice alone, so ShowSkin can
    // preview a skin that is not owned.
    const SkinProperty* p = Property(skin);
    if (!p) return;
    if (ResourceManager* rm = ResourceManager::Instance) rm->SetSkin(p->Ball(), p->PlayerBall());
}

void UISkin::ShowSkin(int skin) {
    PositiveSound();
    Vibrate();
    if (!InCatalogue(skin)) return;
    for (auto& r : skinList)
        if (SkinList* row = r.get()) Show(row->currentShowed, false);
    skinShowed_ = skin;
    if (SkinList* row = skinList[static_cast<size_t>(skin)].get()) Show(row->currentShowed, true);
    PutOn(skin);
    if (const SkinProperty* p = Property(skin)) {
        if (engine::Image* img = showcase.get()) img->sprite = p->Icon();
        if (engine::Text* t = showcaseName.get()) t->text = p->Name();
    }
    RefreshCanBuy();
}

void UISkin::BuySkin(int skin) {
    PositiveSound();
    Vibrate();
    GameManager* gm = GameManager::Instance();
    const SkinProperty* p = Property(skin);
    // An owned skin is never sold twice (the skin tutorial's claim asks for row 1 whatever it holds).
    const bool owned = p && skinUnlocked_[static_cast<size_t>(skin)] == 1;
    if (gm && p && !owned && gm->Gem() >= p->Price()) {
        engine::PlayerPrefs::Batch batch;  // the purchase is one commit
        if (CameraBullet* cam = links::FollowCamera()) cam->ConfettiShowUp();
        if (SkinList* row = skinList[static_cast<size_t>(skin)].get())
            row->SetState(STATEBUTTON::NOTEQUIPPED);
        // The price is taken before ShowSkin and EquipSkin, whose RefreshCanBuy judges the other
        // rows by what is left. With 500 gems and a price of 300, a skin at 250 turns to
        // CANNOTBUY.
        gm->SetGem(gm->Gem() - p->Price());
        // Has to be set before the calls below, or their refresh would paint the new skin as still
        // for sale.
        skinUnlocked_[static_cast<size_t>(skin)] = 1;
        ShowSkin(skin);
        EquipSkin(skin);
        gm->SetSkinUnlocked(gm->SkinUnlocked() + 1);
        gm->SetSavedSkins(skinUnlocked_);
        if (gm->isSkinTutorial()) {
            gm->SetSkinTutorial(false);
            Quit();
        }
    }
    RefreshCanBuy();
}

// Checks that the index is in the catalogue but not that the skin is owned; Init and BuySkin
// settle that before they call. skinUsed is assigned early because SetSkinUsed and RefreshCanBuy
// read it.
void UISkin::EquipSkin(int skin) {
    PositiveSound();
    Vibrate();
    if (!InCatalogue(skin)) return;
    skinUsed = skin;
    if (SkinList* row = skinList[static_cast<size_t>(skin)].get()) row->SetState(STATEBUTTON::EQUIPPED);
    SetSkinUsed();
    RefreshCanBuy();
    ShowSkin(skin);
    const SkinProperty* p = Property(skin);
    if (ParticleManager* fx = ParticleManager::Instance; fx && p)
        fx->particleBounceName = p->BounceParticleName();
    if (GameManager* gm = GameManager::Instance()) gm->SetSavedSkinUsed(skin);
}

void UISkin::SetSkinUsed() {
    PutOn(skinUsed);
}

// ---- leaving ----

void UISkin::GemText(int gems) {
    if (engine::Text* label = labelCoinHolder.get()) label->text = std::to_string(gems);
}

void UISkin::ListenTo(GameManager& gm) {
    if (listenedTo_) return;
    listenedTo_ = &gm;
    engine::Ref<UISkin> self(this);
    gemListener_ = gm.onGemChanged.AddListener([self](int gems) {
        if (UISkin* shop = self.get()) shop->GemText(gems);
    });
    // The listener hears later changes only, so the present balance is written once by hand.
    GemText(gm.Gem());
}

void UISkin::OnDestroy() {
    // Goes through the manager that was subscribed to, not Instance(), since the listener id
    // belongs to that object.
    if (GameManager* gm = listenedTo_.get()) gm->onGemChanged.RemoveListener(gemListener_);
}

void UISkin::Back() {
    NegativeSound();
    Vibrate();
    if (CameraBullet* cam = links::FollowCamera()) cam->BackToMainMenu();
    if (UIManager* ui = UIManager::Instance()) ui->StateUpdate(UIManager::STATES::MAIN);
    SetSkinUsed();
}

void UISkin::Quit() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->isFirstPlay()) {
        if (engine::PlayerPrefs::GetInt("FirstPlay", 1) != 0) {
            gm->SetUpgradeTutorial(false);
        } else {
            gm->SetUpgradeTutorial(true);
            if (UIManager* ui = UIManager::Instance())
                if (engine::GameObject* up = ui->upgradeUI.get()) up->transform().SetAsLastSibling();
        }
        engine::PlayerPrefs::SetInt("FirstPlay", 1);
        (void)engine::PlayerPrefs::Save();  // a failure waits in the store; SaveNotice tells the player
    }
    if (gm) gm->EndFirstPlay();
    // Quit is also what the rate panel's own buttons end in, so that panel and its dimmer are
    // hidden whether or not they were up.
    Show(rateUsPanel, false);
    Show(dimmerRate, false);
    if (engine::Image* d = dimmerForTutorial.get()) d->gameObject().SetActive(false);
    if (UIManager* ui = UIManager::Instance()) ui->StateUpdate(UIManager::STATES::MAIN);
    SetSkinUsed();
}

// ---- the skin tutorial's dimming ----

void UISkin::ShowTutorial() {
    if (engine::Image* d = dimmerForTutorial.get()) d->gameObject().SetActive(true);
    // Row 1 is the one the tutorial has the player claim, so it alone stays enabled; HideTutorial
    // enables the rows again.
    for (size_t i = 0; i < skinList.size(); ++i)
        if (SkinList* row = skinList[i].get(); row && i != 1) row->DisableButton();
}

void UISkin::HideTutorial() {
    if (engine::Image* d = dimmerForTutorial.get()) d->gameObject().SetActive(false);
    for (auto& r : skinList)
        if (SkinList* row = r.get()) row->EnableButton();
}

// ---- the rate panel ----

void UISkin::InitRate() {
    engine::Ref<UISkin> self(this);
    links::OnClick(
        rate.get(),
        [self] {
            if (UISkin* s = self.get()) s->Rate();
        },
        "skin shop's rate button");
    links::OnClick(
        quit.get(),
        [self] {
            if (UISkin* s = self.get()) s->Quit();
        },
        "skin shop's quit button");
}

void UISkin::SpawnRate() {
    Quit();
}

void UISkin::Rate() {
    // A found address is kept in storeUrl, so later presses do not parse the settings again. With
    // none found, the press still closes the panel through Quit.
    if (storeUrl.empty()) storeUrl = StoreUrlFromSettings(gameObject().world());
    if (!storeUrl.empty()) platform::OpenUrl(storeUrl);
    Quit();
}

}  // namespace lt
