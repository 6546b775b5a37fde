/*
 * Checks the camera's conversions between world, viewport, screen and ray, and how the main camera
 * is chosen. The table cases send world points to the screen and back under several projections,
 * poses and viewport rects. The later tests use views simple enough to work out by hand. Results
 * depend on the screen size, so each conversion test sets it before using the camera.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct CameraCase {
  const char* name;
  bool orthographic;
  Rect rect;
  Vector3 position;
  Vector3 euler;
};

class CameraConversions : public ::testing::TestWithParam<CameraCase> {};

// Compares each axis by itself, so a failure shows which one is off. It is reported at these
// lines, not at the caller's.
void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_P(CameraConversions, WorldScreenRayRoundTrip) {
  test::TestWorld tw;
  Screen::SetSize(540, 960);
  const CameraCase& c = GetParam();
  auto* go = GameObject::Create("Cam");
  go->transform()->SetPosition(c.position);
  go->transform()->SetEulerAngles(c.euler);
  auto* cam = go->AddComponent<Camera>();
  cam->orthographic = c.orthographic;
  cam->rect = c.rect;

  const Vector3 points[] = {Vector3(0, 0, 0), Vector3(1.5f, -0.5f, 2), Vector3(-2, 3, 6)};
  for (const Vector3& world : points) {
    Vector3 screen = cam->WorldToScreenPoint(world);
    // The z of a screen point is its depth, and the way back below relies on it. A point at or
    // behind the camera has no meaningful screen position, so the case stops here.
    ASSERT_GT(screen.z, 0) << "point behind the camera in case " << c.name;
    // Back from the screen point at the same depth.
    ExpectNear(cam->ScreenToWorldPoint(screen), world, 1e-3f);
    // The ray through the screen point passes through the world point.
    Ray ray = cam->ScreenPointToRay(screen);
    EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5f);
    Vector3 toPoint = world - ray.origin;
    // With a unit direction, the dot product is the distance along the ray to the spot nearest the
    // point. If that spot equals the point, the ray passes through it, which is why the length is
    // checked first.
    float along = Vector3::Dot(toPoint, ray.direction);
    EXPECT_GT(along, 0);
    ExpectNear(ray.GetPoint(along), world, 1e-3f);
    // Viewport and screen agree through the camera's pixel rect.
    Vector3 vp = cam->WorldToViewportPoint(world);
    // This tolerance is looser because the values are pixels, up to hundreds. In the viewport case
    // the rect covers 270 by 480 pixels starting at (270, 240), so viewport (0.5, 0.5) is screen
    // (405, 480).
    ExpectNear(cam->ViewportToScreenPoint(vp), screen, 1e-2f);
    ExpectNear(cam->ViewportPointToRay(vp).direction, ray.direction, 1e-4f);
  }
}

// The orthographic camera looks straight down from y = 10, so even the highest test point, at y =
// 3, is 7 in front of it. Names become test names, hence the underscores.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraConversions,
    ::testing::Values(CameraCase{"perspective", false, Rect(0, 0, 1, 1), Vector3(0, 1, -10), Vector3(0, 0, 0)},
                      CameraCase{"perspective_turned", false, Rect(0, 0, 1, 1), Vector3(3, 5, -8), Vector3(20, -15, 5)},
                      CameraCase{"orthographic", true, Rect(0, 0, 1, 1), Vector3(0, 10, 0), Vector3(90, 0, 0)},
                      CameraCase{"perspective_viewport", false, Rect(0.5f, 0.25f, 0.5f, 0.5f), Vector3(0, 2, -9),
                                 Vector3(10, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ScreenCentreLooksAlongForwardAndCornersMatchTheView) {
  test::TestWorld tw;
  Screen::SetSize(540, 960);
  auto* go = GameObject::Create("Cam");
  auto* cam = go->AddComponent<Camera>();
  cam->fieldOfView = 90;
  Ray r = cam->ScreenPointToRay(Vector2(270, 480));
  ExpectNear(r.direction, Vector3(0, 0, 1), 1e-5f);
  // The ray starts on the near plane, not at the camera's position.
  EXPECT_NEAR(r.origin.z, cam->nearClipPlane, 1e-5f);
  // Top edge of a 90 degree view: up as much as forward. Origin is bottom left.
  Vector3 top = cam->ScreenToWorldPoint(Vector3(270, 960, 2));
  ExpectNear(top, Vector3(0, 2, 2), 1e-4f);
  // The field of view is vertical, so the width follows from the aspect: at depth 2 the right edge
  // is at 2 * 540 / 960 = 1.125 and must land on pixel 540.
  Vector3 right = cam->WorldToScreenPoint(Vector3(2 * 540.0f / 960.0f, 0, 2));
  EXPECT_NEAR(right.x, 540, 1e-2f);
  EXPECT_NEAR(cam->aspect(), 540.0f / 960.0f, 1e-6f);
}

TEST(Camera, OrthographicSizeIsHalfTheHeight) {
  test::TestWorld tw;
  Screen::SetSize(800, 400);
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 3;
  // A size of 3 puts the top edge 3 above the centre, and the 2:1 screen puts the right edge at 6.
  ExpectNear(cam->ScreenToWorldPoint(Vector3(800, 400, 5)), Vector3(6, 3, 5), 1e-4f);
  // Even the corner ray points straight ahead, as orthographic rays are parallel.
  ExpectNear(cam->ScreenPointToRay(Vector2(0, 0)).direction, Vector3(0, 0, 1), 1e-6f);
}

TEST(Camera, MainIsTheTaggedEnabledCameraElseTheFirst) {
  test::TestWorld tw;
  EXPECT_EQ(Camera::main(), nullptr);
  auto* a = GameObject::Create("A")->AddComponent<Camera>();
  auto* bGo = GameObject::Create("B");
  auto* b = bGo->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), a);
  bGo->tag = "MainCamera";
  EXPECT_EQ(Camera::main(), b);
  // A tag on a disabled camera no longer counts, so the choice falls back to A.
  b->SetEnabled(false);
  EXPECT_EQ(Camera::main(), a);
  a->gameObject()->SetActive(false);
  // B is still disabled and A's object is now inactive, so no camera qualifies.
  EXPECT_EQ(Camera::main(), nullptr);
  b->SetEnabled(true);
  a->gameObject()->SetActive(true);
  a->depth = 5;
  b->depth = -1;
  auto all = Camera::allCameras();
  ASSERT_EQ(all.size(), 2u);
  // Sorted by rising depth, which puts B at -1 before A at 5 although A was created first.
  EXPECT_EQ(all[0], b);
}

}  // namespace
