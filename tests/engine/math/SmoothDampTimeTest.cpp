// The SmoothDamp overloads without a deltaTime take the frame's Time::deltaTime().
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "support/TestWorld.h"

using engine::Mathf;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

namespace {

// Each pair calls the short overload and the full one with the same inputs, and demands equal
// results to show that nothing but the delta differs.
TEST(SmoothDamp, DefaultsToTheFrameDeltaTime) {
  test::TestWorld t;
  t.Frames(1, 0.05f);
  const float dt = Time::deltaTime();
  // A zero delta would make the comparison say little about which time step was used.
  ASSERT_GT(dt, 0.0f);

  // SmoothDamp updates the velocity it is given, so each call needs its own copy starting from the
  // same value.
  float v1 = 0, v2 = 0;
  EXPECT_EQ(Mathf::SmoothDamp(0, 10, v1, 0.3f), Mathf::SmoothDamp(0, 10, v2, 0.3f, Mathf::Infinity, dt));
  EXPECT_EQ(v1, v2);
  v1 = v2 = 0;
  EXPECT_EQ(Mathf::SmoothDampAngle(350, 10, v1, 0.3f, 100), Mathf::SmoothDampAngle(350, 10, v2, 0.3f, 100, dt));

  Vector3 w1, w2;
  EXPECT_EQ(Vector3::SmoothDamp(Vector3(), Vector3(1, 2, 3), w1, 0.2f),
            Vector3::SmoothDamp(Vector3(), Vector3(1, 2, 3), w2, 0.2f, Mathf::Infinity, dt));
  EXPECT_EQ(w1, w2);
  Vector2 u1, u2;
  EXPECT_EQ(Vector2::SmoothDamp(Vector2(), Vector2(4, 5), u1, 0.2f, 3),
            Vector2::SmoothDamp(Vector2(), Vector2(4, 5), u2, 0.2f, 3, dt));
}

}  // namespace
