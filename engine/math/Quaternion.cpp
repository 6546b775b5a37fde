#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/RotationMatrix.h"

namespace engine {

namespace {

// Degrees into [0, 360); values a hair under 360 (float noise around 0) read as 0.
float Wrap360(double degrees) {
  double a = std::fmod(degrees, 360.0);
  if (a < 0) a += 360.0;
  if (a >= 360.0 - 1e-4) a = 0;
  float f = static_cast<float>(a);
  return f == 0.0f ? 0.0f : f;  // no -0
}

// Most Euler rotations turn about one or two axes: a zero angle needs no sine (sin of +-0 is
// that zero, cos is 1, exactly what the functions give).
inline void SinCos(float h, float& s, float& c) {
  if (h == 0) {
    s = h;
    c = 1;
  } else {
    s = std::sin(h);
    c = std::cos(h);
  }
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  // q = Y * X * Z, so that Z is applied first, then X, then Y.
  float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
  float sx, cx, sy, cy, sz, cz;
  SinCos(hx, sx, cx);
  SinCos(hy, sy, cy);
  SinCos(hz, sz, cz);
  return Quaternion(cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
                    cy * cx * cz + sy * sx * sz);
}

Vector3 Quaternion::eulerAngles() const {
  // From the rotation matrix M = Ry * Rx * Rz, in double for headroom near the poles:
  // M12 = -sin x, M10 = cos x sin z, M11 = cos x cos z, M02 = sin y cos x, M22 = cos y cos x.
  double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  if (!(n > 0)) return Vector3();
  double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
  double m02 = 2 * (qx * qz + qw * qy), m22 = 1 - 2 * (qx * qx + qy * qy);
  double m10 = 2 * (qx * qy + qw * qz), m11 = 1 - 2 * (qx * qx + qz * qz);
  double m12 = 2 * (qy * qz - qw * qx);
  double m00 = 1 - 2 * (qy * qy + qz * qz), m20 = 2 * (qx * qz - qw * qy);
  double cosX = std::sqrt(m10 * m10 + m11 * m11);
  double ex = std::atan2(-m12, cosX), ey, ez;
  // Below this cos x, float noise in the matrix would swamp y and z: treat as gimbal lock.
  if (cosX > 2e-4) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Locked: only y - z (x = +90) or y + z (x = -90) is defined; put it all in y.
    ez = 0;
    ey = std::atan2(-m20, m00);
  }
  constexpr double r2d = 180.0 / 3.14159265358979323846;
  return Vector3(Wrap360(ex * r2d), Wrap360(ey * r2d), Wrap360(ez * r2d));
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Quaternion q = Normalize(*this);
  float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  angle = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
  if (s < 1e-7f) {
    axis = Vector3(1, 0, 0);
    angle = q.w >= 0 ? 0.0f : 360.0f;
    return;
  }
  axis = Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  float m = axis.magnitude();
  if (!(m > 1e-12f)) return Quaternion();
  float h = angle * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h) / m;
  return Quaternion(axis.x * s, axis.y * s, axis.z * s, std::cos(h));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  float fm = forward.magnitude();
  if (!(fm > 1e-12f)) return Quaternion();
  Vector3 f = forward / fm;
  Vector3 r = Vector3::Cross(upwards, f);
  float rm = r.magnitude();
  float um = upwards.magnitude();
  if (!(rm > 1e-6f * um) || !(um > 0)) return FromToRotation(Vector3(0, 0, 1), f);
  r = r / rm;
  Vector3 u = Vector3::Cross(f, r);
  return detail::QuaternionFromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  float ma = from.magnitude(), mb = to.magnitude();
  if (!(ma > 1e-12f) || !(mb > 1e-12f)) return Quaternion();
  Vector3 a = from / ma, b = to / mb;
  float d = Vector3::Dot(a, b);
  if (d < -1.0f + 1e-6f) {
    // Opposite: half a turn about any perpendicular axis.
    Vector3 axis = Vector3::Cross(Vector3(1, 0, 0), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3(0, 1, 0), a);
    axis = axis.normalized();
    return Quaternion(axis.x, axis.y, axis.z, 0);
  }
  Vector3 c = Vector3::Cross(a, b);
  float s = std::sqrt((1.0f + d) * 2.0f);
  return Normalize(Quaternion(c.x / s, c.y / s, c.z / s, s * 0.5f));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b0, float t) {
  Quaternion b = b0;
  float cosom = Dot(a, b);
  if (cosom < 0) {  // the short way round
    cosom = -cosom;
    b = Quaternion(-b.x, -b.y, -b.z, -b.w);
  }
  float wa, wb;
  if (cosom > 0.9995f) {
    // Nearly the same: linear is exact enough and avoids dividing by a tiny sine.
    wa = 1.0f - t;
    wb = t;
  } else {
    float omega = std::acos(Mathf::Min(cosom, 1.0f));
    float sinom = std::sin(omega);
    wa = std::sin((1.0f - t) * omega) / sinom;
    wb = std::sin(t * omega) / sinom;
  }
  return Normalize(Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w));
}

}  // namespace engine
