#pragma once
// A 4x4 matrix for transforms and projections.
//
// Storage is column-major, m[column * 4 + row], so a GL renderer can upload m as it is
// (glUniformMatrix4fv(location, 1, GL_FALSE, matrix.m)). Vectors are columns: M * v, and
// A * B applies B first. The translation sits in m[12], m[13], m[14].
//
// Camera convention (as in OpenGL): the world is left-handed
// (+Z forward); view space is right-handed with the camera looking down -Z, +X right, +Y up, so a
// view matrix is Scale(1, 1, -1) * inverse(camera pose). Perspective, Frustum and Ortho are the
// OpenGL projections of that view space to clip space (depth -1 at near, +1 at far). A triangle
// wound clockwise in the world as seen from its front stays clockwise on screen: a GL renderer
// culling back faces sets glFrontFace(GL_CW).
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
  float m[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // column-major

  // All zero; use identity for a neutral matrix.
  constexpr Matrix4x4() = default;
  // From four columns.
  constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
      : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

  static const Matrix4x4 identity;
  static const Matrix4x4 zero;

  // Element at row, column.
  constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
  constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
  // Element by index in the column-major storage.
  constexpr float& operator[](int index) { return m[index]; }
  constexpr float operator[](int index) const { return m[index]; }
  const float* data() const { return m; }

  constexpr Vector4 GetColumn(int c) const { return Vector4(m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]); }
  constexpr Vector4 GetRow(int r) const { return Vector4(m[r], m[4 + r], m[8 + r], m[12 + r]); }
  constexpr void SetColumn(int c, const Vector4& v) {
    m[c * 4] = v.x; m[c * 4 + 1] = v.y; m[c * 4 + 2] = v.z; m[c * 4 + 3] = v.w;
  }
  constexpr void SetRow(int r, const Vector4& v) { m[r] = v.x; m[4 + r] = v.y; m[8 + r] = v.z; m[12 + r] = v.w; }
  // The translation part.
  constexpr Vector3 GetPosition() const { return Vector3(m[12], m[13], m[14]); }
  // The rotation of a TRS matrix (scale removed, assuming no shear).
  Quaternion rotation() const;
  // The scale of a TRS matrix: the lengths of the first three columns.
  Vector3 lossyScale() const;

  float determinant() const;
  // The general inverse; a singular matrix gives the zero matrix.
  Matrix4x4 inverse() const;
  constexpr Matrix4x4 transpose() const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) r.m[rr * 4 + c] = m[c * 4 + rr];
    return r;
  }
  bool isIdentity() const;

  // Full projective transform of a point (divides by w).
  Vector3 MultiplyPoint(const Vector3& p) const {
    float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    w = 1.0f / w;
    return Vector3(x * w, y * w, z * w);
  }
  // Affine transform of a point (the bottom row is taken as 0 0 0 1): the fast path for TRS.
  constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
    return Vector3(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                   m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
  }
  // A direction: no translation.
  constexpr Vector3 MultiplyVector(const Vector3& v) const {
    return Vector3(m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                   m[2] * v.x + m[6] * v.y + m[10] * v.z);
  }

  static Matrix4x4 Inverse(const Matrix4x4& a) { return a.inverse(); }
  static constexpr Matrix4x4 Transpose(const Matrix4x4& a) { return a.transpose(); }
  static float Determinant(const Matrix4x4& a) { return a.determinant(); }

  static constexpr Matrix4x4 Translate(const Vector3& v) {
    Matrix4x4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
    r.m[12] = v.x; r.m[13] = v.y; r.m[14] = v.z;
    return r;
  }
  static constexpr Matrix4x4 Scale(const Vector3& v) {
    Matrix4x4 r;
    r.m[0] = v.x; r.m[5] = v.y; r.m[10] = v.z; r.m[15] = 1;
    return r;
  }
  static constexpr Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3(), q, Vector3(1, 1, 1)); }
  // Translation * Rotation * Scale: scales, then rotates, then moves (an object's local-to-world).
  static constexpr Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = 2 * (xy + wz) * s.x;
    r.m[2] = 2 * (xz - wy) * s.x;
    r.m[4] = 2 * (xy - wz) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = 2 * (yz + wx) * s.y;
    r.m[8] = 2 * (xz + wy) * s.z;
    r.m[9] = 2 * (yz - wx) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[12] = pos.x; r.m[13] = pos.y; r.m[14] = pos.z; r.m[15] = 1;
    return r;
  }

  // Projections (see the top of this file). fov is the vertical field of view in degrees;
  // aspect is width / height.
  static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
  static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // The view matrix (world to view space) of a camera at eye looking at target with up as
  // close to upwards as it can be. To place an object instead:
  // TRS(eye, Quaternion::LookRotation(target - eye, up), Vector3::one).
  static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3(0, 1, 0));
  // The view matrix of a camera with this world position and rotation (unscaled).
  static Matrix4x4 WorldToCamera(const Vector3& position, const Quaternion& rotation);
};

inline constexpr Matrix4x4 Matrix4x4::identity{Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0),
                                               Vector4(0, 0, 0, 1)};
inline constexpr Matrix4x4 Matrix4x4::zero{};

constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      r.m[c * 4 + row] = a.m[row] * b.m[c * 4] + a.m[4 + row] * b.m[c * 4 + 1] + a.m[8 + row] * b.m[c * 4 + 2] +
                         a.m[12 + row] * b.m[c * 4 + 3];
    }
  }
  return r;
}
constexpr Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
  return Vector4(a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
                 a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
                 a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
                 a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w);
}
// Say which: MultiplyPoint, MultiplyPoint3x4 or MultiplyVector (a Vector3 would otherwise
// silently become a direction, w = 0).
Vector4 operator*(const Matrix4x4& a, const Vector3& v) = delete;
// Exact, element by element.
constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i)
    if (a.m[i] != b.m[i]) return false;
  return true;
}
constexpr bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

}  // namespace engine
