#include <gtest/gtest.h>

#include "MathExpect.h"
#include "engine/math/Matrix4x4.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;
using mathtest::SameRotation;

namespace {

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-4f) {
  for (int i = 0; i < 16; ++i)
    if (std::fabs(a.m[i] - b.m[i]) > tol)
      return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
  return ::testing::AssertionSuccess();
}

TEST(Matrix4x4, StorageIsColumnMajor) {
  Matrix4x4 t = Matrix4x4::Translate(Vector3(1, 2, 3));
  EXPECT_EQ(t.m[12], 1);
  EXPECT_EQ(t.m[13], 2);
  EXPECT_EQ(t.m[14], 3);
  EXPECT_EQ(t(0, 3), 1);
  EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
  EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 1));
  EXPECT_EQ(t.GetPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(t.data(), t.m);
  Matrix4x4 z;
  EXPECT_EQ(z, Matrix4x4::zero);
  EXPECT_TRUE(Matrix4x4::identity.isIdentity());
  EXPECT_FALSE(t.isIdentity());
  z.SetRow(1, Vector4(1, 2, 3, 4));
  EXPECT_EQ(z(1, 2), 3);
  z.SetColumn(0, Vector4(9, 8, 7, 6));
  EXPECT_EQ(z(3, 0), 6);
}

TEST(Matrix4x4, TRSScalesThenRotatesThenMoves) {
  Quaternion q = Quaternion::Euler(0, 90, 0);
  Matrix4x4 m = Matrix4x4::TRS(Vector3(10, 0, 0), q, Vector3(2, 2, 2));
  EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward), Vector3(12, 0, 0)));
  EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::forward), Vector3(12, 0, 0)));
  EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), Vector3(2, 0, 0)));
  EXPECT_TRUE(NearMatrix(m, Matrix4x4::Translate(Vector3(10, 0, 0)) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(Vector3(2, 2, 2))));
  EXPECT_TRUE(Near(m.lossyScale(), Vector3(2, 2, 2)));
  EXPECT_TRUE(SameRotation(m.rotation(), q));
  Matrix4x4 ns = Matrix4x4::TRS(Vector3(), Quaternion::Euler(10, 20, 30), Vector3(1, 3, 0.5f));
  EXPECT_TRUE(Near(ns.lossyScale(), Vector3(1, 3, 0.5f)));
  EXPECT_TRUE(SameRotation(ns.rotation(), Quaternion::Euler(10, 20, 30)));
}

TEST(Matrix4x4, InverseRoundTrips) {
  const struct {
    Vector3 pos, euler, scale;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {{1, 2, 3}, {30, 45, 60}, {1, 1, 1}},
      {{-5, 0.5f, 100}, {-80, 190, 10}, {2, 0.5f, 3}},
      {{100, -200, 3}, {90, 0, 0}, {0.1f, 0.1f, 0.1f}},
  };
  for (const auto& c : cases) {
    Matrix4x4 m = Matrix4x4::TRS(c.pos, Quaternion::Euler(c.euler), c.scale);
    Matrix4x4 inv = m.inverse();
    // Products of float matrices with large translations cancel terms of that size: allow for it.
    float tol = 1e-4f + 4e-7f * c.pos.magnitude() / c.scale.x;
    EXPECT_TRUE(NearMatrix(m * inv, Matrix4x4::identity, tol)) << c.pos;
    EXPECT_TRUE(NearMatrix(inv * m, Matrix4x4::identity, tol)) << c.pos;
    EXPECT_TRUE(NearMatrix(inv.inverse(), m, 1e-3f)) << c.pos;
    Vector3 p(3, -4, 5);
    EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f)) << c.pos;
  }
  Matrix4x4 proj = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
  EXPECT_TRUE(NearMatrix(proj * Matrix4x4::Inverse(proj), Matrix4x4::identity));
  // Singular: the zero matrix.
  EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero);
  EXPECT_EQ(Matrix4x4().inverse(), Matrix4x4::zero);
}

TEST(Matrix4x4, DeterminantAndTranspose) {
  EXPECT_NEAR(Matrix4x4::Scale(Vector3(2, 3, 4)).determinant(), 24, 1e-5f);
  EXPECT_NEAR(Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30)).determinant(), 1, 1e-5f);
  EXPECT_NEAR(Matrix4x4::Scale(Vector3(-1, 1, 1)).determinant(), -1, 1e-6f);
  Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(5, 6, 7), Vector3(1, 2, 3));
  Matrix4x4 t = m.transpose();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), m(c, r));
  EXPECT_EQ(Matrix4x4::Transpose(t), m);
  // A rotation's inverse is its transpose.
  Matrix4x4 rot = Matrix4x4::Rotate(Quaternion::Euler(33, 66, 99));
  EXPECT_TRUE(NearMatrix(rot.inverse(), rot.transpose()));
}

