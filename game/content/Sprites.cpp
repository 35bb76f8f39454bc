/*
 * Describes the game's interface sprites as drawings in code and enters them in the shared sprite
 * library under the names from the header. Small builder functions return a SpriteDef holding a
 * design size, borders for the sliced backgrounds and a paint function; they draw nothing
 * themselves. The stored paint function later receives a SpritePainter and lays down shapes from
 * back to front, so the order of calls inside it decides what covers what. Coordinates are design
 * units with y pointing up. Paint functions outlive the builder that made them, so they hold their
 * colours by value.
 */
#include "game/content/Sprites.h"

#include <cmath>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "game/content/SpriteTones.h"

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

constexpr float kIcon = 128;  // design size of the icons
// Middle of the icon square; it has to follow kIcon if that changes.
const Vector2 kCentre{64, 64};

using tone::Alpha;
using tone::Greyed;
using tone::Mix;
using tone::Shade;
using Tone = std::function<Color(Color)>;
// The counterpart of Greyed that changes nothing. Painters taking a Tone draw the coloured and the
// grey version of an icon from the same shapes, so the two stay alike.
const Tone kAsIs = [](Color c) { return c; };

// A box turned about its centre, as a polygon.
Shape TurnedBox(Vector2 centre, Vector2 half, float angleDeg) {
    // u is the box's own x axis after the turn and v is u rotated a further quarter turn: at 90
    // degrees u is (0, 1) and v is (-1, 0). The corners are then listed in order round the box,
    // which keeps the polygon from crossing itself.
    const float a = angleDeg * engine::math::Deg2Rad;
    const Vector2 u(std::cos(a), std::sin(a)), v(-u.y, u.x);
    return sdf::Polygon({centre - half.x * u - half.y * v, centre + half.x * u - half.y * v,
                         centre + half.x * u + half.y * v, centre - half.x * u + half.y * v});
}

// Icons sit on a soft shadow so they read on any background.
void IconShadow(SpritePainter& p, const Shape& s) {
    // Call this before filling the shape, since whatever is painted later covers the shadow; the
    // negative y drops it below the shape.
    p.Shadow(s, {0, -5}, 8, Color(0, 0, 0, 0.35f));
}

// ---- backgrounds ----

// A casual-game button: soft shadow, a darker lip along the bottom, a face lit from above and
// a gloss band along the top. Design 128 x 128, borders 48.
SpriteDef Button(Color face, Color lip) {
    SpriteDef def;
    def.size = {128, 128};
    // The corners must fit inside the borders or stretching would distort them: the box starts at
    // 6 and its radius is 34, so a corner ends at 40, within 48. That leaves 128 - 2 * 48 = 32
    // units in the middle to stretch.
    def.border = Vector4(48, 48, 48, 48);
    def.paint = [face, lip](SpritePainter& p) {
        const float r = 34;
        p.Shadow(sdf::RoundBox({6, 4}, {122, 118}, r), {0, -2}, 10, Color(0, 0, 0, 0.35f));
        p.Fill(sdf::RoundBox({6, 8}, {122, 118}, r), Paint::Solid(lip));
        // The face starts at y 20 and the lip at 8, so 12 units of lip stay visible along the
        // bottom as the button's thickness.
        p.Fill(sdf::RoundBox({6, 20}, {122, 122}, r),
               Paint::Linear({0, 20}, Mix(face, lip, 0.25f), {0, 122}, Mix(face, Color::White(), 0.15f)));
        p.Fill(sdf::RoundBox({16, 76}, {112, 114}, 24),
               Paint::Linear({0, 76}, Alpha(Color::White(), 0.0f), {0, 114}, Alpha(Color::White(), 0.35f)));
        p.Stroke(sdf::RoundBox({6, 8}, {122, 122}, r), 3, Paint::Solid(Alpha(Shade(lip, 0.7f), 0.8f)));
    };
    return def;
}

