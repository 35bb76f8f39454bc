// Layout of rects under the canvas at two screen sizes, offsets, scale and rotation.
#include <functional>

#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

::testing::AssertionResult RectNear(const Rect& actual, const Rect& expected) {
    // Layout runs through float arithmetic, so the four edges are compared within a thousandth of
    // a unit instead of exactly. A failure prints both rects as edge ranges, the form the expected
    // boxes are written in.
    constexpr float eps = 1e-3f;
    if (std::abs(actual.xMin() - expected.xMin()) < eps && std::abs(actual.xMax() - expected.xMax()) < eps &&
        std::abs(actual.yMin() - expected.yMin()) < eps && std::abs(actual.yMax() - expected.yMax()) < eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "x " << actual.xMin() << ".." << actual.xMax() << " y " << actual.yMin() << ".."
           << actual.yMax() << ", expected x " << expected.xMin() << ".." << expected.xMax() << " y "
           << expected.yMin() << ".." << expected.yMax();
}

// Takes the lower-left and upper-right corners, whereas Rect's own constructor takes a corner and
// a size.
Rect Box(float x0, float y0, float x1, float y1) {
    return Rect::MinMax({x0, y0}, {x1, y1});
}

// Builds a hierarchy under the canvas and returns the widget to measure.
struct LayoutCase {
    const char* name;
    std::function<GameObject*(GameObject* canvas)> build;
    Rect tall;    // 1080 x 1920 screen: the canvas is 1080 x 1920 units
    Rect taller;  // 540 x 1200 screen: width matched, the canvas is 1080 x 2400 units
};

const LayoutCase kLayoutCases[] = {
    {"StretchWithMargins",
     [](GameObject* c) { return UI::CreateObject(c, "W", UI::Stretch(10, 20, 30, 40)); },
     Box(10, 20, 1050, 1880), Box(10, 20, 1050, 2360)},
    {"TopRightCornerPivot",
     [](GameObject* c) {
         // The pivot is the upper-right corner, so that corner lands on (1080 - 50, 1920 - 60) =
         // (1030, 1860) and the 200 x 100 box extends left and down from it. On the taller canvas
         // y becomes 2400 - 60 = 2340.
         return UI::CreateObject(c, "W", UI::At({1, 1}, {-50, -60}, {200, 100}, {1, 1}));
     },
     Box(830, 1760, 1030, 1860), Box(830, 2240, 1030, 2340)},
    {"CentreAnchorLowerLeftPivot",
     [](GameObject* c) {
         // The anchor is the centre (540, 960) and the pivot the lower-left corner, so the box
         // starts at (550, 980).
         return UI::CreateObject(c, "W", UI::At({0.5f, 0.5f}, {10, 20}, {100, 50}, {0, 0}));
     },
     Box(550, 980, 650, 1030), Box(550, 1220, 650, 1270)},
    {"BottomBarStretchedAcross",
     [](GameObject* c) {
         GameObject* w = UI::CreateObject(c, "W");
         auto& rt = *w->GetComponent<RectTransform>();
         rt.SetAnchors({0, 0}, {1, 0});
         rt.pivot = {0.5f, 0};
         rt.anchoredPosition = {0, 100};
         // sizeDelta is added to the span of the anchors. Across, that is 1080 - 100 = 980,
         // centred by the pivot into 50..1030. The anchors have no vertical span, so 200 is the
         // height itself, and the bar stays the same on both screens.
         rt.sizeDelta = {-100, 200};
         return w;
     },
     Box(50, 100, 1030, 300), Box(50, 100, 1030, 300)},
    {"StretchInsideFixedParent",
     [](GameObject* c) {
         GameObject* p = UI::CreateObject(c, "Parent", UI::Centered({0, 0}, {600, 400}));
         // The parent covers x 240..840 and y 760..1160. The anchors select its right half, from x
         // 540, and the 10 unit offsets shrink that to 550..830 and 770..1150.
         return UI::CreateObject(p, "W", UI::Span({0.5f, 0}, {1, 1}, {10, 10}, {-10, -10}));
     },
     Box(550, 770, 830, 1150), Box(550, 1010, 830, 1390)},
    {"PointInsideStretchedParent",
     [](GameObject* c) {
         // The last margin is the top one, so the parent ends 960 units below the canvas top: at
         // 960 on the first screen and 1440 on the second. The widget hangs 10 units under that
         // edge.
         GameObject* p = UI::CreateObject(c, "Parent", UI::Stretch(0, 0, 0, 960));
         return UI::CreateObject(p, "W", UI::At({0.5f, 1}, {0, -10}, {100, 100}, {0.5f, 1}));
     },
     Box(490, 850, 590, 950), Box(490, 1330, 590, 1430)},
    {"ThroughAnObjectWithoutRect",
     [](GameObject* c) {
         GameObject* p = UI::CreateObject(c, "Parent", UI::At({0, 0}, {100, 100}, {400, 400}, {0, 0}));
         // Plain has no RectTransform, so the widget measures itself against the next rect above.
         // That is 100..500 on both axes, and margins of 200 at the right and top leave 100..300.
         GameObject* plain = c->world().CreateGameObject("Plain", &p->transform());
         return UI::CreateObject(plain, "W", UI::Stretch(0, 0, 200, 200));
     },
     Box(100, 100, 300, 300), Box(100, 100, 300, 300)},
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class RectLayout : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, FollowsAnchorsPivotAndParentAtTwoScreenSizes) {
    const LayoutCase& c = GetParam();
    GameObject* w = c.build(canvas);
    EXPECT_TRUE(RectNear(RT(w).canvasRect(), c.tall));
    // The same tree re-lays itself out when the window changes, with no call in between.
    Resize(540, 1200);
    // The rect is expected to reflect the new window at once, without a frame step, so it cannot
    // rest on a value kept from the first reading.
    EXPECT_TRUE(RectNear(RT(w).canvasRect(), c.taller));
    // Screen pixels map through the canvas scale (0.5 here).
    const Vector2 centre = c.taller.center() * 0.5f;
    EXPECT_TRUE(RT(w).ContainsScreenPoint(centre));
    EXPECT_FALSE(RT(w).ContainsScreenPoint({c.taller.xMax() * 0.5f + 2, centre.y}));
}

INSTANTIATE_TEST_SUITE_P(Cases, RectLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, OffsetsMoveEdgesWhateverThePivot) {
    GameObject* w = UI::CreateObject(canvas, "W", UI::Stretch());
    RectTransform& rt = RT(w);
    // An off-centre pivot makes the test strict: changing the size also shifts the edges about the
    // pivot, and the setters have to compensate through the position.
    rt.pivot = {0.2f, 0.7f};
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    EXPECT_TRUE(RectNear(rt.canvasRect(), Box(10, 20, 1050, 1880)));
    EXPECT_NEAR(rt.offsetMin().x, 10, 1e-4);
    EXPECT_NEAR(rt.offsetMin().y, 20, 1e-4);
    EXPECT_NEAR(rt.offsetMax().x, -30, 1e-4);
    EXPECT_NEAR(rt.offsetMax().y, -40, 1e-4);
    // Moving one edge leaves the other where it was.
    rt.SetOffsetMin({110, 20});
    EXPECT_TRUE(RectNear(rt.canvasRect(), Box(110, 20, 1050, 1880)));
}

TEST_F(RectTransformTest, LocalRectIsRelativeToPivotAndSizeCanBeSetPerAxis) {
    GameObject* w = UI::CreateObject(canvas, "W", UI::At({0, 0}, {0, 0}, {200, 100}, {0.25f, 1}));
    // With the pivot a quarter along and at the top, a 200 x 100 rect reaches from -50 to 150
    // across and from -100 to 0 in height.
    EXPECT_TRUE(RectNear(RT(w).rect(), Box(-50, -100, 150, 0)));
    // These anchors span 540 x 1920 units, so reaching 300 x 500 takes a negative sizeDelta of
    // -240 and -1420. A setter that merely stored the size would give 840 x 2420.
    RT(w).SetAnchors({0, 0}, {0.5f, 1});
    RT(w).SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    RT(w).SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 500);
    EXPECT_NEAR(RT(w).rect().width, 300, 1e-3);
    EXPECT_NEAR(RT(w).rect().height, 500, 1e-3);
}

