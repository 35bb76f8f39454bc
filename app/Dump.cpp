/*
 * Gathers the state of the running game into one JSON object without advancing a frame. Dump reads
 * the world's clock, then the managers, ball, HUD and camera through small helpers, then
 * preferences, analytics and the members built by the other dump functions, and last the paths the
 * caller asked for. State, profile, game, ball, HUD and camera are left out while their source is
 * missing. Members keep the order in which they are added, so moving a block changes the printed
 * line.
 */
#include "app/Dump.h"

#include "app/DriverAds.h"
#include "app/DriverReplay.h"
#include "app/DriverServices.h"
#include "app/DumpRewards.h"

#include <charconv>
#include <cstdlib>
#include <variant>

#include "engine/core/FloatText.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ball/Ball.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/hud/InGameUI.h"
#include "game/ui/UIManager.h"
#include "platform/AnalyticsLog.h"

namespace app {

using nlohmann::ordered_json;

namespace {

// A float printed as its shortest decimal form (1.1, not 1.100000023841858).
double Short(float f) {
    // The detour through text is needed because a plain cast keeps the float's error. 1.1f gives
    // the text "1.1", which reads back as the double nearest to 1.1, and the JSON writer prints
    // that as 1.1.
    return std::strtod(engine::ShortestFloatText(f).c_str(), nullptr);
}

ordered_json GameJson(lt::GameManager& gm) {
    ordered_json g;
    g["isGameStarted"] = gm.isGameStarted();
    g["isBouncing"] = gm.isBouncing();
    g["isPerfect"] = gm.isPerfect();
    g["powerprice"] = gm.powerprice();
    g["moneyprice"] = gm.moneyprice();
    g["bounceprice"] = gm.bounceprice();
    g["power"] = gm.power();
    g["multMoney"] = Short(gm.multMoney());
    g["bounce"] = Short(gm.bounce());
    g["maxdistance"] = gm.maxdistance();
    g["distance"] = gm.distance();
    g["moneyGain"] = gm.moneyGain();
    g["lastMoney"] = gm.lastMoney();
    g["moneyHit"] = gm.moneyHit();
    g["totalPower"] = Short(gm.totalPower());
    return g;
}

// Always three numbers in the order x, y, z, each shortened on its own.
ordered_json Vec(const engine::Vector3& v) {
    return ordered_json::array({Short(v.x), Short(v.y), Short(v.z)});
}

ordered_json BallJson(lt::Ball& b) {
    ordered_json o;
    o["position"] = Vec(b.transform().position());
    // A ball without a body reports a zero velocity, so the member keeps its shape.
    o["velocity"] = Vec(b.rb ? b.rb->velocity() : engine::Vector3(0));
    o["distanceTravelled"] = Short(b.distanceTravelled);
    o["ballHeight"] = Short(b.ballHeight);
    return o;
}

ordered_json HudJson(lt::InGameUI& hud) {
    ordered_json o;
    // An unassigned label gives null and an empty one gives "", so the two can be told apart.
    auto label = [](const engine::Ref<engine::Text>& t) -> ordered_json {
        if (!t) return nullptr;
        return t->text;
    };
    o["coinText"] = label(hud.coinText);
    o["gemText"] = label(hud.gemText);
    o["levelText"] = label(hud.levelText);
    o["curDist"] = label(hud.curDist);
    o["heightDist"] = label(hud.heightDist);
    o["bestText"] = label(hud.bestText);
    o["maxDist"] = label(hud.maxDist);
    o["motivationalText"] = label(hud.motivationalText);
    return o;
}

// Which members appear depends on the components found, so a reader must expect each of them
// except active to be absent. A missing object gives null, not an empty object.
ordered_json ObjectJson(engine::GameObject* go) {
    ordered_json o;
    if (!go) return nullptr;
    o["active"] = go->activeInHierarchy();
    if (auto* t = go->GetComponent<engine::Text>()) o["text"] = t->text;
    if (auto* s = go->GetComponent<engine::Selectable>()) o["interactable"] = s->IsInteractable();
    if (auto* sl = go->GetComponent<engine::Slider>()) o["value"] = sl->value();
    if (auto* tg = go->GetComponent<engine::Toggle>()) o["isOn"] = tg->isOn();
    // A filled image shares the "value" key with the slider. It is handled later, so on an object
    // with both, the fill amount replaces the slider's value. Other image types add nothing.
    if (auto* img = go->GetComponent<engine::Image>(); img && img->type == engine::Image::Type::Filled)
        o["value"] = img->fillAmount();
    return o;
}

}  // namespace

ordered_json DumpObject(engine::World& world, const std::string& path) {
    return ObjectJson(world.Find(path));
}

// Each path becomes a member under its own text, null when nothing is found there. A path given
// twice is looked up once, because the first lookup has already added the member. The services are
// costed in only on request: they appear when a path reads "services".
ordered_json Dump(engine::World& world, const std::vector<std::string>& paths) {
    ordered_json d;
    d["frame"] = world.time.frameCount;
    d["time"] = world.time.time;
    d["unscaledTime"] = world.time.unscaledTime;
    d["timeScale"] = Short(world.time.timeScale);
    lt::UIManager* ui = lt::UIManager::Instance();
    if (ui) d["state"] = lt::UIManager::StateName(ui->curState);
    if (auto* gm = lt::GameManager::Instance()) {
        // The profile arrives as JSON text and is parsed so that it nests as an object instead of
        // a quoted string. Text that is not valid JSON would make parse throw.
        d["profile"] = ordered_json::parse(gm->profile().ToJson());
        d["game"] = GameJson(*gm);
        // The ball is looked up only under the game manager, so without a manager there is no ball
        // member either.
        if (lt::Ball* b = lt::links::TheBall()) d["ball"] = BallJson(*b);
    }
    if (lt::InGameUI* hud = lt::links::Hud()) d["hud"] = HudJson(*hud);
    // The camera is reached through the game manager, so both must exist for this member.
    if (auto* gm = lt::GameManager::Instance())
        if (engine::Camera* cam = gm->camC.get()) {
            ordered_json c;
            c["position"] = Vec(cam->transform().position());
            c["eulerAngles"] = Vec(cam->transform().eulerAngles());
            d["camera"] = c;
        }
    // Made an object from the start, so an empty store prints {} and not null.
    ordered_json prefs = ordered_json::object();
    // The visitor assigns whichever type the preference holds, so a number stays a number and a
    // string a string. The key is captured under a new name because a structured binding cannot be
    // captured directly before C++20.
    for (const auto& [key, value] : world.prefs().Snapshot())
        std::visit([&prefs, &name = key](const auto& v) { prefs[name] = v; }, value);
    d["prefs"] = prefs;
    ordered_json events = ordered_json::array();
    for (const auto& e : platform::AnalyticsLog::Recent())
        events.push_back(e.ToJson());
    d["analytics"] = events;
    d["ads"] = app::AdsDump();
    d["rewards"] = RewardsDump();
    d["notifications"] = NotificationsDump();
    d["replay"] = app::ReplayDump();
    // A PATH that names one of the members above asks for that member, which is already there.
    for (const auto& p : paths)
        if (!d.contains(p)) d[p] = p == "services" ? ServicesDump() : DumpObject(world, p);
    // Preferences and labels may hold bytes that are not UTF-8: show them with replacement
    // characters so that printing never throws (the stored values stay as they are).
    return ordered_json::parse(d.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

}  // namespace app