// Built like Button but from circles: the face lies 8 units above the lip, which leaves a crescent
// of lip at the bottom. No border is set, as this one is drawn whole.
SpriteDef RoundButton() {
    SpriteDef def;
    def.size = {kIcon, kIcon};
    def.paint = [](SpritePainter& p) {
        const Color face(1, 1, 1), lip(0.62f, 0.64f, 0.7f);
        p.Shadow(sdf::Circle({64, 58}, 58), {0, -3}, 8, Color(0, 0, 0, 0.4f));
        p.Fill(sdf::Circle({64, 58}, 58), Paint::Solid(lip));
        p.Fill(sdf::Circle({64, 66}, 58), Paint::Linear({0, 8}, Color(0.84f, 0.86f, 0.9f), {0, 124}, face));
        // The square-cornered box serves as a cut at y 78, keeping the upper part of a circle
        // smaller than the face.
        p.Fill(sdf::Intersect(sdf::Circle({64, 66}, 50), sdf::RoundBox({0, 78}, {128, 128}, 0)),
               Paint::Linear({0, 78}, Alpha(face, 0), {0, 116}, Alpha(face, 0.45f)));
        // Stroking the union gives one line round face and lip together; a separate stroke on the
        // lip would run across the face.
        p.Stroke(sdf::Union(sdf::Circle({64, 66}, 58), sdf::Circle({64, 58}, 58)), 3,
                 Paint::Solid(Color(0.35f, 0.37f, 0.42f, 0.8f)));
    };
    return def;
}

SpriteDef Card() {
    SpriteDef def;
    def.size = {160, 160};
    def.border = Vector4(64, 64, 64, 64);
    def.paint = [](SpritePainter& p) {
        const float r = 44;
        p.Shadow(sdf::RoundBox({12, 10}, {148, 148}, r), {0, -6}, 18, Color(0, 0, 0, 0.45f));
        p.Fill(sdf::RoundBox({12, 14}, {148, 148}, r), Paint::Solid(Color(0.72f, 0.74f, 0.8f)));
        p.Fill(sdf::RoundBox({12, 22}, {148, 148}, r),
               Paint::Linear({0, 22}, Color(0.9f, 0.9f, 0.93f), {0, 148}, Color(1, 1, 1)));
        // Inset by 10 from each side of the face, with the radius cut by the same 10, so this line
        // stays parallel to the face's edge round the corners too.
        p.Stroke(sdf::RoundBox({22, 32}, {138, 138}, r - 10), 3, Paint::Solid(Color(1, 1, 1, 0.35f)));
        p.Stroke(sdf::RoundBox({12, 14}, {148, 148}, r), 4, Paint::Solid(Color(0.45f, 0.47f, 0.55f, 0.9f)));
    };
    return def;
}

SpriteDef Inset() {
    SpriteDef def;
    def.size = {96, 96};
    def.border = Vector4(36, 36, 36, 36);
    def.paint = [](SpritePainter& p) {
        // The shadow strip is this box minus a copy lowered by 5: the copy ends at y 87, so what
        // remains is y 87 to 92, following the rounded corners.
        const Shape box = sdf::RoundBox({4, 4}, {92, 92}, 28);
        p.Fill(box, Paint::Linear({0, 4}, Color(1, 1, 1), {0, 92}, Color(0.85f, 0.85f, 0.88f)));
        // Inner shadow along the top edge.
        p.Fill(sdf::Subtract(box, sdf::Move(box, {0, -5})), Paint::Solid(Color(0.55f, 0.55f, 0.6f)));
    };
    return def;
}

SpriteDef Pill() {
    SpriteDef def;
    def.size = {96, 64};
    // Top and bottom borders add up to the full height of 64, so just the width has a part that
    // stretches, 32 units of it. The round ends reach 2 + 30 = 32 units in, exactly the border.
    def.border = Vector4(32, 32, 32, 32);
    def.paint = [](SpritePainter& p) {
        p.Fill(sdf::RoundBox({2, 2}, {94, 62}, 30), Paint::Solid(Color(1, 1, 1)));
        p.Stroke(sdf::RoundBox({2, 2}, {94, 62}, 30), 3, Paint::Solid(Color(1, 1, 1, 0.6f)));
    };
    return def;
}

SpriteDef BarFrame() {
    SpriteDef def;
    def.size = {64, 64};
    def.border = Vector4(28, 28, 28, 28);
    def.paint = [](SpritePainter& p) {
        const Shape box = sdf::RoundBox({3, 3}, {61, 61}, 26);
        p.Shadow(box, {0, -3}, 6, Color(0, 0, 0, 0.4f));
        p.Fill(box, Paint::Linear({0, 0}, Color(0.16f, 0.17f, 0.24f, 0.92f), {0, 64},
                                  Color(0.08f, 0.09f, 0.14f, 0.92f)));
        p.Stroke(box, 5, Paint::Solid(Color(1, 1, 1, 0.95f)));
    };
    return def;
}

