/*
 * Picks objects with a ray from a camera and checks that the nearest active collider wins, and
 * that a miss gives null.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsPicking.h"
#include "engine/render/Camera.h"
#include "support/TestWorld.h"
#include "tests/engine/physics/PhysicsKit.h"

using namespace engine;

namespace {

TEST(Picking, NearestColliderOnTheCameraRay) {
  test::TestWorld t;
  auto* camGo = GameObject::Create("Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetPosition(Vector3(0, 0, -10));
  Camera* cam = camGo->AddComponent<Camera>();
  GameObject* front = test::Box("Front", Vector3(0, 0, 0), Vector3::one);
  test::Box("Back", Vector3(0, 0, 3), Vector3(3, 3, 1));
  // The middle of the screen gives a ray straight along the camera's view, through the centres of
  // both boxes.
  Ray ray = cam->ScreenPointToRay(Vector2(cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.5f));
  EXPECT_EQ(PhysicsPickObject(ray), front);
  // Once inactive, the front box no longer blocks the one behind it.
  front->SetActive(false);
  EXPECT_EQ(PhysicsPickObject(ray)->name, "Back");
  EXPECT_EQ(PhysicsPickObject(Ray(Vector3(0, 0, -10), Vector3::back)), nullptr);
}

}  // namespace
