#pragma once
// Small value types shared by every layer: vectors, rotations, colours. World units, degrees.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

/// Degrees per radian.
inline constexpr float kRad2Deg = 57.29578f;
/// Radians per degree.
inline constexpr float kDeg2Rad = 0.017453292f;

/// A 2D vector of floats (world units unless said otherwise).
struct Vec2 {
  float x = 0, y = 0;  ///< components; default 0
  constexpr Vec2() = default;
  /// From its two components.
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  /// Componentwise sum, difference, negation, scaling and their assignments.
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  /// Squared length (no square root).
  float SqrLength() const { return x * x + y * y; }
  /// Length.
  float Length() const { return std::sqrt(SqrLength()); }
  /// Unit vector, or (0, 0) for vectors shorter than 1e-5.
  Vec2 Normalized() const { float l = Length(); return l > 1e-5f ? *this / l : Vec2{}; }
};
/// Scaling from the left.
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
/// Dot product.
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

/// A 3D vector of floats: x right, y up, z depth (world units unless said otherwise).
struct Vec3 {
  float x = 0, y = 0, z = 0;  ///< components; default 0
  constexpr Vec3() = default;
  /// From its components; z 0 by default.
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  /// A 2D vector with a depth.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  /// Componentwise sum, difference, negation, scaling and their assignments.
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  /// The x and y components.
  constexpr Vec2 xy() const { return {x, y}; }
  /// Squared length (no square root).
  float SqrLength() const { return x * x + y * y + z * z; }
  /// Length.
  float Length() const { return std::sqrt(SqrLength()); }
  /// Unit vector, or (0, 0, 0) for vectors shorter than 1e-5.
  Vec3 Normalized() const { float l = Length(); return l > 1e-5f ? *this / l : Vec3{}; }
};
/// Scaling from the left.
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
/// Componentwise product.
inline Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
/// Distance between two points.
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
/// a + (b - a) t, not clamped.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
/// Moves `from` towards `to` by at most `maxStep`, never overshooting.
inline Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  Vec3 d = to - from;
  float len = d.Length();
  if (len <= maxStep || len == 0.0f) return to;
  return from + d / len * maxStep;
}

/// Unit quaternion. Euler angles are degrees, applied z first, then x, then y.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;  ///< components; default the identity
  /// No rotation.
  static Quat Identity() { return {}; }
  /// A rotation of `degrees` about `axis` (any length above 0).
  static Quat AxisAngle(Vec3 axis, float degrees);
  /// From Euler angles in degrees (z first, then x, then y).
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  /// From Euler angles in degrees held in a vector.
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
  /// A rotation about the depth axis, counter-clockwise, degrees.
  static Quat Z(float degrees) { return AxisAngle({0, 0, 1}, degrees); }
  /// This rotation after `o`.
  Quat operator*(const Quat& o) const;
  /// `v` rotated.
  Vec3 Rotate(Vec3 v) const;
  /// The opposite rotation.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  /// Euler angles in degrees, each in [0, 360).
  Vec3 EulerAngles() const;
  /// The rotation about z alone, in degrees (-180, 180].
  float ZAngle() const;
  bool operator==(const Quat&) const = default;
};
Quat Slerp(Quat a, Quat b, float t);  ///< shortest way

/// Slerp's path from `a` to `b`, worked out once: points along it then cost two sines instead of
/// five transcendentals (a tween turns along one path every frame). At(t) equals Slerp(a, b, t).
struct SlerpPath {
  Quat a, b;             ///< the ends, b on a's side of the sphere
  float theta = 0;       ///< angle between them, radians (unused when `linear`)
  float sinTheta = 0;
  bool linear = true;    ///< nearly the same rotation: blended straight, then normalised
  static SlerpPath Between(Quat a, Quat b);
  Quat At(float t) const;  ///< t = 0 at a, 1 at b
};
float AngleBetween(Quat a, Quat b);   ///< degrees

/// A colour with alpha, each part 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;  ///< red, green, blue, alpha in 0..1; default opaque white
  constexpr bool operator==(const Color&) const = default;
  /// Opaque white.
  static constexpr Color White() { return {1, 1, 1, 1}; }
};

template <class T> constexpr T Clamp(T v, T lo, T hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

/// Nearest integer with halves going to the even neighbour, in single precision.
int RoundHalfToEven(float v);

/// Shortest decimal form of a float ("12", "12.5").
std::string ShortestDecimal(float v);

}  // namespace engine