SpriteDef BarFill() {
    SpriteDef def;
    def.size = {48, 48};
    def.border = Vector4(20, 20, 20, 20);
    def.paint = [](SpritePainter& p) {
        const Shape box = sdf::RoundBox({2, 2}, {46, 46}, 18);
        p.Fill(box, Paint::Linear({0, 0}, Color(0.78f, 0.78f, 0.78f), {48, 0}, Color(1, 1, 1)));
        // The highlight ends at x 20, where the left border ends, so it keeps its width when the
        // sliced bar grows longer.
        p.Fill(sdf::RoundBox({8, 6}, {20, 42}, 6), Paint::Solid(Color(1, 1, 1, 0.45f)));
    };
    return def;
}

SpriteDef ToggleTrack() {
    SpriteDef def;
    def.size = {96, 64};
    def.border = Vector4(32, 32, 32, 32);
    def.paint = [](SpritePainter& p) {
        const Shape box = sdf::RoundBox({3, 3}, {93, 61}, 29);
        p.Fill(box, Paint::Solid(Color(1, 1, 1)));
        // Darkens the top 5 units in the same way as Inset, which makes the track look hollow.
        p.Fill(sdf::Subtract(box, sdf::Move(box, {0, -5})), Paint::Solid(Color(0.6f, 0.6f, 0.65f)));
    };
    return def;
}

SpriteDef Knob() {
    SpriteDef def;
    def.size = {kIcon, kIcon};
    def.paint = [](SpritePainter& p) {
        // A radius of 54 instead of 64 leaves 10 units round the disc, room for the shadow within
        // the sprite.
        p.Shadow(sdf::Circle({64, 60}, 54), {0, -4}, 10, Color(0, 0, 0, 0.45f));
        p.Fill(sdf::Circle({64, 64}, 54),
               Paint::Linear({0, 10}, Color(0.85f, 0.86f, 0.9f), {0, 118}, Color(1, 1, 1)));
        p.Stroke(sdf::Circle({64, 64}, 54), 3, Paint::Solid(Color(0.5f, 0.52f, 0.58f)));
    };
    return def;
}

SpriteDef Header() {
    SpriteDef def;
    def.size = {64, 64};
    def.paint = [](SpritePainter& p) {
        // The box overshoots the sprite by one unit on each side, so its edge falls outside and
        // the colour runs right to the border. Both gradient ends share one colour and differ in
        // alpha alone, 0.6 at the top and 0 at the bottom.
        p.Fill(sdf::RoundBox({-1, -1}, {65, 65}, 0), Paint::Linear({0, 64}, Color(0.02f, 0.05f, 0.15f, 0.6f),
                                                                   {0, 0}, Color(0.02f, 0.05f, 0.15f, 0)));
    };
    return def;
}

// ---- icons ----

SpriteDef Icon(std::function<void(SpritePainter&)> paint) {
    SpriteDef def;
    def.size = {kIcon, kIcon};
    def.paint = std::move(paint);
    return def;
}

void PaintCoin(SpritePainter& p) {
    const Color rim(0.82f, 0.5f, 0.05f), face(1, 0.84f, 0.2f), deep(0.93f, 0.62f, 0.08f);
    IconShadow(p, sdf::Circle(kCentre, 58));
    // The same disc 4 units lower and darkened peeks out beneath the rim as the coin's thickness.
    p.Fill(sdf::Circle({64, 60}, 58), Paint::Solid(Shade(rim, 0.85f)));
    p.Fill(sdf::Circle(kCentre, 58), Paint::Solid(rim));
    p.Fill(sdf::Circle(kCentre, 48), Paint::Linear({0, 16}, deep, {0, 112}, face));
    p.Stroke(sdf::Circle(kCentre, 40), 4, Paint::Solid(Alpha(rim, 0.7f)));
    p.Fill(sdf::Star(kCentre, 26, 12, 5), Paint::Solid(Color(0.95f, 0.64f, 0.08f)));
    p.Stroke(sdf::Star(kCentre, 26, 12, 5), 3, Paint::Solid(Alpha(rim, 0.6f)));
    // Shine across the upper left.
    p.Fill(sdf::Arc(kCentre, 52, 7, 110, 165), Paint::Solid(Color(1, 1, 0.9f, 0.85f)));
    p.Fill(sdf::Circle({40, 96}, 5), Paint::Solid(Color(1, 1, 1, 0.9f)));
}

