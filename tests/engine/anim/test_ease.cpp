/*
 * Samples the easing functions directly, with no world or tween involved. One test checks the
 * ends, out-of-range input and continuity of the listed curves, one compares single points with
 * hand-computed values, and one checks which curves may leave the range from 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Ease.h"

using engine::ApplyEase;
using engine::Ease;

namespace {

// Kept by hand: a curve missing from this list gets no check of its ends or its continuity.
constexpr Ease kAll[] = {
    Ease::Linear,     Ease::InQuad,       Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
    Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,   Ease::OutQuart,  Ease::InOutQuart,
    Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack, Ease::InElastic,
    Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce, Ease::InOutBounce};

TEST(Ease, EveryCurveStartsAndEndsExactlyAndIsContinuous) {
    for (Ease e : kAll) {
        SCOPED_TRACE(std::string(engine::EaseName(e)));
        EXPECT_EQ(ApplyEase(e, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(e, 1.0f), 1.0f);
        // Outside the range and NaN clamp to the ends.
        EXPECT_EQ(ApplyEase(e, -0.5f), 0.0f);
        EXPECT_EQ(ApplyEase(e, 1.5f), 1.0f);
        EXPECT_EQ(ApplyEase(e, std::nanf("")), 0.0f);
        // No jump anywhere, in particular where in/out halves meet and next to the ends.
        float prev = ApplyEase(e, 0.0f);
        for (int i = 1; i <= 1000; ++i) {
            const float v = ApplyEase(e, static_cast<float>(i) / 1000.0f);
            // Samples are 0.001 apart, so the limit tolerates a slope of up to 50. Steep elastic
            // and bounce stretches pass, while a real gap between two pieces does not.
            ASSERT_LT(std::abs(v - prev), 0.05f) << "at t=" << i / 1000.0f;
            prev = v;
        }
    }
}

TEST(Ease, KnownValuesOfTheStandardCurves) {
    struct Case {
        Ease e;
        float t, expected;
    };
    // InOutQuad at 0.25 is 2 x 0.0625 = 0.125, and InOutCubic at 0.75 is 1 - 4 x 0.25^3 = 0.9375.
    // The bounce pair mirrors itself: 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},     {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 0.29289322f}, {Ease::OutSine, 0.5f, 0.70710677f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::EaseName(c.e)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(ApplyEase(c.e, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, BackAndElasticLeaveTheRangeOnTheirSide) {
    auto minMax = [](Ease e) {
        // Starting from 0 and 1 means only excursions outside that range change the result, so a
        // curve that stays inside gives exactly {0, 1}.
        float lo = 0, hi = 1;
        for (int i = 0; i <= 1000; ++i) {
            const float v = ApplyEase(e, static_cast<float>(i) / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    EXPECT_LT(minMax(Ease::InBack).first, -0.05f);
    EXPECT_GT(minMax(Ease::OutBack).second, 1.05f);
    // OutBack overshoots past 1 only, so its minimum has to remain exactly at the starting 0.
    EXPECT_EQ(minMax(Ease::OutBack).first, 0.0f);
    EXPECT_GT(minMax(Ease::OutElastic).second, 1.05f);
    EXPECT_LT(minMax(Ease::InElastic).first, -0.01f);
    // Bounce stays inside.
    EXPECT_EQ(minMax(Ease::OutBounce).first, 0.0f);
    EXPECT_LE(minMax(Ease::OutBounce).second, 1.0f);
}

}  // namespace
