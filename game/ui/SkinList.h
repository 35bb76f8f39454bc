#pragma once
// One row of the skin shop: the skin's icon, name and price, its buy, equip and equipped
// controls, the not-enough-gems look, the preview mark and the level lock.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lt {

class UISkin;

class SkinList : public engine::Behaviour {
  public:
    enum class STATEBUTTON : int32_t { EQUIPPED = 0, CANBUY, NOTEQUIPPED, CANNOTBUY };

    int id = 0;
    int unlockAt = 1;
    engine::Ref<engine::Text> labelName;
    engine::Ref<engine::Text> labelPrice;
    engine::Ref<engine::Text> labelPriceLocked;
    int price = 0;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> equipButton;
    engine::Ref<engine::GameObject> equippedButton;
    engine::Ref<engine::GameObject> notEnoughMoney;
    engine::Ref<engine::GameObject> currentShowed;
    engine::Ref<engine::GameObject> lockedButton;
    engine::Ref<engine::Text> lockedText;
    engine::Ref<engine::Image> preview;
    bool isChristmas = false;
    std::array<std::string, 2> previewHolder;  // [0] colour icon, [1] grey icon (sprite names)
    engine::Ref<engine::Image> imageNotSelected;
    engine::Ref<engine::Image> imageSelected;
    engine::Ref<engine::Image> imageLocked;
    engine::Ref<engine::Image> imageEquipped;
    std::vector<engine::Ref<engine::Button>> allButton;
    std::vector<engine::Ref<engine::Image>> allImage;
    std::vector<engine::Ref<engine::Text>> allText;
    STATEBUTTON currentState = STATEBUTTON::CANNOTBUY;
    // The shop the row's controls talk to (set when the shop builds its rows).
    engine::Ref<UISkin> shop;

    void SetState(STATEBUTTON state);
    // Previews the row's skin unless the row is level-locked.
    void ShowSkin();
    void Buy();
    void Equip();
    // In the Christmas dress a Christmas row moves to the front with the seasonal artwork.
    void CheckEvent();
    // The level lock: grey icon and "Unlock at N" below the row's level, else the colour icon.
    void LockedButton();
    void DisableButton();
    void EnableButton();
    bool locked() const { return locked_; }

  private:
    bool locked_ = false;
};

}  // namespace lt