void PaintGem(SpritePainter& p) {
    // The facets share these corners, so moving one point reshapes its neighbours without opening
    // a gap. l, ml, mr and r all lie at height 82 and form the line between the upper and lower
    // facets.
    const Vector2 l(14, 82), tl(38, 108), tr(90, 108), r(114, 82), b(64, 14);
    const Vector2 ml(44, 82), mr(84, 82);
    IconShadow(p, sdf::Polygon({l, tl, tr, r, b}));
    // The whole outline goes first: the six facets cover it completely, and this base keeps the
    // background from showing through at their joints.
    p.Fill(sdf::Polygon({l, tl, tr, r, b}), Paint::Solid(Color(0.1f, 0.45f, 0.85f)));
    p.Fill(sdf::Polygon({tl, tr, mr, ml}), Paint::Solid(Color(0.55f, 0.92f, 1)));  // table
    p.Fill(sdf::Polygon({l, tl, ml}), Paint::Solid(Color(0.3f, 0.75f, 1)));        // upper left
    p.Fill(sdf::Polygon({r, tr, mr}), Paint::Solid(Color(0.2f, 0.6f, 0.95f)));     // upper right
    p.Fill(sdf::Polygon({l, ml, b}), Paint::Solid(Color(0.2f, 0.62f, 0.98f)));     // lower left
    p.Fill(sdf::Polygon({ml, mr, b}), Paint::Solid(Color(0.35f, 0.82f, 1)));       // lower middle
    p.Fill(sdf::Polygon({mr, r, b}), Paint::Solid(Color(0.08f, 0.38f, 0.8f)));     // lower right
    p.Stroke(sdf::Polygon({l, tl, tr, r, b}), 4, Paint::Solid(Color(0.04f, 0.22f, 0.5f)));
    p.Fill(sdf::Star({48, 98}, 9, 2.5f, 4), Paint::Solid(Color(1, 1, 1, 0.95f)));
}

Shape Bolt() {
    return sdf::Polygon({{72, 120}, {30, 60}, {60, 60}, {48, 8}, {100, 74}, {68, 74}, {86, 120}});
}

// t is applied to each body colour before painting. With Greyed the yellow (1, 0.95, 0.3) has
// brightness 0.89 and becomes a grey of 0.81, while the dark rim (0.75, 0.3, 0.02) becomes 0.61,
// so the bolt still stands out from its rim.
void PaintPower(SpritePainter& p, const Tone& t) {
    IconShadow(p, Bolt());
    // The grown bolt lies under the bolt itself, leaving a 5 unit rim in view. It reaches from y 3
    // to 125, still inside the square.
    p.Fill(sdf::Grow(Bolt(), 5), Paint::Solid(t(Color(0.75f, 0.3f, 0.02f))));
    p.Fill(Bolt(), Paint::Linear({0, 8}, t(Color(1, 0.55f, 0.05f)), {0, 120}, t(Color(1, 0.95f, 0.3f))));
    // The highlight skips t and stays white in both versions; Greyed would dull white to 0.45 +
    // 0.4 = 0.85.
    p.Fill(sdf::Polygon({{72, 114}, {42, 66}, {52, 66}}), Paint::Solid(Color(1, 1, 1, 0.5f)));
}

void PaintBounce(SpritePainter& p, const Tone& t) {
    // Dotted hops of the ball, from the left to where it is now.
    for (Vector2 d : {Vector2(14, 22), Vector2(24, 44), Vector2(36, 56), Vector2(48, 44), Vector2(56, 26)})
        p.Fill(sdf::Circle(d, 5), Paint::Solid(Color(1, 1, 1, 0.9f)));
    p.Fill(sdf::Segment({8, 10}, {120, 10}, 6), Paint::Solid(t(Color(0.2f, 0.55f, 0.15f))));
    // The seam depends on this circle: its two rings are centred at x 44 and 128, 42 units to
    // either side of the ball's 86, and the intersection trims them to the arcs inside the ball.
    // If the ball moves, the rings, the light spot and the shine have to follow.
    const Shape ball = sdf::Circle({86, 70}, 34);
    // Comes after the dots, so the ball and its shadow lie over the trail.
    IconShadow(p, ball);
    p.Fill(ball, Paint::Radial({74, 84}, 44, t(Color(0.6f, 1, 0.55f)), t(Color(0.1f, 0.6f, 0.2f))));
    // A tennis ball's seam.
    p.Fill(sdf::Intersect(ball, sdf::Union(sdf::Ring({44, 70}, 30, 5), sdf::Ring({128, 70}, 30, 5))),
           Paint::Solid(Color(1, 1, 1, 0.9f)));
    p.Stroke(ball, 4, Paint::Solid(t(Color(0.05f, 0.35f, 0.1f))));
    p.Fill(sdf::Circle({74, 90}, 7), Paint::Solid(Color(1, 1, 1, 0.8f)));
}

