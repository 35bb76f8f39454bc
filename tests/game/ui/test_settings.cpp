// The settings panel: the switches store and report the player's choice, the quality buttons step
// through the three profiles from a start of 0, the slider's release snaps to the nearest one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ball/CameraBullet.h"
#include "game/ball/CameraRig.h"
#include "game/ui/SettingsUI.h"
#include "platform/AnalyticsLog.h"
#include "platform/Vibration.h"
#include "tests/game/ui/UiFixture.h"

namespace {

using platform::AnalyticsLog;

class SettingsTest : public uitest::UiTest {
  protected:
    // The base SetUp() comes first, since ui, gm and world are used below. The recording vibration
    // goes in before the panel opens. The analytics log is cleared last, so a test sees just the
    // events of its own changes and not those of opening the panel.
    void SetUp() override {
        UiTest::SetUp();
        platform::SetVibration(&rumble);
        settings = ui->settingsUI->GetComponent<lt::SettingsUI>();
        ASSERT_NE(settings, nullptr);
        ui->settingsScript = settings;
        gm->cam = lt::BuildCameraRig(world)->GetComponent<lt::CameraBullet>();
        ui->StateUpdate(lt::UIManager::STATES::SETTINGS);
        Frames(1);
        AnalyticsLog::ClearRecent();
    }
    // rumble is a member of this fixture and its address was handed over, so the pointer is
    // withdrawn here, before the member is destroyed.
    void TearDown() override { platform::SetVibration(nullptr); }
    // Entry 0 is the vibration switch and entry 1 the sound switch.
    engine::Toggle* Switch(size_t entry) { return settings->toggleData[entry].toggle.get(); }
    // The design event's value and the social event's flag of the last change.
    struct Report {
        // Means that no design event was seen; the real values are 0 and 1, so -1 cannot be
        // mistaken for either.
        float design = -1;
        bool social = false;
        bool sawSocial = false;
    };
    // Walks the recent events and keeps the last match of each kind, so the log must be cleared
    // before the change under test. The social event carries its flag in a parameter named like
    // the event itself.
    static Report Reported(const std::string& name) {
        Report r;
        for (const auto& e : AnalyticsLog::Recent()) {
            if (e.name != name) continue;
            if (e.kind == "design") r.design = e.parameters.value("value", -1.0f);
            if (e.service == "social" && e.parameters.contains(name)) {
                r.social = e.parameters[name].get<bool>();
                r.sawSocial = true;
            }
        }
        return r;
    }
    platform::RecordingVibration rumble;
    lt::SettingsUI* settings = nullptr;
};

TEST_F(SettingsTest, TheSwitchesStoreTheChoiceAndReportItOneWayRound) {
    struct Row {
        size_t entry;
        const char* event;
        bool lt::UserData::*field;
    };
    for (const Row& row :
         {Row{1, "Sound", &lt::UserData::sound}, Row{0, "Vibrate", &lt::UserData::vibrate}}) {
        SCOPED_TRACE(row.event);
        for (bool on : {false, true}) {
            AnalyticsLog::ClearRecent();
            Switch(row.entry)->SetIsOn(on);
            EXPECT_EQ(gm->profile().*row.field, on);
            EXPECT_EQ(lt::UserData::Load().*row.field, on) << "saved";
            const Report r = Reported(row.event);
            // The two services get opposite senses: switching off sends 1 in the design event and
            // false in the social one.
            EXPECT_EQ(r.design, on ? 0.0f : 1.0f) << "0 for on, 1 for off";
            ASSERT_TRUE(r.sawSocial);
            EXPECT_EQ(r.social, on);
        }
    }
}

TEST_F(SettingsTest, SwitchingVibrationOffIsNotFeltAndOnIs) {
    rumble.requests.clear();
    Switch(0)->SetIsOn(false);
    EXPECT_TRUE(rumble.requests.empty());
    Switch(0)->SetIsOn(true);
    EXPECT_EQ(rumble.requests, std::vector<int64_t>{50});
}

TEST_F(SettingsTest, PlusStepsUpFromZeroWhateverIsInEffectAndStopsAtTheEnds) {
    // Puts profile 2 in effect and stores it, while the panel's own step is still 0. Minus
    // therefore leaves the stored 2 alone, and the first plus stores 1, which is lower than what
    // the camera had.
    gm->cam->ChangeQuality(2);
    settings->MinusQuality();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SetGraphics", -1), 2) << "minus at 0 changes nothing";
    const std::vector<int> expected = {1, 2, 2};
    for (int press = 0; press < 3; ++press) {
        settings->PlusQuality();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SetGraphics", -1), expected[static_cast<size_t>(press)])
            << "press " << press + 1;
    }
    EXPECT_FLOAT_EQ(settings->quality(), 1.0f);
    // quality() is already 1 right after the press; the label and the slider are given 0.4 s to
    // follow.
    Seconds(0.4);
    EXPECT_EQ(settings->qualityText->text, "HIGH");
    EXPECT_FLOAT_EQ(settings->graphicSlider->value(), 1.0f);
}

TEST_F(SettingsTest, TheSlidersReleasePicksTheNearestProfile) {
    struct Row {
        float value;
        int profile;
    };
    // The levels lie at 0, 0.5 and 1, and a value halfway between two goes to the middle one: 0.25
    // and 0.75 both give 1, while 0.2 is nearer to 0 and 0.8 nearer to 1.
    for (const Row& r :
         {Row{0.2f, 0}, Row{0.25f, 1}, Row{0.5f, 1}, Row{0.75f, 1}, Row{0.8f, 2}, Row{0.0f, 0}}) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(lt::GraphicSettings::ProfileFor(r.value), r.profile);
    }
    // Released on the slider itself: the camera applies and stores the profile.
    auto* slider = settings->graphicSlider.get();
    slider->SetValue(0.8f);
    // The event is empty, so the handler has to take the value from the slider, which is why it is
    // set first.
    slider->gameObject().GetComponent<lt::GraphicSettings>()->OnPointerUp({});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SetGraphics", -1), 2);
}

