/*
 * Implements the quaternion, rounding and number-to-text helpers. Rotations are built from half
 * angles and combined by multiplication, where the right-hand factor acts first; Euler and
 * EulerAngles must agree on that order. Slerp is split in two: Between does the work that depends
 * only on the end points, and At evaluates one point.
 */
#include "platform/core/Math.h"

#include <charconv>

namespace engine {

// The axis need not be unit length. 90 degrees about z gives a half angle of 45 and so (0, 0,
// 0.7071, 0.7071).
Quat Quat::AxisAngle(Vec3 axis, float degrees) {
  Vec3 n = axis.Normalized();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  return AxisAngle({0, 1, 0}, yDeg) * AxisAngle({1, 0, 0}, xDeg) * AxisAngle({0, 0, 1}, zDeg);
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w,
          w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::Rotate(Vec3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vec3 q{x, y, z};
  auto cross = [](Vec3 a, Vec3 b) {
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  // Valid for unit quaternions only. Turning (1, 0, 0) by 90 degrees about z: t is (0, 1.414, 0),
  // v + t * w is (1, 1, 0), and the last cross product adds (-1, 0, 0), leaving (0, 1, 0).
  Vec3 t = cross(q, v) * 2.0f;
  return v + t * w + cross(q, t);
}

static float Wrap360(float d) {
  // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle plus 360 can round to 360 itself; this keeps the result below 360.
  if (d >= 359.9995f) d = 0;
  return d;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): q = qy * qx * qz.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can push the sine just past 1, where asin would return NaN.
  sinX = Clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // Within about 0.8 degrees of straight up or down, y and z turn about the same axis and cannot
  // be told apart, so z is set to 0 and y carries the whole turn.
  if (std::fabs(sinX) > 0.9999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2.0f * (x * z - w * y), 1 - 2.0f * (y * y + z * z)) * kRad2Deg * -1.0f;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2.0f * (x * z + w * y), 1 - 2.0f * (x * x + y * y)) * kRad2Deg;
    ez = std::atan2(2.0f * (x * y + w * z), 1 - 2.0f * (x * x + z * z)) * kRad2Deg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

float Quat::ZAngle() const {
  // Angle of the rotated x axis in the xy plane.
  Vec3 ax = Rotate({1, 0, 0});
  return std::atan2(ax.y, ax.x) * kRad2Deg;
}

SlerpPath SlerpPath::Between(Quat a, Quat b) {
  SlerpPath p;
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping b when the dot product is negative takes the shorter
  // arc.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  p.a = a;
  p.b = b;
  // Near-equal ends would divide by a sine close to 0. This also keeps a dot product rounded above
  // 1 away from acos.
  p.linear = d > 0.9995f;
  if (!p.linear) {
    p.theta = std::acos(d);
    p.sinTheta = std::sin(p.theta);
  }
  return p;
}

Quat SlerpPath::At(float t) const {
  float k0, k1;
  if (linear) {
    k0 = 1 - t; k1 = t;
  } else {
    k0 = std::sin((1 - t) * theta) / sinTheta;
    k1 = std::sin(t * theta) / sinTheta;
  }
  Quat r{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1};
  float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
  return {r.x / n, r.y / n, r.z / n, r.w / n};
}

Quat Slerp(Quat a, Quat b, float t) { return SlerpPath::Between(a, b).At(t); }

float AngleBetween(Quat a, Quat b) {
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  // The dot product is the cosine of half the angle, hence the doubling; the result lies in 0 to
  // 180.
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

int RoundHalfToEven(float v) {
  // Worked out by hand rather than through the FPU rounding mode, which other code may change.
  if (std::isnan(v)) return 0;
  float lower = std::floor(v);
  float diff = v - lower;  // exact for floats
  float r = lower;
  // 2.5 has the even lower neighbour 2 and stays there; 3.5 goes up to 4, and -2.5, with lower -3,
  // goes up to -2.
  if (diff > 0.5f) r = lower + 1;
  else if (diff == 0.5f) r = std::fmod(lower, 2.0f) == 0 ? lower : lower + 1;
  // Casting an out-of-range float to int is undefined, so large values and infinities saturate
  // first.
  if (r >= 2147483647.0f) return INT32_MAX;
  if (r <= -2147483648.0f) return INT32_MIN;
  return static_cast<int>(r);
}

std::string ShortestDecimal(float v) {
  // Plain digits, never exponent form ("1000000", not "1e+06"): these numbers end up on screen.
  if (v == 0) return "0";  // also for -0
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  // to_chars writes no terminating zero, so the end comes from res.ptr.
  return std::string(buf, res.ptr);
}

}  // namespace engine