void PaintMoney(SpritePainter& p, const Tone& t) {
    // Toned once here; Shade then scales the three channels alike, so a grey stays grey.
    const Color rim = t(Color(0.8f, 0.48f, 0.04f)), face = t(Color(1, 0.82f, 0.2f));
    // A stack of coins seen from the side, a coin leaning in front.
    Shape stack = sdf::RoundBox({14, 12}, {82, 30}, 8);
    // Each coin is 18 high and the next starts 17 higher, so neighbours overlap by 1 and the stack
    // has no slits: 12 to 30, 29 to 47, 46 to 64, 63 to 81. The 17.0f makes the sum a float, since
    // an int computed from i would not be accepted inside the braces.
    for (int i = 1; i < 4; ++i)
        stack = sdf::Union(stack, sdf::RoundBox({14, 12 + 17.0f * i}, {82, 30 + 17.0f * i}, 8));
    IconShadow(p, stack);
    for (int i = 0; i < 4; ++i) {
        const Shape c = sdf::RoundBox({14, 12 + 17.0f * i}, {82, 30 + 17.0f * i}, 8);
        p.Fill(c, Paint::Linear({14, 0}, face, {82, 0}, Shade(face, 0.85f)));
        p.Stroke(c, 3, Paint::Solid(rim));
    }
    const Shape front = sdf::Circle({88, 50}, 32);
    // A second shadow, cast once the stack is painted, sets the front coin off from it.
    IconShadow(p, front);
    p.Fill(front, Paint::Solid(rim));
    p.Fill(sdf::Circle({88, 50}, 25), Paint::Linear({0, 25}, Shade(face, 0.9f), {0, 75}, face));
    p.Fill(sdf::Star({88, 50}, 14, 6.5f, 5), Paint::Solid(rim));
    p.Fill(sdf::Arc({88, 50}, 28, 4, 110, 160), Paint::Solid(Color(1, 1, 1, 0.8f)));
}

Shape Gear() {
    Shape g = sdf::Circle(kCentre, 38);
    // Eight teeth, 45 degrees or 0.785398 radians apart; the position takes radians and the turn
    // degrees, and both must describe the same angle. A tooth is centred at radius 44 and extends
    // 11 each way, so it runs from 33 to 55 and bites 5 units into the hub of 38.
    for (int i = 0; i < 8; ++i)
        g = sdf::Union(g,
                       TurnedBox(kCentre + 44.0f * Vector2(std::cos(i * 0.785398f), std::sin(i * 0.785398f)),
                                 {11, 10}, 45.0f * i));
    // The hole is cut after growing, so it keeps its radius of 15; growing last would shrink it to
    // 13.
    return sdf::Subtract(sdf::Grow(g, 2), sdf::Circle(kCentre, 15));
}

void PaintSettings(SpritePainter& p) {
    IconShadow(p, Gear());
    p.Fill(Gear(), Paint::Linear({0, 8}, Color(0.55f, 0.6f, 0.7f), {0, 120}, Color(0.85f, 0.9f, 0.97f)));
    p.Stroke(Gear(), 4, Paint::Solid(Color(0.25f, 0.28f, 0.36f)));
    p.Stroke(sdf::Circle(kCentre, 26), 4, Paint::Solid(Color(0.4f, 0.44f, 0.55f, 0.7f)));
}

void PaintReward(SpritePainter& p) {
    const Color red(0.9f, 0.15f, 0.25f), dark(0.62f, 0.06f, 0.15f), gold(1, 0.82f, 0.2f);
    const Shape body = sdf::RoundBox({22, 12}, {106, 74}, 6), lid = sdf::RoundBox({14, 70}, {114, 94}, 6);
    IconShadow(p, sdf::Union(body, lid));
    // The bow's loops go down before the lid, which then hides their lower ends.
    p.Fill(sdf::Ring({48, 104}, 13, 9), Paint::Solid(gold));
    p.Fill(sdf::Ring({80, 104}, 13, 9), Paint::Solid(gold));
    p.Fill(body, Paint::Linear({0, 12}, dark, {0, 74}, red));
    p.Fill(lid, Paint::Linear({0, 70}, red, {0, 94}, Color(1, 0.4f, 0.45f)));
    p.Fill(sdf::RoundBox({56, 12}, {72, 94}, 2), Paint::Solid(gold));
    // A darker piece of ribbon marks where the lid's lower edge crosses it.
    p.Fill(sdf::RoundBox({56, 70}, {72, 76}, 0), Paint::Solid(Shade(gold, 0.8f)));
    p.Stroke(sdf::Union(body, lid), 3, Paint::Solid(Shade(dark, 0.7f)));
}

