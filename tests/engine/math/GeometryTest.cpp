/*
 * Checks the shapes used for picking and overlap tests: rectangles, axis-aligned boxes, rays and
 * planes. Each shape is probed with small tables of points, rays or other shapes, placed on and
 * just beside an edge, since the shapes differ there. Rays are fed into boxes and planes, which
 * report the distance along the ray through an out parameter; that distance is in world units
 * because a ray keeps its direction at unit length.
 */
#include <gtest/gtest.h>

#include "MathExpect.h"
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

using engine::Bounds;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using mathtest::Near;

namespace {

TEST(Rect, EdgesCenterSize) {
  Rect r(10, 20, 30, 40);
  EXPECT_EQ(r.xMin(), 10);
  EXPECT_EQ(r.xMax(), 40);
  EXPECT_EQ(r.yMin(), 20);
  EXPECT_EQ(r.yMax(), 60);
  EXPECT_EQ(r.center(), Vector2(25, 40));
  EXPECT_EQ(r.size(), Vector2(30, 40));
  EXPECT_EQ(r.position(), Vector2(10, 20));
  EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
  Rect s = r;
  // Moving one edge changes the width: from 10..40 to 0..40, so x is 0 and the width grows from 30
  // to 40.
  s.SetXMin(0);  // the max edge stays
  EXPECT_EQ(s, Rect(0, 20, 40, 40));
  s.SetYMax(100);
  EXPECT_EQ(s, Rect(0, 20, 40, 80));
  // Setting the centre keeps the size: half of 40 by 80 is 20 by 40, hence the corner at (-20,
  // -40).
  s.SetCenter(Vector2(0, 0));
  EXPECT_EQ(s, Rect(-20, -40, 40, 80));
  EXPECT_EQ(r.NormalizedToPoint(Vector2(0.5f, 0.5f)), r.center());
  // The point sits on the right edge and the lowest y, so it maps to 1 and 0.
  EXPECT_EQ(r.PointToNormalized(Vector2(40, 20)), Vector2(1, 0));
}

// The minimum edges belong to the rectangle and the maximum edges don't, so rectangles laid side
// by side never both claim a point on their shared edge.
TEST(Rect, Contains) {
  Rect r(0, 0, 10, 10);
  const struct {
    Vector2 p;
    bool inside;
  } cases[] = {
      {{5, 5}, true},  {{0, 0}, true},   {{10, 5}, false},  {{5, 10}, false}, {{9.999f, 9.999f}, true},
      {{-1, 5}, false}, {{5, -0.001f}, false}, {{11, 11}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;
  // Starts at 10 and reaches back to 0 on both axes. Such a rectangle contains nothing unless the
  // caller passes true to allow negative sizes.
  Rect inverted(10, 10, -10, -10);
  EXPECT_FALSE(inverted.Contains(Vector2(5, 5)));
  EXPECT_TRUE(inverted.Contains(Vector2(5, 5), true));
}

TEST(Rect, Overlaps) {
  Rect r(0, 0, 10, 10);
  const struct {
    Rect other;
    bool overlaps;
  } cases[] = {
      {{5, 5, 10, 10}, true},   {{10, 0, 5, 5}, false},  // touching edges only
      {{2, 2, 1, 1}, true},     {{-5, -5, 30, 30}, true}, {{20, 20, 1, 1}, false}, {{0, 10, 10, 10}, false},
      {{9.5f, 9.5f, 1, 1}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.x << "," << c.other.y;
    // Asked the other way round too, as overlap must not depend on which rectangle is the
    // receiver.
    EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
  }
  // With negative sizes allowed this one covers 7 to 12 and so reaches into 0 to 10.
  EXPECT_TRUE(r.Overlaps(Rect(12, 12, -5, -5), true));
  EXPECT_FALSE(r.Overlaps(Rect(12, 12, -5, -5), false));
}

// The constructor takes centre and full size, while extents holds half the size. Unlike Rect, a
// box includes its maximum faces as well as its minimum ones.
TEST(Bounds, MinMaxContains) {
  Bounds b(Vector3(1, 2, 3), Vector3(2, 4, 6));
  EXPECT_EQ(b.extents, Vector3(1, 2, 3));
  EXPECT_EQ(b.size(), Vector3(2, 4, 6));
  EXPECT_EQ(b.min(), Vector3(0, 0, 0));
  EXPECT_EQ(b.max(), Vector3(2, 4, 6));
  const struct {
    Vector3 p;
    bool inside;
  } cases[] = {{{1, 2, 3}, true}, {{0, 0, 0}, true}, {{2, 4, 6}, true}, {{2.01f, 4, 6}, false}, {{1, -0.1f, 3}, false}};
  for (const auto& c : cases) EXPECT_EQ(b.Contains(c.p), c.inside) << c.p;
  // Centre and extents are worked out from the corners: x from -1 to 3 gives centre 1 and extent
  // 2.
  b.SetMinMax(Vector3(-1, -1, -1), Vector3(3, 1, 1));
  EXPECT_EQ(b.center, Vector3(1, 0, 0));
  EXPECT_EQ(b.extents, Vector3(2, 1, 1));
}

TEST(Bounds, EncapsulateAndIntersects) {
  // A box of size zero still counts as the point it sits on, so the origin stays inside whatever
  // is added. To bound a set of points, start at one of them.
  Bounds b(Vector3::zero, Vector3::zero);
  b.Encapsulate(Vector3(1, 2, 3));
  b.Encapsulate(Vector3(-1, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, 0, 0));
  EXPECT_EQ(b.max(), Vector3(1, 2, 3));
  // This box spans 4 to 6 in x and -1 to 1 in y and z, so it raises the largest x and lowers the
  // smallest y and z.
  b.Encapsulate(Bounds(Vector3(5, 0, 0), Vector3(2, 2, 2)));
  EXPECT_EQ(b.max(), Vector3(6, 2, 3));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  Bounds a(Vector3::zero, Vector3(2, 2, 2));
  const struct {
    Bounds other;
    bool hit;
  } cases[] = {
      {Bounds(Vector3(1.5f, 0, 0), Vector3(2, 2, 2)), true},
      {Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2)), true},  // touching faces count
      {Bounds(Vector3(2.1f, 0, 0), Vector3(2, 2, 2)), false},
      {Bounds(Vector3(0, 0, 0), Vector3(0.1f, 0.1f, 0.1f)), true},
      {Bounds(Vector3(0, 5, 0), Vector3(1, 1, 1)), false},
  };
  for (const auto& c : cases) EXPECT_EQ(a.Intersects(c.other), c.hit) << c.other.center;
  // The amount is added to the full size, not to each side: 2 becomes 4, and each face moves out
  // by 1.
  a.Expand(2);
  EXPECT_EQ(a.size(), Vector3(4, 4, 4));
  // Each axis is clamped to -2..2 on its own. Below, the point at x = 5 is 3 away from the face,
  // so the squared distance is 9.
  EXPECT_EQ(a.ClosestPoint(Vector3(10, 0, -10)), Vector3(2, 0, -2));
  EXPECT_NEAR(a.SqrDistance(Vector3(5, 0, 0)), 9, 1e-5f);
}

TEST(Bounds, IntersectRay) {
  Bounds b(Vector3(0, 0, 10), Vector3(2, 2, 2));
  float d = -1;
  EXPECT_TRUE(b.IntersectRay(Ray(Vector3::zero, Vector3::forward), d));
  // The box is centred at z = 10 with half size 1, so the near face is at 9.
  EXPECT_NEAR(d, 9, 1e-5f);
  EXPECT_FALSE(b.IntersectRay(Ray(Vector3::zero, Vector3::back)));
  EXPECT_FALSE(b.IntersectRay(Ray(Vector3(5, 0, 0), Vector3::forward)));
  // d still holds 9 from the first hit, so reading 0 afterwards shows that this call wrote it.
  EXPECT_TRUE(b.IntersectRay(Ray(Vector3(0, 0, 10), Vector3::up), d));
  EXPECT_EQ(d, 0);  // from inside
}

TEST(Ray, DirectionIsNormalised) {
  Ray r(Vector3(1, 1, 1), Vector3(0, 0, 5));
  EXPECT_EQ(r.direction, Vector3::forward);
  EXPECT_EQ(r.GetPoint(2), Vector3(1, 1, 3));
  r.SetDirection(Vector3(3, 0, 0));
  EXPECT_EQ(r.direction, Vector3::right);
  // A zero direction has no length to divide by and stays zero instead of turning into NaN.
  EXPECT_EQ(Ray(Vector3::zero, Vector3::zero).direction, Vector3::zero);
}

TEST(Plane, Raycast) {
  Plane ground(Vector3::up, Vector3(0, 1, 0));  // y = 1
  EXPECT_EQ(ground.normal, Vector3::up);
  // A point p is on the plane when dot(normal, p) + distance is 0, so a plane at y = 1 facing up
  // stores -1.
  EXPECT_EQ(ground.distance, -1);
  // The slanted ray drops 4 at 45 degrees and so travels 4 * sqrt(2), about 5.66. Hits count from
  // either side of the plane.
  const struct {
    Ray ray;
    bool hit;
    float enter;
  } cases[] = {
      {Ray(Vector3(0, 5, 0), Vector3::down), true, 4},
      {Ray(Vector3(0, 5, 0), Vector3(0, -1, 1)), true, 4 * std::sqrt(2.0f)},
      {Ray(Vector3(0, 5, 0), Vector3::up), false, -4},  // behind: negative distance
      {Ray(Vector3(0, 5, 0), Vector3::right), false, 0},  // parallel
      {Ray(Vector3(0, -3, 0), Vector3::up), true, 4},     // from below
  };
  for (const auto& c : cases) {
    // 99 matches no expected value, so Raycast must write the distance on a miss as well.
    float enter = 99;
    EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << c.ray.origin << " " << c.ray.direction;
    EXPECT_NEAR(enter, c.enter, 1e-4f) << c.ray.origin << " " << c.ray.direction;
    if (c.hit) {
      EXPECT_NEAR(c.ray.GetPoint(enter).y, 1, 1e-4f);
    }
  }
}

TEST(Plane, DistanceSideClosestPoint) {
  // The normal is given with length 2. The distances below come out in plain units, y - 1, so it
  // has been normalised.
  Plane p(Vector3(0, 2, 0), Vector3(0, 1, 0));
  EXPECT_NEAR(p.GetDistanceToPoint(Vector3(3, 4, 5)), 3, 1e-6f);
  EXPECT_NEAR(p.GetDistanceToPoint(Vector3(3, -4, 5)), -5, 1e-6f);
  EXPECT_TRUE(p.GetSide(Vector3(0, 2, 0)));
  EXPECT_FALSE(p.GetSide(Vector3(0, 0, 0)));
  EXPECT_TRUE(p.SameSide(Vector3(0, 2, 0), Vector3(9, 3, 9)));
  EXPECT_FALSE(p.SameSide(Vector3(0, 2, 0), Vector3(9, -3, 9)));
  EXPECT_EQ(p.ClosestPointOnPlane(Vector3(3, 4, 5)), Vector3(3, 1, 5));
  EXPECT_NEAR(p.flipped().GetDistanceToPoint(Vector3(3, 4, 5)), -3, 1e-6f);
  // The normal is the cross product of the two edges from the first corner: (0, 0, 1) x (1, 0, 0)
  // = (0, 1, 0). Swapping two corners would turn it down.
  Plane tri(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0));  // clockwise from above
  EXPECT_EQ(tri.normal, Vector3::up);
  Plane moved = p;
  // The point at y = 1 lay on p and is now 1 in front, so the plane went from y = 1 to y = 0:
  // Translate shifts it against the vector given.
  moved.Translate(Vector3(0, 1, 0));
  EXPECT_NEAR(moved.GetDistanceToPoint(Vector3(0, 1, 0)), 1, 1e-6f);
}

}  // namespace
