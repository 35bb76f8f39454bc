#pragma once
// What the ball looks like: a white ball with three crossing coloured bands, in a few skin
// colourings. The skin object's own sphere is the ball; the bands are its children, so the
// spin the flight gives the skin turns them along.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceCatalogue.h"

namespace lt {

// The ball in the thrower's hand is drawn smaller than the flying one, to suit the hand.
constexpr float kHandBallDiameter = 0.6f;

struct BallSkinColours {
    const char* name;
    engine::Color base, bandA, bandB, bandC;
};

int BallSkinCount();
// The colouring of skin `index`; an index out of range gets the first (classic) skin.
const BallSkinColours& BallSkin(int index);

// Gives `skin` the look: a sphere of `diameter` and its bands.
void DressBall(engine::World& w, engine::GameObject* skin, float diameter, const BallSkinColours& colours);

// Registers each skin as "Prefabs/Skins/Ball<k>" (the flying ball, diameter 1) and
// "Prefabs/Skins/HandBall<k>" (the one in the thrower's hand), for ResourceManager::SetSkin.
void RegisterBallSkins(engine::ResourceCatalogue& catalogue);
std::string BallSkinPath(int index);
std::string HandBallSkinPath(int index);

}  // namespace lt