void PaintShop(SpritePainter& p) {
    const Shape bag = sdf::Grow(sdf::Polygon({{20, 14}, {108, 14}, {100, 86}, {28, 86}}), 4);
    IconShadow(p, bag);
    // The arc from 0 to 180 degrees is the upper half of a ring. Its ends stop at y 86 and vanish
    // behind the bag, whose grown top edge is at 90, so it must be painted first.
    p.Fill(sdf::Arc({64, 86}, 24, 9, 0, 180), Paint::Solid(Color(0.55f, 0.28f, 0.05f)));
    p.Fill(bag, Paint::Linear({0, 14}, Color(0.95f, 0.45f, 0.05f), {0, 90}, Color(1, 0.72f, 0.2f)));
    p.Fill(sdf::RoundBox({24, 72}, {104, 90}, 4), Paint::Solid(Color(1, 0.82f, 0.35f)));
    p.Stroke(bag, 3, Paint::Solid(Color(0.55f, 0.25f, 0.02f)));
    p.Fill(sdf::Circle({46, 78}, 5), Paint::Solid(Color(0.5f, 0.25f, 0.05f)));
    p.Fill(sdf::Circle({82, 78}, 5), Paint::Solid(Color(0.5f, 0.25f, 0.05f)));
    p.Fill(sdf::Star({64, 44}, 18, 8, 5), Paint::Solid(Color(1, 1, 1, 0.92f)));
}

void PaintTrophy(SpritePainter& p) {
    const Color gold(1, 0.78f, 0.15f), deep(0.85f, 0.52f, 0.04f);
    // The cup is the lower half of a circle, cut at y 82, joined to a box of the same width, x 30
    // to 98. The stem rises to 52, above the circle's lowest point at 48, so the parts connect.
    const Shape bowl =
        sdf::Union(sdf::Intersect(sdf::Circle({64, 82}, 34), sdf::RoundBox({0, 0}, {128, 82}, 0)),
                   sdf::RoundBox({30, 80}, {98, 116}, 4));
    const Shape handles = sdf::Union(sdf::Arc({30, 92}, 14, 8, 90, 270), sdf::Arc({98, 92}, 14, 8, -90, 90));
    const Shape stem = sdf::Union(sdf::RoundBox({56, 30}, {72, 52}, 2), sdf::RoundBox({36, 10}, {92, 30}, 5));
    // Joined before painting, so that gradient and stroke treat the trophy as one piece with no
    // lines between its parts.
    const Shape all = sdf::Union(sdf::Union(bowl, handles), stem);
    IconShadow(p, all);
    p.Fill(all, Paint::Linear({30, 0}, gold, {100, 0}, deep));
    p.Stroke(all, 3, Paint::Solid(Color(0.55f, 0.32f, 0.02f)));
    p.Fill(sdf::Star({64, 86}, 16, 7, 5), Paint::Solid(Color(1, 0.95f, 0.6f)));
    p.Fill(sdf::RoundBox({38, 88}, {46, 110}, 4), Paint::Solid(Color(1, 1, 1, 0.55f)));
}

void PaintLeaderboard(SpritePainter& p) {
    // One column: its left and right edges, the height of its top and its colour. Each column
    // stands on y 10.
    struct Step {
        float x0, x1, top;
        Color c;
    };
    const Step steps[] = {{12, 46, 58, Color(0.75f, 0.78f, 0.85f)},
                          {46, 82, 84, Color(1, 0.78f, 0.15f)},
                          {82, 116, 44, Color(0.85f, 0.5f, 0.25f)}};
    // The union needs a shape to start from; this one spans all three columns and is as low as the
    // lowest of them, 44, so it adds no height.
    Shape all = sdf::RoundBox({12, 10}, {116, 44}, 3);
    for (const Step& s : steps)
        all = sdf::Union(all, sdf::RoundBox({s.x0, 10}, {s.x1, s.top}, 3));
    IconShadow(p, all);
    for (const Step& s : steps) {
        const Shape box = sdf::RoundBox({s.x0, 10}, {s.x1, s.top}, 3);
        p.Fill(box, Paint::Linear({0, 10}, Shade(s.c, 0.8f), {0, s.top}, s.c));
        p.Stroke(box, 3, Paint::Solid(Shade(s.c, 0.5f)));
    }
    p.Fill(sdf::Star({64, 106}, 16, 7, 5), Paint::Solid(Color(1, 0.85f, 0.2f)));
    p.Stroke(sdf::Star({64, 106}, 16, 7, 5), 3, Paint::Solid(Color(0.7f, 0.4f, 0.02f)));
}