TEST_F(SettingsTest, OkAndTheBackKeyCloseWithoutTheMainScreensEntry) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "OK");
        ui->StateUpdate(lt::UIManager::STATES::SETTINGS);
        ASSERT_TRUE(Visible(ui->settingsUI));
        if (backKey)
            PressBack();
        else
            settings->confirm->Click();
        EXPECT_FALSE(Visible(ui->settingsUI));
        EXPECT_EQ(ui->curState, lt::UIManager::STATES::MAIN);
    }
}

TEST_F(SettingsTest, ThePauseSwitchHandsItsChangeToTheSettingsPanel) {
    auto* pause = ui->pauseUI->GetComponent<lt::PauseUI>();
    ui->pauseUI->SetActive(true);
    Frames(1);
    AnalyticsLog::ClearRecent();
    // Only the pause panel's switch is touched; the settings panel's switch, the saved profile and
    // the report must follow from it.
    pause->toggleData[1].toggle->SetIsOn(false);
    EXPECT_FALSE(Switch(1)->isOn());
    EXPECT_FALSE(lt::UserData::Load().sound);
    EXPECT_TRUE(Reported("Sound").sawSocial) << "reported once, by the settings panel";
}

}  // namespace

namespace {

// A panel built without its controls is a set-up fault: said once per control, nothing bound,
// nothing crashes.
TEST(PanelWiring, AMissingControlIsLoggedAndLeftUnbound) {
    testsupport::TestWorld tw;
    engine::Log::ClearRecent();
    // The component sits on a bare object, so it finds none of its controls. The log is cleared
    // before this, because the set-up messages are counted after the first frame.
    auto* settings = tw.world.CreateGameObject("Settings")->AddComponent<lt::SettingsUI>();
    tw.Frames(1);
    int said = 0;
    for (const auto& line : engine::Log::Recent())
        said += line.find("panel set-up: there is no") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 3) << "OK, plus and minus";
    settings->Confirm();  // still closes
    EXPECT_FALSE(settings->gameObject().activeSelf());
}

}  // namespace
