#pragma once
// Internal to the maths module: a rotation quaternion from an orthonormal basis.
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

// r, u, f are the images of +X, +Y, +Z (the matrix columns). Shepperd's method: divide by the
// largest of the four candidates so that no branch loses precision.
inline Quaternion QuaternionFromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  float m00 = r.x, m10 = r.y, m20 = r.z;
  float m01 = u.x, m11 = u.y, m21 = u.z;
  float m02 = f.x, m12 = f.y, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = Quaternion((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s);
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = Quaternion(0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = Quaternion((m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s);
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = Quaternion((m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s);
  }
  if (q.w < 0) q = Quaternion(-q.x, -q.y, -q.z, -q.w);  // one sign, for stable read-backs
  return Quaternion::Normalize(q);
}

}  // namespace engine::detail