void PaintPhoto(SpritePainter& p) {
    const Shape body =
        sdf::Union(sdf::RoundBox({12, 22}, {116, 94}, 14), sdf::RoundBox({40, 84}, {80, 106}, 6));
    IconShadow(p, body);
    p.Fill(body, Paint::Linear({0, 22}, Color(0.2f, 0.22f, 0.28f), {0, 106}, Color(0.4f, 0.43f, 0.5f)));
    p.Fill(sdf::Circle({64, 58}, 27), Paint::Solid(Color(0.85f, 0.87f, 0.92f)));
    // The glass is lit from (58, 64), up and to the left of the lens centre, and the white glint
    // sits on the same spot.
    p.Fill(sdf::Circle({64, 58}, 20),
           Paint::Radial({58, 64}, 24, Color(0.4f, 0.7f, 1), Color(0.05f, 0.15f, 0.4f)));
    p.Fill(sdf::Circle({58, 64}, 6), Paint::Solid(Color(1, 1, 1, 0.85f)));
    p.Fill(sdf::RoundBox({92, 76}, {106, 86}, 3), Paint::Solid(Color(1, 0.85f, 0.3f)));
}

void PaintPlay(SpritePainter& p) {
    // Growing by 6 rounds the corners. The triangle looks centred because the mean of its corners
    // is near x 63, although its sides span 42 to 104.
    const Shape tri = sdf::Grow(sdf::Polygon({{42, 26}, {42, 102}, {104, 64}}), 6);
    IconShadow(p, tri);
    p.Fill(tri, Paint::Solid(Color(1, 1, 1)));
}

void PaintClose(SpritePainter& p) {
    const Shape x = sdf::Union(sdf::Segment({30, 30}, {98, 98}, 22), sdf::Segment({30, 98}, {98, 30}, 22));
    IconShadow(p, x);
    p.Fill(x, Paint::Solid(Color(1, 1, 1)));
}

void PaintHome(SpritePainter& p) {
    const Shape house = sdf::Grow(
        sdf::Polygon({{24, 14}, {104, 14}, {104, 66}, {118, 66}, {64, 112}, {10, 66}, {24, 66}}), 3);
    const Shape door = sdf::RoundBox({52, 14}, {76, 50}, 4);
    IconShadow(p, house);
    // The door is cut out, not painted over, so the house's white leaves it open. The grown house
    // reaches down to y 11 and the door starts at 14, which leaves a 3 unit sill.
    p.Fill(sdf::Subtract(house, door), Paint::Solid(Color(1, 1, 1)));
}

void PaintVideo(SpritePainter& p) {
    const Shape body = sdf::RoundBox({8, 28}, {90, 100}, 14);
    // The lens's narrow end starts at x 86, inside the body that ends at 90, so the two join
    // without a gap.
    const Shape lens = sdf::Polygon({{86, 64}, {120, 94}, {120, 34}});
    IconShadow(p, sdf::Union(body, lens));
    p.Fill(sdf::Union(body, lens), Paint::Solid(Color(1, 1, 1)));
    p.Fill(sdf::Polygon({{38, 46}, {38, 82}, {64, 64}}), Paint::Solid(Color(0.2f, 0.65f, 0.25f)));
}

void PaintNotification(SpritePainter& p) {
    // The shadow's radius is 4 less than the white disc's and it is lowered by 4, so both end at y
    // 8 and just the soft edge shows below.
    p.Shadow(sdf::Circle(kCentre, 52), {0, -4}, 8, Color(0, 0, 0, 0.4f));
    p.Fill(sdf::Circle(kCentre, 56), Paint::Solid(Color(1, 1, 1)));
    p.Fill(sdf::Circle(kCentre, 44),
           Paint::Linear({0, 20}, Color(0.8f, 0.05f, 0.1f), {0, 108}, Color(1, 0.3f, 0.3f)));
    p.Fill(sdf::RoundBox({57, 54}, {71, 94}, 6), Paint::Solid(Color(1, 1, 1)));
    p.Fill(sdf::Circle({64, 40}, 7.5f), Paint::Solid(Color(1, 1, 1)));
}

void PaintPointer(SpritePainter& p) {
    // The tip at (64, 12) is the lowest corner, so the arrow points down; the shaft reaches 8
    // units into the head.
    const Shape arrow = sdf::Union(sdf::RoundBox({44, 56}, {84, 120}, 8),
                                   sdf::Grow(sdf::Polygon({{16, 64}, {112, 64}, {64, 12}}), 4));
    IconShadow(p, arrow);
    // With the head's own growth of 4, this rim brings the tip down to 12 - 4 - 5 = 3, still
    // inside the sprite.
    p.Fill(sdf::Grow(arrow, 5), Paint::Solid(Color(0.1f, 0.4f, 0.1f)));
    p.Fill(arrow, Paint::Linear({0, 12}, Color(0.35f, 0.85f, 0.2f), {0, 120}, Color(0.7f, 1, 0.45f)));
    p.Fill(sdf::RoundBox({50, 70}, {60, 112}, 4), Paint::Solid(Color(1, 1, 1, 0.5f)));
}

