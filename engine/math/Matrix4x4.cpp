/*
 * Computes determinants, inverses, scale and rotation of 4x4 matrices, and builds projection and
 * view matrices. Axes are read from the first three columns, stored four floats apart in m. The
 * view matrix turns world space into a space that looks down -Z, and the perspective projections
 * expect that, since they take w from -z. The projection builders write just the nonzero entries,
 * so they rely on a default-constructed matrix being all zeros.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/RotationMatrix.h"

namespace engine {

// Each s is a 2x2 determinant from the top two rows, and each c one from the bottom two. A product
// pairs two columns with the other two: s0 uses columns 0 and 1, c5 uses 2 and 3. inverse repeats
// this expansion in double instead of calling here.
float Matrix4x4::determinant() const {
  const float* a = m;
  float s0 = a[0] * a[5] - a[4] * a[1];
  float s1 = a[0] * a[9] - a[8] * a[1];
  float s2 = a[0] * a[13] - a[12] * a[1];
  float s3 = a[4] * a[9] - a[8] * a[5];
  float s4 = a[4] * a[13] - a[12] * a[5];
  float s5 = a[8] * a[13] - a[12] * a[9];
  float c5 = a[10] * a[15] - a[14] * a[11];
  float c4 = a[6] * a[15] - a[14] * a[7];
  float c3 = a[6] * a[11] - a[10] * a[7];
  float c2 = a[2] * a[15] - a[14] * a[3];
  float c1 = a[2] * a[11] - a[10] * a[3];
  float c0 = a[2] * a[7] - a[6] * a[3];
  return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

Matrix4x4 Matrix4x4::inverse() const {
  // The adjugate by 2x2 sub-determinants of the top two and bottom two rows (Laplace
  // expansion), in double so that round trips of ordinary transforms come back within float noise.
  double a[4][4];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) a[r][c] = (*this)(r, c);
  double s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  double s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
  double s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
  double s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
  double s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
  double s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
  double c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
  double c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
  double c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
  double c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
  double c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
  double c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
  double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // A singular or non-finite matrix gives the default-constructed one. The test is against exact
  // zero, not a tolerance, because small scales are still invertible: a uniform 0.001 has a
  // determinant of only about 1e-9.
  if (det == 0 || !std::isfinite(det)) return Matrix4x4();
  double k = 1.0 / det;
  double b[4][4] = {
      {a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3, -a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3,
       a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3, -a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3},
      {-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1, a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1,
       -a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1, a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1},
      {a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0, -a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0,
       a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0, -a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0},
      {-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0, a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0,
       -a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0, a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0}};
  // b is already transposed, so it is copied entry for entry; narrowing to float waits until after
  // the scaling by k.
  Matrix4x4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out(r, c) = static_cast<float>(b[r][c] * k);
  return out;
}

bool Matrix4x4::isIdentity() const { return *this == identity; }

// Lengths carry no sign, so mirroring is lost: a scale of (-2, 1, 1) reads as (2, 1, 1).
Vector3 Matrix4x4::lossyScale() const {
  return Vector3(Vector3(m[0], m[1], m[2]).magnitude(), Vector3(m[4], m[5], m[6]).magnitude(),
                 Vector3(m[8], m[9], m[10]).magnitude());
}

Quaternion Matrix4x4::rotation() const {
  Vector3 r = Vector3(m[0], m[1], m[2]).normalized();
  Vector3 u = Vector3(m[4], m[5], m[6]).normalized();
  Vector3 f = Vector3(m[8], m[9], m[10]).normalized();
  // A column without length has no direction to build a basis from.
  if (r == Vector3() || u == Vector3() || f == Vector3()) return Quaternion();
  // A mirrored basis (negative determinant) is taken as a rotation of the unmirrored one.
  if (Vector3::Dot(Vector3::Cross(r, u), f) < 0) r = -r;
  return detail::QuaternionFromBasis(r, u, f);
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
  // fov is the full vertical angle in degrees: 90 gives f = 1, and an aspect of 2 then halves x.
  float f = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // Depth runs from -1 at the near plane to 1 at the far one. With planes 1 and 3 the entries are
  // -2 and -3: z = -1 gives -1 / 1, z = -3 gives 3 / 3. Equal planes would divide by zero.
  r(2, 2) = (zFar + zNear) / (zNear - zFar);
  r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
  r(3, 2) = -1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 r;
  r(0, 0) = 2.0f * zNear / (right - left);
  r(1, 1) = 2.0f * zNear / (top - bottom);
  // The off-centre shift sits in the z column because it must grow with depth to survive the
  // divide by w. It vanishes when left = -right.
  r(0, 2) = (right + left) / (right - left);
  r(1, 2) = (top + bottom) / (top - bottom);
  r(2, 2) = -(zFar + zNear) / (zFar - zNear);
  r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  r(3, 2) = -1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 r;
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = -2.0f / (zFar - zNear);
  // Here w stays 1, so the shift is a plain translation: for 0 to 800, x = 0 lands on -1 and x =
  // 800 on 1. Opposite sides must differ.
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  r(3, 3) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::WorldToCamera(const Vector3& position, const Quaternion& rotation) {
  // inverse(T * R) = transpose(R) * T(-position), then flip Z into the GL view space.
  Matrix4x4 rot = Rotate(rotation);
  Matrix4x4 r = identity;
  for (int row = 0; row < 3; ++row) {
    float sign = row == 2 ? -1.0f : 1.0f;
    // Swapped indices read the transpose, which equals the inverse only for a pure rotation, so
    // the quaternion must have unit length.
    for (int col = 0; col < 3; ++col) r(row, col) = sign * rot(col, row);
    // With no rotation and the camera at z = -10, the world origin gets view z = -10, which is in
    // front of it.
    r(row, 3) = -sign * (rot(0, row) * position.x + rot(1, row) * position.y + rot(2, row) * position.z);
  }
  return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
  // The direction runs from eye to target because WorldToCamera treats +Z as the camera's forward
  // axis before its flip.
  return WorldToCamera(eye, Quaternion::LookRotation(target - eye, up));
}

}  // namespace engine