TEST(Matrix4x4, MultiplyByVector4) {
  Matrix4x4 m = Matrix4x4::Translate(Vector3(1, 2, 3));
  EXPECT_EQ(m * Vector4(0, 0, 0, 1), Vector4(1, 2, 3, 1));
  EXPECT_EQ(m * Vector4(1, 1, 1, 0), Vector4(1, 1, 1, 0));
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToGLDepth) {
  float n = 0.5f, f = 100;
  Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, n, f);
  // View space looks down -Z.
  EXPECT_TRUE(Near(p.MultiplyPoint(Vector3(0, 0, -n)), Vector3(0, 0, -1)));
  EXPECT_TRUE(Near(p.MultiplyPoint(Vector3(0, 0, -f)), Vector3(0, 0, 1), 1e-3f));
  // 90 degrees vertical: the top edge at y = distance; aspect 2: the right edge at x = 2 * distance.
  EXPECT_TRUE(Near(p.MultiplyPoint(Vector3(0, 10, -10)), Vector3(0, 1, p.MultiplyPoint(Vector3(0, 0, -10)).z)));
  EXPECT_NEAR(p.MultiplyPoint(Vector3(20, 0, -10)).x, 1, 1e-5f);
  Matrix4x4 fr = Matrix4x4::Frustum(-n * 2, n * 2, -n, n, n, f);
  EXPECT_TRUE(NearMatrix(fr, p));
}

TEST(Matrix4x4, Ortho) {
  Matrix4x4 o = Matrix4x4::Ortho(0, 1080, 0, 1920, -1, 1);
  EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(0, 0, 0)), Vector3(-1, -1, 0)));
  EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(1080, 1920, 0)), Vector3(1, 1, 0)));
  EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(540, 960, 1)), Vector3(0, 0, -1)));  // view z = -near
  Matrix4x4 o2 = Matrix4x4::Ortho(-5, 5, -5, 5, 0.1f, 50);
  EXPECT_NEAR(o2.MultiplyPoint(Vector3(0, 0, -0.1f)).z, -1, 1e-5f);
  EXPECT_NEAR(o2.MultiplyPoint(Vector3(0, 0, -50)).z, 1, 1e-5f);
}

TEST(Matrix4x4, LookAtIsAViewMatrix) {
  Vector3 eye(0, 5, -10), target(0, 0, 0);
  Matrix4x4 v = Matrix4x4::LookAt(eye, target);
  EXPECT_TRUE(Near(v.MultiplyPoint3x4(eye), Vector3::zero));
  // The target straight ahead, down -Z, at its distance.
  float d = Vector3::Distance(eye, target);
  EXPECT_TRUE(Near(v.MultiplyPoint3x4(target), Vector3(0, 0, -d)));
  // World right stays right on screen, world up stays up.
  Vector3 r = v.MultiplyVector(Vector3::right);
  EXPECT_NEAR(r.x, 1, 1e-5f);
  EXPECT_GT(v.MultiplyVector(Vector3::up).y, 0.0f);
  // It is Scale(1, 1, -1) * inverse(the camera's pose).
  Quaternion rot = Quaternion::LookRotation(target - eye);
  Matrix4x4 pose = Matrix4x4::TRS(eye, rot, Vector3::one);
  EXPECT_TRUE(NearMatrix(v, Matrix4x4::Scale(Vector3(1, 1, -1)) * pose.inverse()));
  EXPECT_TRUE(NearMatrix(Matrix4x4::WorldToCamera(eye, rot), v));
  // A camera at rest at the origin looks down +Z in the world: +Z maps to -Z.
  Matrix4x4 rest = Matrix4x4::WorldToCamera(Vector3::zero, Quaternion::identity);
  EXPECT_TRUE(Near(rest.MultiplyPoint3x4(Vector3(1, 2, 3)), Vector3(1, 2, -3)));
  // Through the projection: a point ahead lands in the middle of the screen, inside the depth range.
  Matrix4x4 clip = Matrix4x4::Perspective(60, 9.0f / 16.0f, 0.3f, 100) * v;
  Vector3 ndc = clip.MultiplyPoint(target);
  EXPECT_NEAR(ndc.x, 0, 1e-5f);
  EXPECT_NEAR(ndc.y, 0, 1e-5f);
  EXPECT_GT(ndc.z, -1.0f);
  EXPECT_LT(ndc.z, 1.0f);
  // A point to the world right is to the screen right.
  EXPECT_GT(clip.MultiplyPoint(target + Vector3::right).x, 0.0f);
  EXPECT_GT(clip.MultiplyPoint(target + Vector3::up).y, 0.0f);
}

TEST(Matrix4x4, RotateMatchesQuaternionComposition) {
  Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::Euler(-40, 50, 60);
  EXPECT_TRUE(NearMatrix(Matrix4x4::Rotate(a * b), Matrix4x4::Rotate(a) * Matrix4x4::Rotate(b)));
}

}  // namespace

namespace {

TEST(Matrix4x4, FrontFacesStayClockwiseOnScreen) {
  // A triangle facing a camera, clockwise as the camera sees it (the front-face rule), with the
  // normal Cross(b - a, c - a) pointing back at the camera.
  Vector3 eye(3, 2, -6), target(0, 0, 0);
  Vector3 toEye = (eye - target).normalized();
  Quaternion face = Quaternion::LookRotation(-toEye);  // the triangle's +Z away from the camera
  Vector3 a = target + face * Vector3(0, 0, 0), b = target + face * Vector3(0, 1, 0), c = target + face * Vector3(1, 0, 0);
  EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), toEye), 0.0f);
  Matrix4x4 clip = Matrix4x4::Perspective(60, 1, 0.3f, 100) * Matrix4x4::LookAt(eye, target);
  Vector3 na = clip.MultiplyPoint(a), nb = clip.MultiplyPoint(b), nc = clip.MultiplyPoint(c);
  float signedArea = (nb.x - na.x) * (nc.y - na.y) - (nc.x - na.x) * (nb.y - na.y);
  EXPECT_LT(signedArea, 0.0f);  // negative: clockwise in GL's x-right, y-up NDC
}

}  // namespace
