#pragma once
// What the ball looks like: a white ball with three crossing coloured bands, in a dozen skin
// colourings, a few of them dressed for Christmas (a snowball, a bauble, a pudding). The skin
// object's own sphere is the ball; the bands and trimmings are its children, so the spin the
// flight gives the skin turns them along. Also the skins' bounce effects.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceCatalogue.h"

namespace lt {

// The ball in the thrower's hand is drawn smaller than the flying one, to suit the hand.
constexpr float kHandBallDiameter = 0.6f;

struct BallSkinColours {
    // What is added to the plain ball: the three bands, or a seasonal trimming instead.
    enum class Trim { BANDS, SNOWBALL, BAUBLE, PUDDING };
    const char* name;
    engine::Color base, bandA, bandB, bandC;
    Trim trim = Trim::BANDS;
};

int BallSkinCount();
// The colouring of skin `index`; an index out of range gets the first (classic) skin.
const BallSkinColours& BallSkin(int index);

// Gives `skin` the look: a sphere of `diameter` and its bands or trimmings.
void DressBall(engine::World& w, engine::GameObject* skin, float diameter, const BallSkinColours& colours);

// Registers each look as "Prefabs/Skins/Ball<k>" (the flying ball, diameter 1) and
// "Prefabs/Skins/HandBall<k>" (the one in the thrower's hand), for ResourceManager::SetSkin,
// and the bounce effects the skins name ("Prefabs/VFX/bounceSnow", ...; "bounce" is the world's).
void RegisterBallSkins(engine::ResourceCatalogue& catalogue);
std::string BallSkinPath(int index);
std::string HandBallSkinPath(int index);

// The bounce effects besides the plain dust, by name.
struct BounceEffect {
    const char* name;
    engine::Color start, end;
};
int BounceEffectCount();
const BounceEffect& BounceEffectAt(int index);

}  // namespace lt
