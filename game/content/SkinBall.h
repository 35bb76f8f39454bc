#pragma once
// The skin catalogue: one SkinProperty per skin (name, gem price, level lock, icons, the flying
// and held models, the bounce effect, whether it is seasonal), held by SkinBall components on
// the scene's "SkinCatalogue" object. A skin's id is its place in the catalogue; skin 0 is
// always owned. The entries are settings of the build, read from the "skins" text asset.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class World;
}

namespace lt {

class SkinProperty {
  public:
    const std::string& Name() const { return name; }
    void SetName(std::string v) { name = std::move(v); }
    // Resource paths of the flying ball's model and of the one in the thrower's hand.
    const std::string& Ball() const { return ball; }
    void SetBall(std::string v) { ball = std::move(v); }
    const std::string& PlayerBall() const { return playerBall; }
    void SetPlayerBall(std::string v) { playerBall = std::move(v); }
    int Price() const { return price; }
    void SetPrice(int v) { price = v; }
    // Sprite names: the colour icon and the grey one shown while the skin is level-locked.
    const std::string& Icon() const { return icon; }
    void SetIcon(std::string v) { icon = std::move(v); }
    const std::string& GrayscaleIcon() const { return grayscaleIcon; }
    void SetGrayscaleIcon(std::string v) { grayscaleIcon = std::move(v); }
    const std::string& BounceParticleName() const { return bounceParticleName; }
    void SetBounceParticleName(std::string v) { bounceParticleName = std::move(v); }
    int UnlockAt() const { return unlockAt; }
    void SetUnlockAt(int v) { unlockAt = v; }
    bool IsChristmas() const { return isChristmas; }
    void SetIsChristmas(bool v) { isChristmas = v; }

  private:
    std::string name;
    std::string ball;
    std::string playerBall;
    int price = 0;
    std::string icon;
    std::string grayscaleIcon;
    std::string bounceParticleName = "bounce";
    int unlockAt = 1;
    bool isChristmas = false;
};

class SkinBall : public engine::Component {
  public:
    SkinProperty skinProperty;
};

// Reads the catalogue text: {"skins": [{"name", "ball", "playerBall", "price", "icon",
// "grayscaleIcon", "bounceParticleName", "unlockAt", "isChristmas"}, ...]}. A member missing or
// of the wrong type keeps its default, a negative price counts as 0 and a lock below level 1 as
// 1; an entry that is not an object is left out. Empty (with the reason in *error) when the text
// is not such an object or lists no skin.
std::vector<SkinProperty> ParseSkinCatalogue(const std::string& text, std::string* error = nullptr);

// The one skin the game has when its catalogue cannot be read: the classic ball.
SkinProperty FallbackSkin();

// Creates "SkinCatalogue" with one "Skin<k>" child carrying a SkinBall per entry, from the
// "skins" text asset (the fallback skin alone, with an error in the log, when it is unreadable).
std::vector<engine::Ref<SkinBall>> BuildSkinCatalogue(engine::World& world);
std::vector<engine::Ref<SkinBall>> BuildSkinCatalogue(engine::World& world,
                                                      const std::vector<SkinProperty>& entries);

}  // namespace lt
