// The character test room's scripts: the walker on the stick, the ragdoll keys, the stubs.
#include <gtest/gtest.h>

#include "core/scenes/ShellUi.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/Ragdoll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "minigames/glass_bridge/BrenvikHandle.h"
#include "minigames/glass_bridge/Joystick.h"
#include "minigames/glass_bridge/scenes/JoystickModel.h"
#include "prototypes/AIPlayer_Velos.h"
#include "prototypes/Kelvo_GEN_TEST.h"
#include "prototypes/LevelController_Velos.h"
#include "prototypes/MyPlayer_Velos.h"
#include "prototypes/PlayerExample.h"
#include "prototypes/scenes/PrototypeScenes.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace prototypes;

namespace {

// Ninety frames of this length add up to one second, so a speed per second can be read straight
// off a 90-frame move.
constexpr float kDt = 1.0f / 90.0f;

// A stick on a canvas and a walker wired to it. The world is the first member, so it exists before
// the constructor body builds objects and outlives the clean-up in the destructor.
struct Walk {
  test::TestWorld t;
  PlayerExample* walker = nullptr;
  engine::Transform* turner = nullptr;
  Vector2 center;
  float radius = 0;
  Walk() {
    auto* canvas = shell::MakeCanvas("Canvas", 0);
    Brenvik3::Joystick* stick = Brenvik3::BuildJoystick(canvas->transform(), Vector2(300, 300), 360);
    GameObject* go = GameObject::Create("Walker");
    // The children come before the component, and their order matters: the third one, index 2, is
    // the part whose turning the tests watch.
    for (const char* name : {"Shadow", "Ring", "Model"}) GameObject::Create(name, go->transform());
    turner = go->transform()->GetChild(2);
    walker = go->AddComponent<PlayerExample>();
    walker->moveSpeed = 3;
    walker->joystick = stick;
    // The stick's screen rectangle is read after two frames have run, because the pointer
    // positions in the tests are worked out from it.
    t.Frames(2, kDt);
    engine::Rect r = stick->background->GetScreenRect();
    center = r.center();
    radius = r.width * 0.5f;
  }
  // The listeners are static and not tied to this world, so they are cleared here or they would
  // carry over into the next test.
  ~Walk() { Brenvik3::BrenvikHandle::RemoveAllListeners(); }
  // Takes the push in stick radii: Push(0, 1.5) presses 0.15 radii above the centre and drags to
  // 1.5 radii. The pointer is not released, so the push still holds in the frames a test runs
  // afterwards.
  void Push(float dx, float dy) {
    // Pressed on the stick, then dragged out to the point (a press off the stick misses it).
    engine::Input::PushPointerDown(center + Vector2(dx, dy) * (0.1f * radius));
    t.Frames(1, kDt);
    engine::Input::PushPointerMove(center + Vector2(dx, dy) * radius);
    t.Frames(1, kDt);
  }
};

TEST(PlayerExample, WalksAtItsSpeedWhateverThePushStrength) {
  for (float push : {1.5f, 0.5f}) {
    SCOPED_TRACE(push);
    Walk w;
    w.Push(0, push);
    // Measured after the push, so the two frames it takes do not count towards the distance.
    const Vector3 from = w.walker->transform()->position();
    w.t.Frames(90, kDt);
    const Vector3 moved = w.walker->transform()->position() - from;
    // Speed 3 for 90 frames of 1/90 s gives 3 units along z, both for a drag past the rim (1.5)
    // and for one halfway out (0.5).
    EXPECT_NEAR(moved.z, 3, 0.05f);
    EXPECT_NEAR(moved.x, 0, 1e-3f);
  }
}

TEST(PlayerExample, TheModelTurnsTowardsTheWayAtMost100RadiansASecond) {
  Walk w;
  w.turner->SetRotation(engine::Quaternion::LookRotation(Vector3(0, 0, -1)));
  // A single press at 0.6 radii, without Push, so that exactly one frame of turning comes before
  // the first check.
  engine::Input::PushPointerDown(w.center + Vector2(0.6f * w.radius, 0));  // towards +x, a quarter turn away
  w.t.Frames(1, kDt);
  // The turn limit for one frame, in degrees. At 100 radians a second it is 100 / 90 = 1.11
  // radians, about 63.7 degrees.
  const float step = PlayerExample::kTurnRadiansPerSecond * kDt * 180 / 3.14159265f;
  EXPECT_NEAR(Vector3::Angle(w.turner->forward(), Vector3(0, 0, -1)), step, 0.05f);
  w.t.Frames(1, kDt);
  // About 26.3 of the 90 degrees are left, less than one step, so the second frame must stop on +x
  // and not swing past it.
  EXPECT_NEAR(Vector3::Angle(w.turner->forward(), Vector3(1, 0, 0)), 0, 0.05f);
}

TEST(PlayerExample, NoPushChangesNothing) {
  Walk w;
  // An odd starting angle, so a model snapped back to its default facing would be noticed.
  w.turner->SetRotation(engine::Quaternion::Euler(Vector3(0, 70, 0)));
  const Vector3 at = w.walker->transform()->position();
  const engine::Quaternion facing = w.turner->rotation();
  w.t.Frames(30, kDt);
  EXPECT_EQ(w.walker->transform()->position(), at);
  EXPECT_EQ(w.turner->rotation(), facing);
}

TEST(VelosStubs, TheFirstOfEachKindStaysAndTheKindsDoNotMeet) {
  test::TestWorld t;
  auto* first = GameObject::Create("A")->AddComponent<MyPlayer_Velos>();
  auto* level = GameObject::Create("L")->AddComponent<LevelController_Velos>();
  auto* ai = GameObject::Create("I")->AddComponent<AIPlayer_Velos>();
  GameObject* second = GameObject::Create("B");
  second->AddComponent<MyPlayer_Velos>();
  // The frame lets the removal of the second one take effect before the lookup by name.
  t.Frames(1, kDt);
  EXPECT_EQ(GameObject::Find("B"), nullptr) << "the newcomer removed itself";
  EXPECT_EQ(MyPlayer_Velos::ins.get(), first);
  EXPECT_EQ(LevelController_Velos::ins.get(), level);
  EXPECT_EQ(AIPlayer_Velos::ins.get(), ai);
  engine::Destroy(first->gameObject());
  t.Frames(1, kDt);
  auto* next = GameObject::Create("C")->AddComponent<MyPlayer_Velos>();
  // Checked with no frame in between: the newcomer takes the free place while it is being added.
  EXPECT_EQ(MyPlayer_Velos::ins.get(), next) << "once the first has gone";
}

// A humanoid whose ragdoll object also carries the key component, run for two frames before a test
// presses anything.
struct Keys {
  test::TestWorld t;
  engine::Ragdoll* ragdoll = nullptr;
  Keys() {
    GameObject* floor = GameObject::Create("Floor");
    (void)floor;
    engine::Humanoid* h = engine::Humanoid::Build(nullptr);
    ragdoll = h->ragdoll();
    ragdoll->gameObject()->AddComponent<Kelvo_GEN_TEST>();
    t.Frames(2, kDt);
  }
  // The keys go down together before one frame, so that frame sees them as pressed at once. They
  // come up before the next, so a later Press of the same key is a fresh one.
  void Press(std::initializer_list<engine::KeyCode> keys) {
    for (auto k : keys) engine::Input::PushKey(k, true);
    t.Frames(1, kDt);
    for (auto k : keys) engine::Input::PushKey(k, false);
    t.Frames(1, kDt);
  }
};

TEST(Kelvo_GEN_TEST, FDropsTheRagdollAndGBlendsItBack) {
  Keys k;
  ASSERT_NE(k.ragdoll, nullptr);
  k.Press({engine::KeyCode::F});
  EXPECT_TRUE(k.ragdoll->isRagdoll());
  k.Press({engine::KeyCode::G});
  // Either state will do, since Press runs two frames and a short blend could be over by then. The
  // second of frames below must finish it.
  EXPECT_TRUE(k.ragdoll->isBlending() || !k.ragdoll->isRagdoll());
  k.t.Frames(90, kDt);
  EXPECT_FALSE(k.ragdoll->isRagdoll());
}

TEST(Kelvo_GEN_TEST, BothKeysInOneFrameFallThenBlend) {
  Keys k;
  // G is pushed first on purpose: the fall still has to come before the blend, whatever order the
  // keys arrive in.
  k.Press({engine::KeyCode::G, engine::KeyCode::F});
  EXPECT_TRUE(k.ragdoll->isBlending()) << "fell, then started back, in that order";
}

TEST(CharacterScene, HoldsOneOfEachStubAndARagdollOnTheKeys) {
  test::TestWorld t;
  BuildCharacterScene();
  t.Frames(2, kDt);
  int players = 0;
  // Counts top-level objects only, and skips empty entries in the root list.
  for (GameObject* r : t.world.roots()) players += r && r->GetComponent<MyPlayer_Velos>() != nullptr;
  EXPECT_EQ(players, 1);
  auto* keys = GameObject::Find("RagdollTester")->GetComponentInChildren<Kelvo_GEN_TEST>();
  ASSERT_NE(keys, nullptr);
  ASSERT_NE(keys->m_Ragdoll.get(), nullptr);
  engine::Input::PushKey(engine::KeyCode::F, true);
  t.Frames(1, kDt);
  EXPECT_TRUE(keys->m_Ragdoll->isRagdoll());
  ASSERT_NE(GameObject::Find("Walker")->GetComponent<PlayerExample>()->joystick.get(), nullptr);
  // No Walk is used here, so its destructor cannot clear the static listeners and the test does it
  // directly.
  Brenvik3::BrenvikHandle::RemoveAllListeners();
}

}  // namespace
