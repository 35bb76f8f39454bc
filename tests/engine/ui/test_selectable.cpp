// Toggle, ToggleGroup and Slider values and their notifications.
#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// Builds toggles, toggle groups and sliders on the fixture's canvas, drives them through setters
// and simulated pointer input, and compares their state with logs filled by listeners. A log keeps
// the notifications in order, so a log that has not grown shows that a step was quiet. At the
// default screen size {540, 960} is the canvas centre, where UI::Centered puts a widget with
// offset {0, 0}. The slider tests step the world after pointer input and only then read the
// outcome.
class ToggleTest : public UiFixture {
  protected:
    // The listener holds log by reference, so the vector must outlive any notification of the
    // toggle. y is an offset from the canvas centre. Rects are 100 high, so toggles at 300, 0 and
    // -300 do not overlap and a tap at {540, 960} lands on the one at 0.
    Toggle* MakeToggle(const char* name, float y, std::vector<bool>& log, ToggleGroup* group = nullptr) {
        GameObject* go = UI::CreateToggle(canvas, name, name, UI::Centered({0, y}, {500, 100}), false, group);
        auto* t = go->GetComponent<Toggle>();
        t->onValueChanged.AddListener([&log](bool v) { log.push_back(v); });
        return t;
    }
};

TEST_F(ToggleTest, ChangesNotifyOnceAndWithoutNotifyStaysQuiet) {
    std::vector<bool> log;
    Toggle* t = MakeToggle("Sound", 0, log);
    Graphic* check = t->graphic.get();
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->enabled());

    t->SetIsOn(true);
    t->SetIsOn(true);  // no change, no notification
    EXPECT_EQ(log, std::vector<bool>{true});
    EXPECT_TRUE(check->enabled());

    t->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(check->enabled());
    EXPECT_EQ(log, std::vector<bool>{true});

    // This notifies with true although true was also the last value logged: what counts is the
    // current state, which the quiet setter had made false.
    Tap({540, 960});
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(log, (std::vector<bool>{true, true}));

    // Both routes are refused, the tap and Click(), which reports it by returning false. The state
    // stays on and the log keeps its two entries.
    t->interactable = false;
    Tap({540, 960});
    EXPECT_FALSE(t->Click());
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ToggleTest, GroupKeepsOneOnAndNotifiesTheOneTurnedOff) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<bool> a, b, c;
    Toggle* ta = MakeToggle("A", 300, a, group);
    Toggle* tb = MakeToggle("B", 0, b, group);
    Toggle* tc = MakeToggle("C", -300, c, group);

    ta->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{ta});
    Tap({540, 960});  // B
    EXPECT_FALSE(ta->isOn());
    EXPECT_TRUE(tb->isOn());
    // The false comes through the group: B's tap switched A off without a call on ta itself.
    EXPECT_EQ(a, (std::vector<bool>{true, false}));
    EXPECT_EQ(b, std::vector<bool>{true});

    // The only one on cannot be switched off while the group must keep one.
    Tap({540, 960});
    EXPECT_TRUE(tb->isOn());
    EXPECT_EQ(b, std::vector<bool>{true});

    // Quietly switching another on turns the rest off quietly too.
    tc->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(tb->isOn());
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(b, std::vector<bool>{true});

    // With this set the last toggle may go off, and it notifies like an ordinary change, so the
    // group can end up with none on.
    group->allowSwitchOff = true;
    tc->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(c, std::vector<bool>{false});
}

TEST_F(ToggleTest, JoiningAGroupThatHasOneOnTurnsTheNewcomerOff) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<bool> a, b;
    Toggle* ta = MakeToggle("A", 300, a, group);
    Toggle* tb = MakeToggle("B", 0, b);
    ta->SetIsOn(true);
    // tb has no group yet, so both can be on. On joining, the member already on wins and the
    // newcomer yields.
    tb->SetIsOn(true);
    tb->SetGroup(group);
    EXPECT_TRUE(ta->isOn());
    EXPECT_FALSE(tb->isOn());
    // This empties the group even though allowSwitchOff was not set here, unlike a tap on the only
    // toggle that is on.
    group->SetAllTogglesOff(false);
    EXPECT_FALSE(group->AnyTogglesOn());

    // A destroyed member leaves the group.
    world.Destroy(&ta->gameObject());
    world.Step(kFrame);
    EXPECT_EQ(group->toggles(), std::vector<Toggle*>{tb});
}

struct ClampCase {
    float min, max;
    bool whole;
    float input, expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ClampCase. It makes a failing case print as its range and input.
void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << "[" << c.min << "," << c.max << "]" << (c.whole ? " whole " : " ") << c.input;
}

class SliderClamp : public UiFixture, public ::testing::WithParamInterface<ClampCase> {};

