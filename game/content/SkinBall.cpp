/*
 * Reads the skin list from JSON into plain property records, then gives each record a scene object
 * whose position in the result is the skin's id. Reading is lenient about single members and
 * entries, but a catalogue that yields no skin is an error. In that case the world overload
 * substitutes one built-in skin, so it never hands an empty list to the overload that creates the
 * objects.
 */
#include "game/content/SkinBall.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/content/prefabs/BallLooks.h"
#include "game/core/Vessa.h"

namespace lt {

namespace {

// The setter comes in as a member pointer, so one function serves all text members. It is not
// called for a missing or non-string value, which is how defaults survive.
void ReadString(const nlohmann::json& e, const char* key, void (SkinProperty::*set)(std::string),
                SkinProperty& out) {
    if (auto it = e.find(key); it != e.end() && it->is_string()) (out.*set)(it->get<std::string>());
}

// Whole numbers only, brought into [min, int max].
void ReadInt(const nlohmann::json& e, const char* key, int min, void (SkinProperty::*set)(int),
             SkinProperty& out) {
    auto it = e.find(key);
    if (it == e.end() || !it->is_number_integer()) return;
    // Very large unsigned values are capped before the signed cast. Otherwise 18446744073709551615
    // would turn into -1 and be clamped up to min; this way it ends as the largest int.
    int64_t v = it->is_number_unsigned()
                    ? static_cast<int64_t>(std::min<uint64_t>(it->get<uint64_t>(), INT64_MAX))
                    : it->get<int64_t>();
    v = std::clamp<int64_t>(v, min, std::numeric_limits<int>::max());
    (out.*set)(static_cast<int>(v));
}

}  // namespace

// The error text is written only on failure, and a null pointer is accepted.
std::vector<SkinProperty> ParseSkinCatalogue(const std::string& text, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return std::vector<SkinProperty>{};
    };
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("the skin catalogue is not a JSON object");
    auto list = json.find("skins");
    if (list == json.end() || !list->is_array()) return fail("the skin catalogue has no \"skins\" list");
    std::vector<SkinProperty> out;
    for (const auto& e : *list) {
        // A skipped entry takes no id: in [{A}, null, {B}], B becomes skin 1.
        if (!e.is_object()) continue;
        SkinProperty p;
        ReadString(e, "name", &SkinProperty::SetName, p);
        ReadString(e, "ball", &SkinProperty::SetBall, p);
        ReadString(e, "playerBall", &SkinProperty::SetPlayerBall, p);
        ReadInt(e, "price", 0, &SkinProperty::SetPrice, p);
        ReadString(e, "icon", &SkinProperty::SetIcon, p);
        ReadString(e, "grayscaleIcon", &SkinProperty::SetGrayscaleIcon, p);
        ReadString(e, "bounceParticleName", &SkinProperty::SetBounceParticleName, p);
        ReadInt(e, "unlockAt", 1, &SkinProperty::SetUnlockAt, p);
        if (auto it = e.find("isChristmas"); it != e.end() && it->is_boolean())
            p.SetIsChristmas(it->get<bool>());
        out.push_back(std::move(p));
    }
    if (out.empty()) return fail("the skin catalogue lists no skin");
    return out;
}

// Price, unlock level and bounce effect keep the defaults of SkinProperty, so this skin costs 0
// and unlocks at level 1.
SkinProperty FallbackSkin() {
    SkinProperty p;
    p.SetName(BallSkin(0).name);
    p.SetBall(BallSkinPath(0));
    p.SetPlayerBall(HandBallSkinPath(0));
    p.SetIcon("UI/Skins/Ball0");
    p.SetGrayscaleIcon("UI/Skins/Ball0/Grey");
    return p;
}

std::vector<engine::Ref<SkinBall>> BuildSkinCatalogue(engine::World& world) {
    // Preset for the case where the asset is absent and the parser never runs; a failed parse
    // overwrites it with its own reason.
    std::string error = "the skin catalogue \"skins\" is missing";
    std::vector<SkinProperty> entries;
    if (auto text = world.resources().Load<engine::TextAsset>("skins"))
        entries = ParseSkinCatalogue(text->text(), &error);
    if (entries.empty()) {
        Vessa::LogError(error + "; only the classic ball is offered");
        entries.push_back(FallbackSkin());
    }
    return BuildSkinCatalogue(world, entries);
}

std::vector<engine::Ref<SkinBall>> BuildSkinCatalogue(engine::World& world,
                                                      const std::vector<SkinProperty>& entries) {
    engine::GameObject* root = world.CreateGameObject("SkinCatalogue");
    root->dontDestroyOnLoad = true;
    std::vector<engine::Ref<SkinBall>> out;
    // The number in the child's name, the entry index and the index in the result are the same k,
    // and that is the skin's id.
    for (size_t k = 0; k < entries.size(); ++k) {
        engine::GameObject* go = world.CreateGameObject("Skin" + std::to_string(k), &root->transform());
        auto* skin = go->AddComponent<SkinBall>();
        skin->skinProperty = entries[k];
        out.emplace_back(skin);
    }
    return out;
}

}  // namespace lt
