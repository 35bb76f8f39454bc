#include "app/Dump.h"

#include <charconv>
#include <cstdlib>
#include <variant>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"

namespace app {

using nlohmann::ordered_json;

namespace {

// A float printed as its shortest decimal form (1.1, not 1.100000023841858).
double Short(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
}

ordered_json GameJson(lt::GameManager& gm) {
    ordered_json g;
    g["isGameStarted"] = gm.isGameStarted();
    g["isBouncing"] = gm.isBouncing();
    g["isPerfect"] = gm.isPerfect();
    g["powerprice"] = gm.powerprice;
    g["moneyprice"] = gm.moneyprice;
    g["bounceprice"] = gm.bounceprice;
    g["power"] = gm.power;
    g["multMoney"] = Short(gm.multMoney);
    g["bounce"] = Short(gm.bounce);
    g["maxdistance"] = gm.maxdistance;
    g["distance"] = gm.distance;
    g["moneyGain"] = gm.moneyGain;
    g["lastMoney"] = gm.lastMoney;
    g["moneyHit"] = gm.moneyHit;
    g["totalPower"] = Short(gm.totalPower);
    return g;
}

ordered_json ObjectJson(engine::GameObject* go) {
    ordered_json o;
    if (!go) return nullptr;
    o["active"] = go->activeInHierarchy();
    if (auto* t = go->GetComponent<engine::Text>()) o["text"] = t->text;
    if (auto* s = go->GetComponent<engine::Selectable>()) o["interactable"] = s->IsInteractable();
    if (auto* sl = go->GetComponent<engine::Slider>()) o["value"] = sl->value();
    if (auto* tg = go->GetComponent<engine::Toggle>()) o["isOn"] = tg->isOn();
    if (auto* img = go->GetComponent<engine::Image>(); img && img->type == engine::Image::Type::Filled)
        o["value"] = img->fillAmount();
    return o;
}

}  // namespace

ordered_json Dump(engine::World& world, const std::vector<std::string>& paths) {
    ordered_json d;
    d["frame"] = world.time.frameCount;
    d["time"] = world.time.time;
    d["unscaledTime"] = world.time.unscaledTime;
    d["timeScale"] = Short(world.time.timeScale);
    if (auto* gm = lt::GameManager::Instance()) {
        d["profile"] = ordered_json::parse(gm->userData.ToJson());
        d["game"] = GameJson(*gm);
    }
    ordered_json prefs = ordered_json::object();
    for (const auto& [key, value] : world.prefs().Snapshot())
        std::visit([&](const auto& v) { prefs[key] = v; }, value);
    d["prefs"] = prefs;
    for (const auto& p : paths) d[p] = ObjectJson(world.Find(p));
    return d;
}

}  // namespace app
