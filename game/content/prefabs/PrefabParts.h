#pragma once
// Small pieces the prefab builders share.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/Tint.h"

namespace lt::prefab {

// A named part at a local position, with a flat colour when one is given.
inline engine::GameObject* Make(engine::World& w, const std::string& name, engine::Transform* parent,
                                engine::Vector3 pos = {0, 0, 0}, const engine::Color* tint = nullptr) {
    engine::GameObject* g = w.CreateGameObject(name, parent);
    g->transform().SetLocalPosition(pos);
    if (tint) g->AddComponent<Tint>()->color = *tint;
    return g;
}

inline engine::BoxCollider* Box(engine::GameObject* g, engine::Vector3 size,
                                engine::Vector3 center = {0, 0, 0}, bool trigger = false) {
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    box->SetIsTrigger(trigger);
    return box;
}

// What the part looks like: a primitive of that size, in the part's flat colour.
using Primitive = engine::MeshRenderer::Primitive;
inline engine::MeshRenderer* Shape(engine::GameObject* g, Primitive primitive, engine::Vector3 size,
                                   engine::Vector3 center = {0, 0, 0}) {
    auto* m = g->AddComponent<engine::MeshRenderer>();
    m->primitive = primitive;
    m->size = size;
    m->center = center;
    if (auto* t = g->GetComponent<Tint>()) m->color = t->color;
    return m;
}

// A purely visual part: a named child showing one primitive in a colour, optionally turned
// (Euler degrees). Parts carry no collider, so they never change how the world plays.
inline engine::GameObject* Part(engine::World& w, const std::string& name, engine::Transform* parent,
                                Primitive primitive, engine::Vector3 size, engine::Vector3 pos,
                                const engine::Color& color, engine::Vector3 euler = {0, 0, 0}) {
    engine::GameObject* g = w.CreateGameObject(name, parent);
    g->transform().SetLocalPosition(pos);
    if (euler != engine::Vector3(0, 0, 0)) g->transform().SetLocalEulerAngles(euler);
    auto* m = g->AddComponent<engine::MeshRenderer>();
    m->primitive = primitive;
    m->size = size;
    m->color = color;
    return g;
}

// A colour scaled towards black (k < 1) or white (k > 1), for shading parts of one hue.
inline engine::Color Shade(const engine::Color& c, float k) {
    auto channel = [k](float v) { return k <= 1 ? v * k : v + (1 - v) * (k - 1); };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

}  // namespace lt::prefab
