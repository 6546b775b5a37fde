// The steered fish and its camera, on the stick, at 90 frames a second.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "minigames/glass_bridge/BrenvikHandle.h"
#include "minigames/glass_bridge/Joystick.h"
#include "minigames/glass_bridge/Singleton.h"
#include "prototypes/ClampCam.h"
#include "prototypes/PlayerFish.h"
#include "prototypes/scenes/PrototypeScenes.h"
#include "support/TestWorld.h"

using engine::Vector2;
using engine::Vector3;
using prototypes::PlayerFish;

namespace {

// Drives the fish scene through simulated pointer input and checks where the fish, its tilted body
// and the camera end up. Each test builds a fresh Sea, which loads the scene, steps the world and
// caches the objects and the stick's screen geometry. Push and Release queue a pointer event and
// then step a frame, so the scene has reacted by the time the expectations read it.
constexpr float kDt = 1.0f / 90.0f;

// The world is the first member, so it exists before the constructor body builds the scene in it.
struct Sea {
  test::TestWorld t;
  PlayerFish* fish = nullptr;
  engine::Transform* body = nullptr;
  engine::Transform* camera = nullptr;
  Vector2 center;
  float radius = 0;
  Sea() {
    prototypes::BuildFishScene();
    t.Frames(2, kDt);
    fish = engine::GameObject::Find("PlayerFish")->GetComponent<PlayerFish>();
    // Tilt is read from this first child, while the left-right mirroring is read from the fish's
    // own transform.
    body = fish->transform()->GetChild(0);
    camera = engine::GameObject::Find("Main Camera")->transform();
    auto* stick = Brenvik3::FindObjectOfTypeInScene<Brenvik3::Joystick>();
    engine::Rect r = stick->background->GetScreenRect();
    center = r.center();
    radius = r.width * 0.5f;
  }
  // The listeners are static and would outlive the scene; this body runs before the world member
  // is destroyed.
  ~Sea() { Brenvik3::BrenvikHandle::RemoveAllListeners(); }
  // Holds the finger at (dx, dy) radii from the stick's middle (screen y grows upwards).
  void Push(float dx, float dy) {
    // Pressed on the stick, then dragged out to the point (a press off the stick misses it).
    engine::Input::PushPointerDown(center + Vector2(dx, dy) * (0.1f * radius));
    t.Frames(1, kDt);
    engine::Input::PushPointerMove(center + Vector2(dx, dy) * radius);
    t.Frames(1, kDt);
  }
  void Release() {
    engine::Input::PushPointerUp(center);
    t.Frames(1, kDt);
  }
  // Gives a signed angle around level, so a stored 351 degrees reads as -9.
  float Tilt() const { return engine::Mathf::DeltaAngle(0, body->eulerAngles().z); }
};

TEST(FishPrototype, SwimsRightAtTheSquareOfItsSpeedFacingRightAndLevel) {
  Sea s;
  ASSERT_EQ(s.fish->myJoystick.get(), Brenvik3::FindObjectOfTypeInScene<Brenvik3::Joystick>())
      << "the fish found the stick without the glass hub";
  ASSERT_FALSE(Brenvik3::BrenvikHandle::HasInstance());
  s.Push(1.5f, 0);
  // Taken after the push, so only the next 90 frames count: one second at 4 units a second.
  const float x0 = s.fish->transform()->position().x;
  s.t.Frames(90, kDt);
  EXPECT_NEAR(s.fish->transform()->position().x - x0, 4.0f, 0.05f);
  EXPECT_EQ(s.fish->localScale, 1);
  EXPECT_EQ(s.fish->transform()->localScale().x, 1);
  EXPECT_NEAR(s.Tilt(), 0, 1e-3f);
  EXPECT_EQ(s.fish->fishType, prototypes::FishType::PLAYER);
  EXPECT_TRUE(s.fish->isMove);
}

TEST(FishPrototype, TiltsWhileSwimmingDiagonallyAndLevelsWhenLetGo) {
  Sea s;
  s.Push(1, 1);
  EXPECT_NEAR(s.Tilt(), 9, 1e-3f) << "up and right";
  s.Release();
  EXPECT_NEAR(s.Tilt(), 0, 1e-3f);
  s.Push(-1, 1);
  EXPECT_EQ(s.fish->transform()->localScale().x, -1) << "mirrored to face left";
  // The sign follows the product of the two directions: up-left gives -9, while up-right and
  // down-left both give 9.
  EXPECT_NEAR(s.Tilt(), -9, 1e-3f) << "up and left, under the mirrored fish";
  s.Push(-1, -1);
  EXPECT_NEAR(s.Tilt(), 9, 1e-3f) << "down and left";
  s.Release();
  EXPECT_NEAR(s.Tilt(), 0, 1e-3f);
  EXPECT_EQ(s.fish->transform()->localScale().x, -1) << "still facing the way it swam";
}

TEST(FishPrototype, StaysInItsBoxAndTheCameraInItsOwn) {
  struct Case {
    Vector3 fishAt, fishHeld, cameraAt;
  };
  // Together the rows pin the fish to x -33..30, y -7..20 and z 0, and the camera to x -30..26.6
  // and y 0..13 at z -10. The second row lies inside both boxes, so the camera simply matches the
  // fish's x and y.
  const Case cases[] = {
      {{40, -5, 0}, {30, -5, 0}, {26.6f, 0, -10}},
      {{0, 5, 0}, {0, 5, 0}, {0, 5, -10}},
      {{-50, 30, 4}, {-33, 20, 0}, {-30, 13, -10}},
      {{45, -12, -3}, {30, -7, 0}, {26.6f, 0, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fishAt.x << "," << c.fishAt.y);
    Sea s;
    s.fish->transform()->SetPosition(c.fishAt);
    // One frame must both clamp the fish and bring the camera to its final place, with no gradual
    // catching up.
    s.t.Frames(1, kDt);
    EXPECT_LT(Vector3::Distance(s.fish->transform()->position(), c.fishHeld), 1e-4f);
    EXPECT_LT(Vector3::Distance(s.camera->position(), c.cameraAt), 1e-4f);
  }
}

}  // namespace