TEST_F(RectTransformTest, ScaleTurnsAboutThePivotAndReachesChildren) {
    GameObject* parent = UI::CreateObject(canvas, "Parent", UI::Centered({0, 0}, {100, 100}));
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* corner = UI::CreateObject(parent, "Corner", UI::At({1, 1}, {0, 0}, {10, 10}, {1, 1}));
    EXPECT_TRUE(RectNear(RT(parent).canvasRect(), Box(440, 860, 640, 1060)));
    // The corner widget inherits the parent's scale: its 10 units become 20, and it stays pinned
    // to the parent's upper-right corner at (640, 1060).
    EXPECT_TRUE(RectNear(RT(corner).canvasRect(), Box(620, 1040, 640, 1060)));

    // A pivot at the lower-left corner keeps that corner in place.
    GameObject* grow = UI::CreateObject(canvas, "Grow", UI::At({0, 0}, {100, 100}, {50, 20}, {0, 0}));
    grow->transform().SetLocalScale({3, 0.5f, 1});
    // Each axis scales separately from the fixed corner: 50 * 3 = 150 across and 20 * 0.5 = 10 up.
    EXPECT_TRUE(RectNear(RT(grow).canvasRect(), Box(100, 100, 250, 110)));
}

TEST_F(RectTransformTest, RotationTurnsTheHitArea) {
    GameObject* w = UI::CreateObject(canvas, "W", UI::Centered({0, 0}, {200, 100}));
    // Contains takes canvas units. The widget reaches 100 units sideways from its centre but only
    // 50 up and down, so a point 90 away is inside on one axis and outside on the other.
    EXPECT_TRUE(RT(w).Contains({540 + 90, 960}));
    EXPECT_FALSE(RT(w).Contains({540, 960 + 90}));
    w->transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(RT(w).Contains({540 + 90, 960}));
    EXPECT_TRUE(RT(w).Contains({540, 960 + 90}));
    // After a quarter turn the extents swap, giving a box 100 wide and 200 tall around the same
    // centre.
    EXPECT_TRUE(RectNear(RT(w).canvasRect(), Box(490, 860, 590, 1060)));
}

