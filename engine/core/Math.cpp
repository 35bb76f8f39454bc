/*
 * Supplies colour blending, conversion between Euler degrees and quaternions, and scalar helpers
 * that clamp their results. Euler and EulerAngles must agree on one rotation order, as the second
 * takes apart the matrix that the first implies.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <limits>

namespace engine {

Color Color::Lerp(const Color& x, const Color& y, float t) {
    t = math::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

namespace math {

Quaternion Euler(const Vector3& d) {
    const Quaternion qx = glm::angleAxis(d.x * Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(d.y * Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(d.z * Deg2Rad, Vector3(0, 0, 1));
    // Applied from right to left: z first, then x, then y.
    return qy * qx * qz;
}

static float Wrap360(float a) {
    // fmod keeps the sign, so -90 becomes 270. A tiny negative such as -0.0001 would end near 360
    // and is snapped to 0.
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9995f) a = 0;
    return a;
}

Vector3 EulerAngles(const Quaternion& qIn) {
    const Quaternion q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; element m[col][row].
    const float sx = -m[2][1];
    float x, y, z;
    // Within about 0.8 degrees of straight up or down, y and z turn about nearly the same axis.
    // The other branch therefore sets z to 0 and gives the whole turn to y.
    if (std::abs(sx) < 0.9999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? PI / 2 : -PI / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Vector3 Forward(const Quaternion& q) {
    return q * Vector3(0, 0, 1);
}
Vector3 Up(const Quaternion& q) {
    return q * Vector3(0, 1, 0);
}
Vector3 Right(const Quaternion& q) {
    return q * Vector3(1, 0, 0);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero. Reversed ends work: (10, 0, 2.5) gives 0.75.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

int RoundToInt(double v) {
    // Converting NaN or an out-of-range value to int is undefined, so the first gives 0, as do
    // infinities, and large finite values stop at the limits.
    if (!std::isfinite(v)) return 0;
    const double r = std::nearbyint(v);  // default rounding mode: halves to even
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}
int RoundToInt(float v) {
    return RoundToInt(static_cast<double>(v));
}

int32_t SaturatingAdd(int32_t a, int64_t b) {
    // Keeps the 64-bit sum from overflowing. The result is unchanged, since a step of 2^40 already
    // saturates whatever a is.
    b = std::clamp<int64_t>(b, -(int64_t{1} << 40), int64_t{1} << 40);
    const int64_t s = static_cast<int64_t>(a) + b;
    if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(s);
}

}  // namespace math
}  // namespace engine
