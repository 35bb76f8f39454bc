#pragma once
// The skin shop ("SkinMenu"): one row per catalogue skin, preview on the thrower, purchase with
// gems, equip, the way back, the shop badge on the HUD, and the small rate panel it carries.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lt {

class GameManager;
class SkinBall;
class SkinList;
class SkinProperty;

class UISkin : public engine::Behaviour {
  public:
    // Where a row is built from, and the grid it is laid out in.
    static constexpr const char* ROW_PREFAB = "Prefabs/UI/SkinRow";
    static constexpr int COLUMNS = 4;
    static constexpr float ROW_WIDTH = 228, ROW_HEIGHT = 330, ROW_GAP = 14;

    engine::Ref<engine::Button> back;
    std::vector<engine::Ref<SkinBall>> skins;
    int skinUsed = 0;
    std::vector<engine::Ref<SkinList>> skinList;
    engine::Ref<engine::Text> labelCoinHolder;
    // The shop's gem counter shows the balance: it follows the game state's announcement from
    // the first Init on (ListenTo, once per shop).
    void GemText(int gems);
    void ListenTo(GameManager& gm);
    void OnDestroy() override;
    engine::Ref<engine::Image> dimmerForTutorial;
    engine::Ref<engine::GameObject> rateUsPanel;
    engine::Ref<engine::GameObject> dimmerRate;
    engine::Ref<engine::Animator> animRateUsPanel;
    engine::Ref<engine::Button> rate;
    engine::Ref<engine::Button> quit;
    // The row template and the list container (authored with the panel).
    std::string skinListPrefab = ROW_PREFAB;
    engine::Ref<engine::GameObject> parentList;
    // The previewed skin, large, above the list (the thrower holds it too, out of the shop
    // camera's frame).
    engine::Ref<engine::Image> showcase;
    engine::Ref<engine::Text> showcaseName;
    // The store page Rate opens; "storeUrl" in the settings fills it when empty.
    std::string storeUrl;

    void OnEnable() override;  // binds the back button and the rate panel once
    // Builds the rows and restores ownership and the equipped skin. A stored equipped skin that
    // is not in the catalogue (or not owned) equips skin 0.
    void Init();
    bool initialised() const { return initialised_; }
    void RefreshCanBuy();
    void ShowSkin(int skin);
    void BuySkin(int skin);
    void EquipSkin(int skin);
    // Puts the equipped skin's models back on the thrower and the ball.
    void SetSkinUsed();
    // Leaves the shop: the camera returns to its main-menu pose, then the main screen.
    void Back();
    // Leaves the shop without moving the camera.
    void Quit();
    void ShowTutorial();
    void HideTutorial();
    void InitRate();
    void SpawnRate();
    void Rate();

    int skinShowed() const { return skinShowed_; }
    int maxSkin() const { return maxSkin_; }
    const std::vector<int>& skinUnlocked() const { return skinUnlocked_; }
    bool boolShopNotif() const { return boolShopNotif_; }

  private:
    void BindOnce();
    const SkinProperty* Property(int skin) const;
    bool InCatalogue(int skin) const { return skin >= 0 && skin < maxSkin_; }
    void PutOn(int skin);
    // Places the rows in a grid in their drawing order, shrunk to fit the list when needed.
    void LayoutRows();

    std::vector<int> skinUnlocked_;
    int skinShowed_ = 0;
    int maxSkin_ = 0;
    bool boolShopNotif_ = false;
    bool bound_ = false;
    bool initialised_ = false;
    engine::Ref<GameManager> listenedTo_;
    uint64_t gemListener_ = 0;
};

}  // namespace lt
