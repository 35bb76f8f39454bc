/*
 * Drives the game's day and evening colour sets through GameManager and checks what the fog,
 * camera and light end up showing. The fixture paints recognisable colours into the manager's
 * tables, plays a ball's flight frame by frame, and reads the visible set back as one number.
 * Resets and SetWeather switch sets at once, while TweeningColor blends over game time, so those
 * tests must run frames before they look. The last tests cover the settings data: parsing, refusal
 * with a reason, the shipped values, and a load that fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/resources/ResourceCatalogue.h"
#include "game/ball/Ball.h"
#include "game/core/DayNight.h"
#include "tests/game/ball/CameraFixture.h"

using engine::Color;
using lt::Color32;

namespace {

// Colours are built from bytes because the tests compare them as bytes; a value made here survives
// the trip through Color and ToColor32. Arguments must lie in 0 to 255, since the cast to uint8_t
// wraps larger ones.
Color Byte(int r, int g, int b) {
    return lt::FromColor32({uint8_t(r), uint8_t(g), uint8_t(b), 255});
}

class DayNightTest : public cameratest::CameraFixture {
  protected:
    // The base SetUp has to run first, as the manager and the camera rig used here are inherited
    // from it. Entries 2 and 3 of each table are fillers that differ from 0 and 1, so a wrong
    // index shows up as a mismatch. A failed assertion here keeps the test body from running on a
    // null pointer.
    void SetUp() override {
        CameraFixture::SetUp();
        auto* go = Object("Ball");
        ball = go->AddComponent<lt::Ball>();
        gm->ball = ball;
        gm->fogColor = {Byte(0, 100, 40), Byte(255, 93, 40), Byte(1, 1, 1), Byte(2, 2, 2)};
        gm->camColor = {Byte(120, 190, 240), Byte(236, 132, 96), Byte(3, 3, 3), Byte(4, 4, 4)};
        gm->lightColor = {Byte(255, 250, 235), Byte(255, 190, 140), Byte(5, 5, 5), Byte(6, 6, 6)};
        cam = rig->cam.get();
        light = world.FindObjectOfType<engine::Light>(true);
        ASSERT_NE(cam, nullptr);
        ASSERT_NE(light, nullptr);
    }

    // The set in force, read back from the fog, camera and light together; -1 when they disagree.
    int SetInForce() const {
        // Just the two sets used in play are tried. Halfway through a blend the colours match
        // neither, so a result of 0 or 1 also proves that all three parts have finished.
        for (int s = 0; s < 2; ++s) {
            const auto i = static_cast<size_t>(s);
            if (lt::ToColor32(engine::RenderSettings::fogColor()) == lt::ToColor32(gm->fogColor[i]) &&
                lt::ToColor32(cam->backgroundColor) == lt::ToColor32(gm->camColor[i]) &&
                lt::ToColor32(light->color) == lt::ToColor32(gm->lightColor[i]))
                return s;
        }
        return -1;
    }

    // What the ball does each frame of a flight at distance d (its own latches, the game
    // state's blend); counts the blends it starts.
    void FlightFrame(float d) {
        // Without this early return the first frame would already count: at d = 0 with cW = 0, s
        // is 0 and morning is not yet latched, so a needless blend to set 0 would start.
        if (d < 1000.0f) return;
        const int k = static_cast<int>(std::floor(d / 1000.0f));
        // Every full thousand metres swaps the set, counted from the one the throw began in. With
        // cW = 0, 1500 m gives k = 1 and set 1, and 2000 m gives k = 2 and set 0; with cW = 1 the
        // order is reversed.
        const int s = (k + ball->cW) % 2;
        // Each latch clears the other, so a blend starts on the first frame in a new thousand and
        // not again on the frames that follow.
        if (s == 1 && !ball->afternoon) {
            ball->afternoon = true;
            ball->morning = false;
            gm->TweeningColor(0, 1);
            blends.push_back(1);
        }
        if (s == 0 && !ball->morning) {
            ball->morning = true;
            ball->afternoon = false;
            gm->TweeningColor(1, 0);
            blends.push_back(0);
        }
    }
    // A flight from 0 to `metres` at 300 m per second of game time.
    void Fly(float metres) {
        // Each call flies again from 0 but keeps the ball's latches, so a second call passes
        // thousands that were already latched without starting a blend.
        for (float d = 0; d <= metres; d += 10.0f) {
            FlightFrame(d);
            Frames(1);
        }
        Seconds(2.0);  // the last blend ends
    }

    lt::Ball* ball = nullptr;
    engine::Camera* cam = nullptr;
    engine::Light* light = nullptr;
    // Target sets of the blends begun by FlightFrame, in order. Direct calls to TweeningColor in a
    // test are not recorded.
    std::vector<int> blends;
};

TEST_F(DayNightTest, ResetsFlipTheSetAtEveryEvenReset) {
    // The first reset leaves set 0; resets 2, 4 and 6 flip it and the odd ones keep it, so after
    // the start each set lasts for two throws.
    const int expected[] = {0, 1, 1, 0, 0, 1, 1};
    for (int reset = 0; reset < 7; ++reset) {
        gm->WeatherCounter();
        EXPECT_EQ(gm->weatherCounter(), reset + 1);
        EXPECT_EQ(ball->cW, expected[reset]) << "after reset " << reset + 1;
        EXPECT_EQ(SetInForce(), expected[reset]) << "after reset " << reset + 1;
    }
}

TEST_F(DayNightTest, SetWeatherAppliesAllThreeColoursAtOnceAndIgnoresUnknownSets) {
    gm->SetWeather(1);
    EXPECT_EQ(SetInForce(), 1);
    // The tables hold four entries, so 4 and -1 lie just outside both ends; the colours of set 1
    // must stay.
    gm->SetWeather(4);
    gm->SetWeather(-1);
    EXPECT_EQ(SetInForce(), 1);
}

TEST_F(DayNightTest, AThrowOf2999MetresFromSetZeroBlendsTwice) {
    gm->SetWeather(0);
    Fly(1500);
    EXPECT_EQ(blends, (std::vector<int>{1}));
    EXPECT_EQ(SetInForce(), 1);
    // The second flight finds afternoon latched at 1000 m and adds nothing there; at 2000 m it
    // starts the blend back to 0.
    Fly(2999);
    EXPECT_EQ(blends, (std::vector<int>{1, 0}));
    EXPECT_EQ(SetInForce(), 0);
}

TEST_F(DayNightTest, CameraAndLightBlendInOneSecondTheFogTakesLonger) {
    gm->SetWeather(0);
    gm->TweeningColor(0, 1);
    // The checks fall at 0.5, 1.1 and 2.0 seconds after the start: camera and light are between
    // colours at the first and done at the second, where the fog is still on its way, and by the
    // third everything agrees.
    Seconds(0.5);
    const Color32 halfCam = lt::ToColor32(cam->backgroundColor);
    EXPECT_NE(halfCam, lt::ToColor32(gm->camColor[0]));
    EXPECT_NE(halfCam, lt::ToColor32(gm->camColor[1]));
    Seconds(0.6);
    EXPECT_EQ(lt::ToColor32(cam->backgroundColor), lt::ToColor32(gm->camColor[1]));
    EXPECT_EQ(lt::ToColor32(light->color), lt::ToColor32(gm->lightColor[1]));
    EXPECT_NE(lt::ToColor32(engine::RenderSettings::fogColor()), lt::ToColor32(gm->fogColor[1]));
    Seconds(0.9);
    EXPECT_EQ(SetInForce(), 1);
}

TEST_F(DayNightTest, LatchesSurviveResetsSoASecondCrossingStartsNoBlend) {
    gm->WeatherCounter();  // reset 1: set 0
    Fly(1200);
    ASSERT_EQ(blends, (std::vector<int>{1}));
    gm->WeatherCounter();  // reset 2: cW flips to 1
    gm->WeatherCounter();  // reset 3: odd, set 1 stays
    // cW is set by hand because reset 3 leaves it at 1. The flight then wants set 1 at 1000 m, as
    // the first one did, and just the old latch holds the blend back.
    ball->cW = 0;          // a throw that again starts in set 0
    gm->SetWeather(0);
    EXPECT_TRUE(ball->afternoon);
    Fly(1200);
    EXPECT_EQ(blends, (std::vector<int>{1})) << "afternoon still latched from the earlier throw";
    EXPECT_EQ(SetInForce(), 0);
}

TEST_F(DayNightTest, AThrowStartingInSetOneBlendsToZeroAtTheFirstThousand) {
    // At 1000 m k is 1, so (1 + 1) % 2 selects set 0. The blend can start because a new ball has
    // morning unlatched.
    ball->cW = 1;
    gm->SetWeather(1);
    Fly(1100);
    EXPECT_EQ(blends, (std::vector<int>{0}));
    EXPECT_EQ(SetInForce(), 0);
}

TEST_F(DayNightTest, FogTakesNineTruncatedStepsThenTheExactColour) {
    // Red rises 0 -> 255 (steps of 25.5 show the dropped fraction); green falls by 7.
    gm->SetWeather(0);
    gm->TweeningColor(0, 1);
    // The colour is read before any frame runs, which shows that TweeningColor applies its first
    // step during the call itself.
    std::vector<Color32> seen{lt::ToColor32(engine::RenderSettings::fogColor())};
    std::vector<double> at{0};
    double t = 0;
    for (int f = 0; f < 90; ++f) {
        Frames(1);
        t += testsupport::kFrame;
        const Color32 c = lt::ToColor32(engine::RenderSettings::fogColor());
        // Only changes are stored. Red differs at each step, so two steps cannot merge into one
        // entry.
        if (!(c == seen.back())) {
            seen.push_back(c);
            at.push_back(t);
        }
    }
    // Step n is the start plus n tenths of the way, cut down to whole bytes: red 25.5 becomes 25
    // and 76.5 becomes 76, green 99.3 becomes 99 and 97.9 becomes 97. The tenth entry is the
    // target itself.
    const std::vector<Color32> expected = {
        {25, 99, 40, 255},  {51, 98, 40, 255},  {76, 97, 40, 255},  {102, 97, 40, 255}, {127, 96, 40, 255},
        {153, 95, 40, 255}, {178, 95, 40, 255}, {204, 94, 40, 255}, {229, 93, 40, 255}, {255, 93, 40, 255},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].r, expected[i].r);
        EXPECT_EQ(seen[i].g, expected[i].g);
        EXPECT_EQ(seen[i].b, expected[i].b);
    }
    // One step every 0.2 s of game time; the exact colour a physics step after the ninth wait.
    for (size_t i = 1; i < 9; ++i)
        EXPECT_NEAR(at[i], 0.2 * static_cast<double>(i), 0.05);
    EXPECT_NEAR(at[9], 1.8, 0.06);
}

TEST_F(DayNightTest, TwoOverlappingBlendsEndOnTheLaterOnesColour) {
    gm->SetWeather(0);
    gm->TweeningColor(0, 1);
    Seconds(0.5);
    gm->TweeningColor(1, 0);
    // The first blend would end at 1.8 seconds and the second at 0.5 + 1.8 = 2.3, so at 3.0 both
    // are over and the last write is the second one's.
    Seconds(2.5);
    EXPECT_EQ(lt::ToColor32(engine::RenderSettings::fogColor()), lt::ToColor32(gm->fogColor[0]));
}

TEST_F(DayNightTest, TheCameraReturnDoesNotCutABlendShort) {
    gm->SetWeather(0);
    gm->TweeningColor(0, 1);
    Seconds(0.3);
    rig->ResetPos();  // stops the rig's own moves
    Seconds(2.0);
    EXPECT_EQ(SetInForce(), 1);
}

TEST_F(DayNightTest, SlowMotionStretchesTheFogBlend) {
    gm->SetWeather(0);
    engine::Time::SetTimeScale(0.25f);
    gm->TweeningColor(0, 1);
    Seconds(2.0);  // half a second of game time
    EXPECT_NE(lt::ToColor32(engine::RenderSettings::fogColor()), lt::ToColor32(gm->fogColor[1]));
    // Back at normal speed the total reaches 0.5 + 2.0 seconds of game time, more than the 1.8 the
    // fog needs.
    engine::Time::SetTimeScale(1.0f);
    Seconds(2.0);
    EXPECT_EQ(lt::ToColor32(engine::RenderSettings::fogColor()), lt::ToColor32(gm->fogColor[1]));
}

TEST_F(DayNightTest, LightRigStatesPlayByName) {
    auto* a = world.Find("animatorLight")->GetComponent<engine::Animator>();
    auto* d = world.Find("animatorDLight")->GetComponent<engine::Animator>();
    gm->PlayMorning();
    EXPECT_EQ(a->GetCurrentStateName(), "Night_to_Morning");
    gm->PlayAfternoon();
    EXPECT_EQ(a->GetCurrentStateName(), "Morning_to_Evening");
    gm->PlayNoon();
    EXPECT_EQ(a->GetCurrentStateName(), "Evening_to_Night");
    // The second animator is moved off its state first, so finding Nothing on it afterwards must
    // be the work of PlayNothing.
    d->Play("Evening_to_Night");
    gm->PlayNothing();
    EXPECT_EQ(a->GetCurrentStateName(), "Nothing");
    EXPECT_EQ(d->GetCurrentStateName(), "Nothing");
}

// ---- the colour tables of the settings file ----

TEST(DayNightSettings, ParsesHexAndByteListsAndLeavesMissingEntriesWhite) {
    // Covers hex with six and eight digits and lists of three and four bytes. The fourth value is
    // alpha, which becomes 255 when left out; lists shorter than four entries are accepted.
    const auto j = nlohmann::json::parse(R"({"dayNight": {
        "fogColor": ["#AABBCC", [1, 2, 3]],
        "camColor": ["#01020380"],
        "lightColor": [[255, 0, 0, 128], "#000000", "#ffffff", "#123456"]}})");
    auto t = lt::ParseDayNight(j);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(lt::ToColor32(t->fogColor[0]), (Color32{0xAA, 0xBB, 0xCC, 255}));
    EXPECT_EQ(lt::ToColor32(t->fogColor[1]), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(t->fogColor[2], Color::White());
    EXPECT_EQ(lt::ToColor32(t->camColor[0]), (Color32{1, 2, 3, 0x80}));
    EXPECT_EQ(lt::ToColor32(t->lightColor[0]), (Color32{255, 0, 0, 128}));
    EXPECT_EQ(lt::ToColor32(t->lightColor[3]), (Color32{0x12, 0x34, 0x56, 255}));
}

TEST(DayNightSettings, RefusesBadDataWithAReason) {
    // Each text is valid JSON, so the refusal comes from ParseDayNight and not from the parser.
    // Among them are a missing table, an empty one, a byte of 256, a fraction and a colour without
    // its hash sign.
    const char* bad[] = {
        R"({})",
        R"({"dayNight": []})",
        R"({"dayNight": {"fogColor": ["#000000"], "camColor": ["#000000"]}})",
        R"({"dayNight": {"fogColor": [], "camColor": ["#000000"], "lightColor": ["#000000"]}})",
        R"({"dayNight": {"fogColor": ["#0","#0","#0","#0","#0"], "camColor": ["#000000"], "lightColor": ["#000000"]}})",
        R"({"dayNight": {"fogColor": ["#GG0000"], "camColor": ["#000000"], "lightColor": ["#000000"]}})",
        R"({"dayNight": {"fogColor": [[256, 0, 0]], "camColor": ["#000000"], "lightColor": ["#000000"]}})",
        R"({"dayNight": {"fogColor": [[1.5, 0, 0]], "camColor": ["#000000"], "lightColor": ["#000000"]}})",
        R"({"dayNight": {"fogColor": ["000000"], "camColor": ["#000000"], "lightColor": ["#000000"]}})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string why;
        EXPECT_FALSE(lt::ParseDayNight(nlohmann::json::parse(text), &why).has_value());
        EXPECT_FALSE(why.empty());
    }
}

TEST_F(DayNightTest, ShippedSettingsGiveABrightDayAndAWarmEvening) {
    world.resources().SetAssetsRoot(LT_SOURCE_DIR "/assets");
    // Wiping the fog table makes its entries equal, so the strict comparisons below would fail if
    // the load left it untouched.
    gm->fogColor = {};
    ASSERT_TRUE(lt::LoadDayNightSettings(*gm, world.resources()));
    // Brightness is weighted by how strongly the eye responds to each channel; warmth is measured
    // further down as red minus blue.
    auto luma = [](const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    for (const auto* table : {&gm->fogColor, &gm->camColor, &gm->lightColor}) {
        const Color day = (*table)[0], evening = (*table)[1];
        EXPECT_GT(luma(day), luma(evening)) << "day brighter";
        EXPECT_GT(evening.r - evening.b, day.r - day.b) << "evening warmer";
    }
}

TEST_F(DayNightTest, MissingOrBrokenSettingsKeepTheSceneColours) {
    // The process id keeps test processes running side by side out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("lt-daynight-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto before = gm->fogColor;
    world.resources().SetAssetsRoot(dir);
    EXPECT_FALSE(lt::LoadDayNightSettings(*gm, world.resources()));
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Refresh. The first load failed on a missing file; this one fails on unreadable content.
    std::ofstream(dir / "settings.json") << "{ not json";
    world.resources().Refresh();
    EXPECT_FALSE(lt::LoadDayNightSettings(*gm, world.resources()));
    EXPECT_EQ(gm->fogColor, before);
    std::filesystem::remove_all(dir);
}

}  // namespace
