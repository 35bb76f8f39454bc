/*
 * Builds the stage on which upgrade tests run, on top of the UI fixture's screen and world. SetUp
 * adds a coin label and a resource manager that holds the hidden crowd, then refreshes the upgrade
 * panel once all of it exists. Tests act through the panel and read the outcome from the shown
 * supporters, the saved profile, the recorded vibrations and the analytics log.
 */
#pragma once
// The screen fixture plus what the upgrades touch: the HUD coin label, a crowd of 90 hidden
// supporters behind a resource manager, recorded vibrations and analytics.
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/content/ResourceManager.h"
#include "game/hud/Upgraders.h"
#include "game/world/Player.h"
#include "platform/AnalyticsLog.h"
#include "platform/Vibration.h"
#include "tests/game/ui/UiFixture.h"

namespace economytest {

class EconomyTest : public uitest::UiTest {
  protected:
    void SetUp() override {
        // Installed before the base set-up so that vibrations from there are caught too. The
        // recorder is a member of the fixture, so TearDown has to unhook it before it is
        // destroyed.
        platform::SetVibration(&vibration);
        UiTest::SetUp();
        ui->igui->coinText =
            engine::UI::CreateText(hud, "coinText", "", engine::UI::Centered({0, 800}, {300, 80}))
                ->GetComponent<engine::Text>();
        engine::GameObject* rmGo = world.CreateGameObject("ResourceManager");
        rm = rmGo->AddComponent<lt::ResourceManager>();
        // Keeps the manager from building the real world in the first frame, which leaves the
        // crowd made here in place.
        rm->bootOnStart = false;
        engine::GameObject* crowd = world.CreateGameObject("Supporters");
        auto* sup = crowd->AddComponent<lt::Supporter>();
        for (int i = 0; i < 90; ++i) {
            engine::GameObject* s =
                world.CreateGameObject("supporter_" + std::to_string(i), &crowd->transform());
            s->SetActive(false);
            sup->supporter.push_back(s);
        }
        rm->supporter = sup;
        up = ui->upgradeUI->GetComponent<lt::Upgraders>();
        ASSERT_NE(up, nullptr);
        up->SetAll();
        Frames(1);
        // Comes last, so that events from the set-up don't count in a test.
        platform::AnalyticsLog::ClearRecent();
    }
    void TearDown() override { platform::SetVibration(nullptr); }

    std::vector<int> ShownSupporters() const {
        std::vector<int> out;
        for (size_t i = 0; i < rm->supporter->supporter.size(); ++i)
            if (rm->supporter->supporter[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    static std::string Profile() { return engine::PlayerPrefs::GetString("_data"); }
    static std::vector<platform::AnalyticsEvent> Events(const std::string& service, const std::string& kind,
                                                        const std::string& name) {
        std::vector<platform::AnalyticsEvent> out;
        for (auto& e : platform::AnalyticsLog::Recent())
            if (e.service == service && e.kind == kind && e.name == name) out.push_back(e);
        return out;
    }

    platform::RecordingVibration vibration;
    lt::ResourceManager* rm = nullptr;
    lt::Upgraders* up = nullptr;
};

}  // namespace economytest
