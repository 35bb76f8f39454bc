/*
 * Draws the skin shop's icons and row cards from geometric shapes and registers them by name in
 * the shared sprite library. Each painter works on a 128 x 128 canvas with y pointing up, and
 * later fills cover earlier ones, so the order of calls is part of the picture. IconDef, Row and
 * SnowRow wrap a painter in a SpriteDef, which RegisterSkinSprites hands to the library. One ball
 * painter serves both the colour and the grey icons: the tone function it is given converts the
 * look's colours.
 */
#include "game/ui/SkinSprites.h"

#include <cmath>
#include <functional>
#include <mutex>
#include <string>

#include "engine/render/SpriteLibrary.h"
#include "game/content/SpriteTones.h"
#include "game/content/prefabs/BallLooks.h"

namespace lt::sprite {

namespace {

using engine::Color;
using engine::Paint;
using engine::Shape;
using engine::SpriteDef;
using engine::SpritePainter;
using engine::Vector2;
using engine::Vector4;
namespace sdf = engine::sdf;
using Tone = std::function<Color(Color)>;
using Trim = BallSkinColours::Trim;

using tone::Greyed;
using tone::Lighter;
using tone::Shade;

// The ball seen from the front, lit from the upper left, in its bands or trimmings.
void PaintBall(SpritePainter& p, const BallSkinColours& look, const Tone& t) {
    // The ball spans y 12 to 112, leaving room below for the shadow and above for the bauble's cap
    // (up to 118) and the pudding's leaves (up to 122).
    const Vector2 c{64, 62};
    const float r = 50;
    const Shape ball = sdf::Circle(c, r);
    p.Shadow(ball, {0, -5}, 8, Color(0, 0, 0, 0.35f));
    p.Fill(ball, Paint::Radial({48, 80}, 70, t(Lighter(look.base, 0.35f)), t(Shade(look.base, 0.72f))));
    // Clips a trimming to the ball, so bands can simply run across the whole canvas. Parts that
    // stick out of the ball must use p.Fill directly.
    auto on = [&](const Shape& s, Color col) { p.Fill(sdf::Intersect(ball, s), Paint::Solid(t(col))); };
    switch (look.trim) {
        case Trim::BANDS:
            on(sdf::RoundBox({0, c.y - 8}, {128, c.y + 8}, 0), look.bandA);
            on(sdf::RoundBox({c.x - 8, 0}, {c.x + 8, 128}, 0), look.bandB);
            // The ring's centre lies off the canvas at x = 64 - 88 = -24, so only its right side
            // crosses the ball, near x = -24 + 80 = 56, as a curved band.
            on(sdf::Ring({c.x - 88, c.y}, 80, 10), look.bandC);
            break;
        case Trim::SNOWBALL:
            for (Vector2 d :
                 {Vector2(40, 80), Vector2(78, 88), Vector2(88, 52), Vector2(52, 40), Vector2(66, 64)})
                on(sdf::Circle(d, 9), look.bandA);
            break;
        case Trim::BAUBLE:
            on(sdf::RoundBox({0, c.y - 9}, {128, c.y + 9}, 0), look.bandA);
            p.Fill(sdf::Ring({64, 122}, 7, 4), Paint::Solid(t(look.bandB)));
            p.Fill(sdf::RoundBox({50, 106}, {78, 118}, 3), Paint::Solid(t(look.bandB)));
            break;
        case Trim::PUDDING: {
            // The icing starts at y = 62 + 14 = 76, and circles centred on that edge hang 9 lower,
            // to 67, as drips.
            Shape icing = sdf::RoundBox({0, c.y + 14}, {128, 128}, 0);
            for (float x : {34.0f, 58.0f, 84.0f})
                icing = sdf::Union(icing, sdf::Circle({x, c.y + 14}, 9));
            on(icing, look.bandA);
            // Leaves and berries are not clipped, since they rise above the ball's top at y 112;
            // the berries come last to cover where the leaves meet.
            p.Fill(sdf::Polygon({{64, 112}, {38, 122}, {48, 106}}), Paint::Solid(t(look.bandB)));
            p.Fill(sdf::Polygon({{64, 112}, {90, 122}, {80, 106}}), Paint::Solid(t(look.bandB)));
            p.Fill(sdf::Circle({58, 112}, 6), Paint::Solid(t(look.bandC)));
            p.Fill(sdf::Circle({70, 112}, 6), Paint::Solid(t(look.bandC)));
            break;
        }
    }
    // The highlight skips the tone function, so it is the same white in both icons.
    p.Fill(sdf::Circle({46, 82}, 10), Paint::Solid(Color(1, 1, 1, 0.55f)));
    // The outline is drawn last to cover the cut ends of the trimmings.
    p.Stroke(ball, 3, Paint::Solid(t(Shade(look.base, 0.45f))));
}

void PaintLock(SpritePainter& p) {
    const Color steel(0.78f, 0.8f, 0.86f), dark(0.3f, 0.32f, 0.38f), gold(1, 0.8f, 0.2f);
    const Shape body = sdf::RoundBox({22, 12}, {106, 76}, 12);
    p.Shadow(body, {0, -4}, 8, Color(0, 0, 0, 0.4f));
    // The shackle is a half circle whose ends meet the body's top edge at y 76; the body is
    // painted after it and covers the join.
    p.Fill(sdf::Arc({64, 76}, 28, 12, 0, 180), Paint::Solid(steel));
    p.Stroke(sdf::Arc({64, 76}, 28, 12, 0, 180), 3, Paint::Solid(dark));
    p.Fill(body, Paint::Linear({0, 12}, Shade(gold, 0.8f), {0, 76}, gold));
    p.Stroke(body, 3, Paint::Solid(Shade(gold, 0.5f)));
    p.Fill(sdf::Circle({64, 50}, 9), Paint::Solid(dark));
    p.Fill(sdf::RoundBox({60, 26}, {68, 48}, 3), Paint::Solid(dark));
}

void PaintCheck(SpritePainter& p) {
    // Both strokes share the point {52, 36}, and joining them into one shape gives a single shadow
    // without a seam.
    const Shape tick =
        sdf::Union(sdf::Segment({24, 66}, {52, 36}, 18), sdf::Segment({52, 36}, {106, 96}, 18));
    p.Shadow(tick, {0, -4}, 6, Color(0, 0, 0, 0.35f));
    p.Fill(tick, Paint::Solid(Color::White()));
}

void PaintBack(SpritePainter& p) {
    // The shaft begins at x 54, inside the head that reaches past 62, so the two leave no gap.
    const Shape arrow = sdf::Union(sdf::Grow(sdf::Polygon({{18, 64}, {62, 106}, {62, 22}}), 4),
                                   sdf::RoundBox({54, 50}, {110, 78}, 8));
    p.Shadow(arrow, {0, -4}, 6, Color(0, 0, 0, 0.35f));
    p.Fill(arrow, Paint::Solid(Color::White()));
}

// A row's backdrop: a rounded card with a soft shadow. Design 128 x 128, borders 44.
SpriteDef Row() {
    SpriteDef def;
    def.size = {128, 128};
    // The rounded corners end at most 38 from the canvas edge (8 + 30), inside the 44 border, so
    // stretching a row leaves them undistorted.
    def.border = Vector4(44, 44, 44, 44);
    def.paint = [](SpritePainter& p) {
        const Shape box = sdf::RoundBox({6, 8}, {122, 122}, 30);
        p.Shadow(box, {0, -4}, 8, Color(0, 0, 0, 0.35f));
        p.Fill(box, Paint::Linear({0, 8}, Color(0.86f, 0.87f, 0.9f), {0, 122}, Color(1, 1, 1)));
        p.Stroke(box, 3, Paint::Solid(Color(0.55f, 0.57f, 0.62f, 0.8f)));
    };
    return def;
}

// The Christmas rows: a card with snow heaped along its top edge; the selected one red with a
// gold rim, the other pale ice blue.
SpriteDef SnowRow(Color face, Color rim) {
    SpriteDef def;
    def.size = {128, 128};
    def.border = Vector4(44, 44, 44, 50);
    // The colours are captured by value because the painter can run after SnowRow has returned.
    def.paint = [face, rim](SpritePainter& p) {
        const Shape box = sdf::RoundBox({6, 8}, {122, 116}, 30);
        p.Shadow(box, {0, -4}, 8, Color(0, 0, 0, 0.35f));
        p.Fill(box, Paint::Linear({0, 8}, Shade(face, 0.82f), {0, 116}, face));
        p.Stroke(box, 4, Paint::Solid(rim));
        Shape snow = sdf::RoundBox({8, 104}, {120, 122}, 9);
        // The heaps at x 46 and 70 lie mostly in the middle slice, so they widen with the row.
        for (float x : {22.0f, 46.0f, 70.0f, 96.0f, 112.0f})
            snow = sdf::Union(snow, sdf::Circle({x, 112}, 11));
        p.Fill(snow, Paint::Solid(Color(1, 1, 1)));
        p.Stroke(snow, 2, Paint::Solid(Color(0.75f, 0.85f, 0.95f)));
    };
    return def;
}

SpriteDef IconDef(std::function<void(SpritePainter&)> paint) {
    SpriteDef def;
    def.size = {128, 128};
    def.paint = std::move(paint);
    return def;
}

}  // namespace

void RegisterSkinSprites() {
    static std::once_flag once;
    // Callers arriving on other threads wait here until the first registration has finished.
    std::call_once(once, [] {
        engine::SpriteLibrary& lib = engine::SpriteLibrary::Shared();
        const Tone asIs = [](Color c) { return c; };
        const Tone grey = Greyed;
        for (int k = 0; k < BallSkinCount(); ++k) {
            // The painters keep this pointer, so the look must stay at the same address for as
            // long as the library may paint.
            const BallSkinColours* look = &BallSkin(k);
            const std::string name = "UI/Skins/Ball" + std::to_string(k);
            lib.Register(name, IconDef([look, asIs](SpritePainter& p) { PaintBall(p, *look, asIs); }));
            lib.Register(name + "/Grey",
                         IconDef([look, grey](SpritePainter& p) { PaintBall(p, *look, grey); }));
        }
        lib.Register(LOCK, IconDef(PaintLock));
        lib.Register(CHECK, IconDef(PaintCheck));
        lib.Register(BACK, IconDef(PaintBack));
        lib.Register(SKIN_ROW, Row());
        lib.Register(SKIN_ROW_SNOW, SnowRow(Color(0.86f, 0.93f, 1.0f), Color(0.55f, 0.7f, 0.9f)));
        lib.Register(SKIN_ROW_SNOW_SELECTED, SnowRow(Color(0.9f, 0.18f, 0.2f), Color(1, 0.8f, 0.2f)));
    });
}

}  // namespace lt::sprite
