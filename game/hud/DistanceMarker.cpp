#include "game/hud/DistanceMarker.h"

#include <string>

#include "game/content/prefabs/BlockText.h"
#include "game/content/prefabs/PrefabParts.h"
#include "game/hud/DistanceCall.h"

namespace lt {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using engine::World;
using prefab::Primitive;

// The marker is a flag on a pole standing on the stopped ball, the distance on the flag in
// block digits that follow the marker's label.
GameObject* BuildDistanceMarker(World& w) {
    const Color pole{0.95f, 0.95f, 0.95f}, flag{0.96f, 0.26f, 0.26f}, white{1, 1, 1};
    w.BeginBuild();
    GameObject* root = w.CreateGameObject("bestDistance");
    // Hidden before the component joins, so its drop runs only when the ball has stopped.
    root->SetActive(false);
    Transform* t = &root->transform();
    // Small and low, so the close camera of the stopped ball sees the whole flag.
    const float fw = kMarkerFlagWidth, fh = 0.55f;
    prefab::Part(w, "pole", t, Primitive::Cylinder, {0.06f, 1.3f, 0.06f}, {0, 0.65f, 0}, pole);
    prefab::Part(w, "knob", t, Primitive::Sphere, Vector3(0.13f), {0, 1.32f, 0}, {1.0f, 0.82f, 0.15f});
    const Vector3 flagAt{0.5f * fw + 0.03f, 1.3f - 0.5f * fh, 0};
    GameObject* cloth = prefab::Part(w, "flag", t, Primitive::Box, {fw, fh, 0.05f}, flagAt, flag);
    prefab::Part(w, "hem", &cloth->transform(), Primitive::Box, {fw + 0.05f, fh + 0.05f, 0.03f},
                 {0, 0, 0.03f}, white);
    GameObject* label = w.CreateGameObject("distanceText", t);
    label->transform().SetLocalPosition(flagAt + Vector3(0, 0, -0.04f));
    auto* call = root->AddComponent<DistanceCall>();
    call->distanceText = label;
    auto* digits = label->AddComponent<BlockText>();
    digits->cell = 0.055f;
    digits->depth = 0.03f;
    digits->maxWidth = kMarkerFlagWidth - 0.15f;
    digits->color = white;
    engine::Ref<DistanceCall> source = call;
    digits->follow = [source] {
        const DistanceCall* c = source.get();
        return c ? c->label : std::string();
    };
    w.EndBuild();
    return root;
}

}  // namespace lt