// The slider starts at 0. In the NaN case 0 lies inside -5..5, so the expected -5 shows that NaN
// is turned into the minimum and does not merely leave the old value.
TEST_P(SliderClamp, ValueStaysInRangeAndRoundsForWholeNumbers) {
    const ClampCase& c = GetParam();
    auto* s = UI::CreateSlider(canvas, "S", UI::Centered({0, 0}, {800, 100}), c.min, c.max, 0, c.whole)
                  ->GetComponent<Slider>();
    s->SetValue(c.input);
    EXPECT_FLOAT_EQ(s->value(), c.expected);
}

// Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. With a maximum of 2.7, rounding
// 2.7 to 3 would leave the range, so the largest whole number inside it, 2, is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderClamp,
    ::testing::Values(ClampCase{0, 1, false, 1.5f, 1}, ClampCase{0, 1, false, -2, 0},
                      ClampCase{0, 1, false, 0.3f, 0.3f}, ClampCase{0, 10, true, 3.4f, 3},
                      ClampCase{0, 10, true, 3.6f, 4}, ClampCase{0, 10, true, 2.5f, 2},
                      ClampCase{0, 10, true, 3.5f, 4}, ClampCase{0, 10, true, 12, 10},
                      ClampCase{-5, 5, false, std::numeric_limits<float>::quiet_NaN(), -5},
                      ClampCase{0, 2.7f, true, 2.7f, 2}));

class SliderTest : public UiFixture {
  protected:
    Slider* MakeSlider(float min, float max, bool whole) {
        // Canvas x 140..940, y 910..1010.
        slider = UI::CreateSlider(canvas, "Volume", UI::Centered({0, 0}, {800, 100}), min, max, min, whole)
                     ->GetComponent<Slider>();
        // Listeners are added after creation, so values holds only what the test itself causes.
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
        slider->onPointerUp.AddListener([this] { ++releases; });
        return slider;
    }
    Slider* slider = nullptr;
    std::vector<float> values;
    int releases = 0;
};

TEST_F(SliderTest, NotifiesOnlyRealChanges) {
    MakeSlider(0, 1, false);
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValueWithoutNotify(0.7f);
    // Clamped to 1, which differs from the quietly set 0.7 and is logged. The 0.7 never appears in
    // the log.
    slider->SetValue(3);
    slider->SetValue(2);  // clamps to the value it already has
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1}));

    // Narrowing the range pulls the value in and says so.
    slider->SetMaxValue(0.25f);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(values.back(), 0.25f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
}

TEST_F(SliderTest, DragSetsValueAlongTheRectAndReleaseIsReported) {
    // Half-size screen: a canvas unit is half a pixel, the slider spans x 70..470 px.
    Resize(540, 960);
    MakeSlider(0, 1, false);
    Down({170, 480});  // a quarter along
    world.Step(kFrame);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
    EXPECT_TRUE(slider->isPressed());
    Move({370, 700});  // three quarters; leaving the rect vertically does not matter
    Move({600, 480});  // past the end
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_EQ(releases, 0);
    Up({600, 480});
    world.Step(kFrame);
    EXPECT_EQ(releases, 1);
    // The three values are 0.25, 0.75 and 1: both moves count although they share one step, and
    // the release at the same point adds none. The assertion also guards the index below.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[1], 0.75f, 1e-4);

    // Moves after the release change nothing.
    Move({170, 480});
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(SliderTest, DragHonoursDirectionAndWholeNumbers) {
    MakeSlider(0, 10, true);
    // The direction is set after creation and must still govern how the next press maps to a
    // value.
    slider->direction = Slider::Direction::RightToLeft;
    Down({340, 960});  // a quarter from the left = three quarters from the right: 7.5 → 8
    Up({340, 960});
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(slider->value(), 8);
    EXPECT_EQ(releases, 1);
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer) {
    MakeSlider(0, 1, false);
    slider->interactable = false;
    Down({540, 960});
    Move({900, 960});
    Up({900, 960});
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_EQ(releases, 0);
    EXPECT_TRUE(values.empty());
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    MakeSlider(0, 4, false);
    slider->SetValue(1);
    auto& fill = *slider->fillRect;
    auto& handle = *slider->handleRect;
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(handle.anchorMin.x, 0.25f);
    // The track is 800 wide from x 140, so a quarter ends at 340, where the handle is centred too.
    EXPECT_NEAR(fill.canvasRect().xMax(), 140 + 200, 1e-3);
    EXPECT_NEAR(handle.canvasRect().center().x, 340, 1e-3);

    // A Filled image shows the value by its fill amount and keeps its full rect.
    auto* img = fill.gameObject().GetComponent<Image>();
    img->type = Image::Type::Filled;
    // The new image type is applied with this value change: 3 of 4 becomes the fill amount, and
    // the anchor that stood at 0.25 returns to 1.
    slider->SetValue(3);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 1);
}

}  // namespace
}  // namespace engine::test