// Both markers come from here and differ in colour alone. The body darkens to 75% of c at its
// foot, while the rim is white for either.
SpriteDef Marker(Color c) {
    SpriteDef def;
    def.size = {64, 96};
    def.paint = [c](SpritePainter& p) {
        const Shape pin = sdf::RoundBox({8, 8}, {56, 88}, 20);
        p.Shadow(pin, {0, -3}, 6, Color(0, 0, 0, 0.45f));
        p.Fill(pin, Paint::Linear({0, 8}, Shade(c, 0.75f), {0, 88}, c));
        p.Stroke(pin, 5, Paint::Solid(Color(1, 1, 1)));
    };
    return def;
}

}  // namespace

void RegisterGameSprites() {
    // Later calls do nothing, and a call arriving on another thread meanwhile waits until the
    // sprites are in. If a registration throws, the flag stays unset and the next call starts
    // over.
    static std::once_flag once;
    std::call_once(once, [] {
        engine::SpriteLibrary& lib = engine::SpriteLibrary::Shared();
        lib.Register(BUTTON, Button(Color(1, 1, 1), Color(0.66f, 0.66f, 0.7f)));
        lib.Register(BUTTON_BLUE, Button(Color(0.22f, 0.58f, 1), Color(0.1f, 0.3f, 0.7f)));
        lib.Register(BUTTON_GREEN, Button(Color(0.36f, 0.84f, 0.3f), Color(0.14f, 0.5f, 0.14f)));
        lib.Register(BUTTON_GREY, Button(Color(0.66f, 0.68f, 0.72f), Color(0.42f, 0.44f, 0.48f)));
        lib.Register(BUTTON_YELLOW, Button(Color(1, 0.8f, 0.16f), Color(0.82f, 0.5f, 0.05f)));
        lib.Register(CARD, Card());
        lib.Register(CARD_INSET, Inset());
        lib.Register(PILL, Pill());
        lib.Register(BAR_FRAME, BarFrame());
        lib.Register(BAR_FILL, BarFill());
        lib.Register(TOGGLE_TRACK, ToggleTrack());
        lib.Register(BUTTON_ROUND, RoundButton());
        lib.Register(TOGGLE_KNOB, Knob());
        lib.Register(HEADER, Header());
        lib.Register(COIN, Icon(PaintCoin));
        lib.Register(GEM, Icon(PaintGem));
        lib.Register(SETTINGS, Icon(PaintSettings));
        lib.Register(REWARD, Icon(PaintReward));
        lib.Register(SHOP, Icon(PaintShop));
        lib.Register(ACHIEVEMENTS, Icon(PaintTrophy));
        lib.Register(LEADERBOARD, Icon(PaintLeaderboard));
        lib.Register(PHOTO, Icon(PaintPhoto));
        lib.Register(PLAY, Icon(PaintPlay));
        lib.Register(CLOSE, Icon(PaintClose));
        lib.Register(HOME, Icon(PaintHome));
        lib.Register(VIDEO, Icon(PaintVideo));
        lib.Register(NOTIFICATION, Icon(PaintNotification));
        lib.Register(POINTER, Icon(PaintPointer));
        // grey is local to this lambda, so the painters below copy it; kAsIs has static lifetime
        // and needs no capture.
        const Tone grey = Greyed;
        lib.Register(POWER_ON, Icon([](SpritePainter& p) { PaintPower(p, kAsIs); }));
        lib.Register(POWER_OFF, Icon([grey](SpritePainter& p) { PaintPower(p, grey); }));
        lib.Register(BOUNCE_ON, Icon([](SpritePainter& p) { PaintBounce(p, kAsIs); }));
        lib.Register(BOUNCE_OFF, Icon([grey](SpritePainter& p) { PaintBounce(p, grey); }));
        lib.Register(MONEY_ON, Icon([](SpritePainter& p) { PaintMoney(p, kAsIs); }));
        lib.Register(MONEY_OFF, Icon([grey](SpritePainter& p) { PaintMoney(p, grey); }));
        lib.Register(BEST_MARKER, Marker(Color(1, 0.25f, 0.25f)));
        lib.Register(DISTANCE_MARKER, Marker(Color(1, 0.82f, 0.15f)));
    });
}

}  // namespace lt::sprite
