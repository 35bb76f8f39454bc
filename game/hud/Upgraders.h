#pragma once
// The upgrade panel of the main screen: three purchase buttons (0 Power, 1 Bounce, 2 Money), the
// one-upgrade-for-an-ad offer after a throw, and the free first power upgrade of the tutorial.
// The purchases themselves live in GameManager.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lt {

class GameManager;

class Upgraders : public engine::Behaviour {
  public:
    std::array<engine::Ref<engine::Text>, 3> cash;
    std::array<engine::Ref<engine::Text>, 3> level;
    std::array<engine::Ref<engine::Image>, 3> buttonSprite;
    // [1] affordable Power and Bounce, [2] affordable Money, [3] unaffordable; [0] unused.
    std::array<std::string, 4> buttonSpriteCollector{"", "UI/Upgrade/ButtonBlue", "UI/Upgrade/ButtonGreen",
                                                     "UI/Upgrade/ButtonGrey"};
    std::array<std::string, 3> disableButtonIcon{"UI/Upgrade/PowerOff", "UI/Upgrade/BounceOff",
                                                 "UI/Upgrade/MoneyOff"};
    std::array<engine::Ref<engine::Image>, 3> disableIcon;
    std::array<std::string, 3> activeButtonIcon{"UI/Upgrade/PowerOn", "UI/Upgrade/BounceOn",
                                                "UI/Upgrade/MoneyOn"};
    engine::Ref<engine::Image> dimmer;
    engine::Ref<engine::GameObject> parent;
    engine::Ref<engine::GameObject> textTutor;
    engine::Ref<GameManager> GM;
    engine::Ref<engine::Button> power, bounce, money;
    std::array<engine::Ref<engine::GameObject>, 3> pointer;
    std::vector<int> tempIndex;
    engine::Ref<engine::Button> adPower, adBounce, adMoney;
    std::array<engine::Ref<engine::Text>, 3> adLevel;

    // The panel of the scene: the screen manager's "Upgrade" panel, else any one in the world.
    static Upgraders* Find();

    void Awake() override;  // GM and the button bindings

    void SetActive(bool isActive);
    void SetAll();
    void SetUpgrades(int index);
    void SetCash(int index, int amount);
    void SetLevel(int index, int amount);
    void CheckAvailable();
    void SetFalseTutorialUpgrade();

    void Power();
    void Bounce();
    void Money();

    void AdCheck();
    void SetPickedAd(int index);
    void AdPower();
    void AdBounce();
    void AdMoney();
    void RewardsPower();
    void RewardsBounce();
    void RewardsMoney();
    void NullVoid();

    // The upgrade whose ad button is showing, or -1.
    int pickedAd() const;

  private:
    GameManager* Game();
    engine::Button* PurchaseButton(int index) const;
    engine::Button* AdButton(int index) const;
    void ShowPurchases();
    void AdFor(int index);
    void RewardFor(int index);
};

}  // namespace lt
