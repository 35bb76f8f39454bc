// The edge marker rides on a bar's filled edge and hides on an empty bar unless told not to.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "game/ui/Tutorials.h"
#include "game/ui/panels/Panels.h"
#include "tests/support/TestWorld.h"

namespace {

// The edge is given no field of its own here, so the component must find it among the bar's
// children.
TEST(EdgeBar, RidesTheFilledEdgeAndHidesOnAnEmptyBar) {
    testsupport::TestWorld tw;
    engine::GameObject* canvas = lt::BuildCanvas(tw.world);
    engine::GameObject* bar = engine::UI::CreateImage(canvas, "bar", engine::UI::Centered({0, 0}, {300, 40}));
    engine::GameObject* edge = engine::UI::CreateImage(bar, "edge", engine::UI::Centered({0, 0}, {20, 20}));
    // An x of 7 is set beforehand so that an update writing more than y would show.
    edge->transform().SetLocalPosition({7, 0, 0});
    auto* image = bar->GetComponent<engine::Image>();
    image->type = engine::Image::Type::Filled;
    auto* marker = bar->AddComponent<lt::EdgeBar>();
    image->SetFillAmount(0.5f);
    tw.Frames(1);
    EXPECT_TRUE(edge->activeSelf());
    // The fill runs along the bar's 300 side: 0.5 x 300 is 150, and 20 less gives 130.
    EXPECT_FLOAT_EQ(edge->transform().localPosition().y, 130.0f) << "0.5 x 300 - 20";
    EXPECT_FLOAT_EQ(edge->transform().localPosition().x, 7.0f) << "x stays";
    image->SetFillAmount(0);
    tw.Frames(1);
    EXPECT_FALSE(edge->activeSelf());
    // The fill is still 0, so the flag alone must bring the edge back on the next frame.
    marker->HideWhenNotFilled = false;
    tw.Frames(1);
    EXPECT_TRUE(edge->activeSelf());
}

}  // namespace