TEST_F(RectTransformTest, CollapsedWidgetContainsNothing) {
    GameObject* w = UI::CreateObject(canvas, "W", UI::Centered({0, 0}, {200, 100}));
    // A zero scale cannot be inverted to bring a point back into local space, so even the widget's
    // own centre has to count as outside.
    w->transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(RT(w).Contains({540, 960}));
}

TEST_F(RectTransformTest, WorldCornersRunLowerLeftUpperLeftUpperRightLowerRight) {
    GameObject* w = UI::CreateObject(canvas, "W", UI::At({0, 0}, {10, 20}, {100, 50}, {0, 0}));
    // GetWorldCorners fills four entries, clockwise from the lower-left corner.
    Vector2 c[4];
    RT(w).GetWorldCorners(c);
    EXPECT_EQ(c[0], Vector2(10, 20));
    EXPECT_EQ(c[1], Vector2(10, 70));
    EXPECT_EQ(c[2], Vector2(110, 70));
    EXPECT_EQ(c[3], Vector2(110, 20));
}

TEST_F(RectTransformTest, CanvasRootCoversTheScreenWhateverItsFields) {
    // The root's rect comes from the screen, not from these fields, so none of the three values
    // may move or resize it.
    RT(canvas).sizeDelta = {5, 5};
    RT(canvas).anchoredPosition = {300, 300};
    RT(canvas).pivot = {0, 1};
    EXPECT_TRUE(RectNear(RT(canvas).canvasRect(), Box(0, 0, 1080, 1920)));
}

struct ScaleCase {
    int width, height;
    float match;
    float scale;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " match " << c.match;
}

class CanvasScale : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

// Each axis has a ratio of window to reference size, here 1080 x 1920. Match 0 takes the width
// ratio, 540 / 1080 = 0.5, and match 1 the height ratio, 1200 / 1920 = 0.625. Values between blend
// the logarithms, so ratios 2 and 1 at 0.5 give sqrt(2), not 1.5.
TEST_P(CanvasScale, BlendsWidthAndHeightLogarithmically) {
    const ScaleCase& c = GetParam();
    Resize(c.width, c.height);
    auto* cv = canvas->GetComponent<Canvas>();
    cv->matchWidthOrHeight = c.match;
    EXPECT_NEAR(cv->scaleFactor(), c.scale, 1e-4);
    // Canvas size times scale must give back the window. For the empty window the scale stays 1
    // and the size is 0, which avoids dividing by zero.
    EXPECT_NEAR(cv->size().x * c.scale, static_cast<float>(c.width), 1e-2);
    EXPECT_NEAR(cv->size().y * c.scale, static_cast<float>(c.height), 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScale,
                         ::testing::Values(ScaleCase{1080, 1920, 0, 1}, ScaleCase{540, 1200, 0, 0.5f},
                                           ScaleCase{540, 1200, 1, 0.625f},
                                           // twice as wide, same height: half-way is sqrt(2)
                                           ScaleCase{2160, 1920, 0.5f, 1.41421356f},
                                           ScaleCase{1440, 2560, 0.5f, 1.33333333f},
                                           // a zero-sized window keeps one pixel per unit
                                           ScaleCase{0, 0, 0, 1}));

// Expand keeps the whole reference in view; the top inset is the tall screen's spare room, capped.
TEST_F(UiFixture, ExpandFitsTheReferenceAndTallScreensKeepATopInset) {
    auto* cv = canvas->GetComponent<Canvas>();
    // Expand takes the smaller of the two ratios. At 1200 x 1600 these are 1.111 and 0.833, so the
    // height decides and the canvas becomes 1440 x 1920 units, wider than the reference but never
    // smaller.
    cv->scaleMode = Canvas::ScaleMode::Expand;
    struct Row {
        int width, height;
        float scale, inset;
    };
    // At 2340 tall the spare height is 420, but the inset stops at 4 percent of the height, 93.6.
    // At 1980 the spare 60 is below the cap of 79.2 and is used whole. The other rows have no
    // spare height, so their inset is 0.
    for (const Row& r : {Row{1080, 1920, 1, 0}, Row{540, 960, 0.5f, 0}, Row{1200, 1600, 1600.0f / 1920, 0},
                         Row{1080, 2340, 1, 0.04f * 2340}, Row{1080, 1980, 1, 60}}) {
        SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height));
        Resize(r.width, r.height);
        EXPECT_NEAR(cv->scaleFactor(), r.scale, 1e-4);
        // The small allowance covers rounding when the window size is divided by a scale such as
        // 0.8333.
        EXPECT_GE(cv->size().x, 1080 - 1e-2);
        EXPECT_GE(cv->size().y, 1920 - 1e-2);
        EXPECT_NEAR(cv->TopInset(), r.inset, 1e-2);
    }
}

}  // namespace
}  // namespace engine::test
