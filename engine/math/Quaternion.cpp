#include "engine/math/Quaternion.h"

#include <algorithm>

namespace engine {
namespace {
constexpr float kRad2Deg = 57.29577951308232f;

float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f - 1e-4f) a = 0;
  return a;
}

Quaternion FromBasis(const Vector3& X, const Vector3& Y, const Vector3& Z) {
  // Columns X, Y, Z of a rotation matrix.
  float m00 = X.x, m01 = Y.x, m02 = Z.x;
  float m10 = X.y, m11 = Y.y, m12 = Z.y;
  float m20 = X.z, m21 = Y.z, m22 = Z.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = Normalize(*this);
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.9999f) {
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 z = forward.normalized();
  if (z.sqrMagnitude() < 1e-12f) return identity();
  Vector3 x = Vector3::Cross(up, z).normalized();
  if (x.sqrMagnitude() < 1e-12f) {
    // Looking along the up axis: any right vector will do.
    x = Vector3::Cross(std::fabs(z.z) < 0.9f ? Vector3(0, 0, 1) : Vector3(1, 0, 0), z).normalized();
  }
  Vector3 y = Vector3::Cross(z, x);
  return FromBasis(x, y, z);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d > 1 - 1e-6f) return identity();
  if (d < -1 + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3(1, 0, 0), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3(0, 1, 0), a);
    return AngleAxis(180, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  return Normalize({c.x, c.y, c.z, 1 + d});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(Dot(Normalize(a), Normalize(b))), 1.0f);
  return d > 1 - 1e-6f ? 0.0f : std::acos(d) * 2 * kRad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float s = Dot(a, b) < 0 ? -1.0f : 1.0f;
  return Normalize({a.x + (b.x * s - a.x) * t, a.y + (b.y * s - a.y) * t, a.z + (b.z * s - a.z) * t,
                    a.w + (b.w * s - a.w) * t});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b0, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  Quaternion b = b0;
  float d = Dot(a, b);
  if (d < 0) {
    d = -d;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  if (d > 0.9995f) return Lerp(a, b, t);
  float th = std::acos(d);
  float sa = std::sin((1 - t) * th) / std::sin(th), sb = std::sin(t * th) / std::sin(th);
  return Normalize({a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine
