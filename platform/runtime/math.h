// Small value types shared by the engine and the game: vectors, colours, 2D transforms.
#pragma once
#include <cmath>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  bool operator==(const Vec3&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

// t is not clamped: from 2 to 10, 0.25 gives 4 and 1.5 gives 14.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// 2D affine transform: p' = M * p + t, with M = [a c; b d].
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 FromTRS(Vec3 pos, float rotDeg, Vec3 scale) {
    float r = rotDeg * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    // (a, b) and (c, d) are the x and y axes after scaling and turning: 90 degrees with scale (2,
    // 3) sends (1, 0) to (0, 2) and (0, 1) to (-3, 0). The z parts of pos and scale are not used.
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y};
  }
  Affine2 operator*(const Affine2& o) const {  // this applied after o
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out tx and ty, so a difference between two points is turned and scaled but not shifted.
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Det() const { return a * d - b * c; }
  Affine2 Inverse() const {
    float det = Det();
    // With a scale of 0 on an axis there is no inverse; the identity is returned instead of
    // infinities.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Splits into translation, rotation (degrees) and scale; a negative determinant goes to scale x.
  void Decompose(Vec2& pos, float& rotDeg, Vec2& scale) const {
    pos = {tx, ty};
    float sx = std::sqrt(a * a + b * b);
    float sy = std::sqrt(c * c + d * d);
    if (Det() < 0) sx = -sx;
    float r = std::atan2(b, a);
    // The mirrored x axis is turned round before its angle is read, so scale (-2, 1) without
    // rotation comes back unchanged. Scale (1, -1) comes back as (-1, 1) with a half turn, which
    // is the same matrix.
    if (sx < 0) r = std::atan2(-b, -a);
    rotDeg = r * 180.0f / 3.14159265358979f;
    scale = {sx, sy};
  }
};

}  // namespace eng
