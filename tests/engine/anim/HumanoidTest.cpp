/*
 * Tests the built figure as a whole: its bone tree, the slots for hair and body models, the shared
 * materials, and the animator with its default controller. Build returns a figure that already
 * stands in Idle; after that the tests drive it by setting bools and integers or by Play, let time
 * pass for the blends to end, and read the state name or the bones. The last test repeats one run
 * in two separate worlds and expects identical bones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanClips.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class HumanoidTest : public ::testing::Test {
 protected:
  test::TestWorld t;
};

}  // namespace

TEST_F(HumanoidTest, BuildsBonesSlotsAndAnimator) {
  HumanoidLook look;
  look.name = "Racer";
  look.hairStyle = 3;
  look.bodyStyle = 1;
  Humanoid* h = Humanoid::Build(nullptr, look);
  GameObject* go = h->gameObject();
  EXPECT_EQ(go->name, "Racer");
  ASSERT_TRUE(h->skeleton());
  for (int i = 0; i < kHumanBoneCount; ++i) {
    auto b = static_cast<HumanBone>(i);
    ASSERT_TRUE(h->skeleton()->GetBone(b)) << HumanBoneName(b);
    // The objects carry the bone names, which is what makes the paths passed to Find below work.
    EXPECT_EQ(h->skeleton()->GetBone(b)->gameObject()->name, HumanBoneName(b));
  }
  // The slots hang under bones, hair under the head and body under the spine, so the models in
  // them move with the pose.
  EXPECT_EQ(go->transform()->Find("Hips/Spine/Chest/Neck/Head/Hair"), h->hairSlot());
  EXPECT_EQ(go->transform()->Find("Hips/Spine/Body"), h->bodySlot());
  ASSERT_EQ(h->hairSlot()->childCount(), 1);
  EXPECT_EQ(h->hairSlot()->GetChild(0)->gameObject()->name, "Hair_3");
  EXPECT_EQ(h->bodySlot()->GetChild(0)->gameObject()->name, "Body_1");
  ASSERT_TRUE(h->head());
  // Pointers are compared, not colours: the renderer must hold the figure's own material, or
  // recolouring that material would not reach the head.
  EXPECT_EQ(h->head()->sharedMaterial(), h->skinMaterial.get());
  ASSERT_TRUE(h->numberBack());
  ASSERT_TRUE(h->numberFront());
  EXPECT_FALSE(h->numberBack()->faceCamera);

  ASSERT_TRUE(h->animator());
  EXPECT_EQ(go->GetComponent<Animator>(), h->animator());
  EXPECT_EQ(h->animator()->skeleton(), h->skeleton());
  // Read before any frame has run, so the controller must enter its first state as soon as it is
  // set.
  EXPECT_TRUE(h->animator()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(HumanoidTest, SharedMaterialsRecolourEveryPiece) {
  Humanoid* h = Humanoid::Build(nullptr);
  // The loops below would pass on empty lists without checking anything, so both lists must hold
  // something first.
  ASSERT_FALSE(h->skinRenderers().empty());
  ASSERT_FALSE(h->clothRenderers().empty());
  h->skinMaterial->color = Color(0.4f, 0.3f, 0.2f, 1);
  for (const auto& r : h->skinRenderers()) EXPECT_EQ(r->sharedMaterial()->color.r, 0.4f);
  for (const auto& r : h->clothRenderers()) EXPECT_EQ(r->sharedMaterial(), h->clothMaterial.get());
}

TEST_F(HumanoidTest, EveryStyleBuildsAndNoneLeavesTheSlotEmpty) {
  HumanoidLook bare;
  // -1 asks for no model; the slot itself is still made and stays empty.
  bare.hairStyle = -1;
  bare.bodyStyle = -1;
  bare.numbers = false;
  Humanoid* h = Humanoid::Build(nullptr, bare);
  EXPECT_EQ(h->hairSlot()->childCount(), 0);
  EXPECT_EQ(h->bodySlot()->childCount(), 0);
  EXPECT_FALSE(h->numberBack());
  // The appearance code keeps one model per id in a slot and shows one.
  for (int i = 0; i < Humanoid::kHairStyles; ++i) {
    // Adding does not replace: each model joins those already in the slot, so the count at the end
    // equals the number of styles.
    GameObject* m = Humanoid::AddHair(h->hairSlot(), i, h->hairMaterial);
    EXPECT_EQ(m->name, "Hair_" + std::to_string(i));
    EXPECT_GT(m->transform()->childCount(), 0);
  }
  for (int i = 0; i < Humanoid::kBodyStyles; ++i)
    EXPECT_GT(Humanoid::AddBody(h->bodySlot(), i, h->clothMaterial, h->trimMaterial)->transform()->childCount(), 0);
  EXPECT_EQ(h->hairSlot()->childCount(), Humanoid::kHairStyles);
}

TEST_F(HumanoidTest, DefaultControllerFollowsTheStateBools) {
  struct Case {
    const char* param;
    int value;  // for the ints
    const char* state;
  };
  // The integer parameters pick a numbered state: Pose_InGame at 4 leads to Pose_InGame_4, and 0
  // means no pose and stays in Idle.
  const Case cases[] = {
      {"Run", 1, "Run"},
      {"Dead", 1, "Dead"},
      {"Win", 1, "Win"},
      {"Dance", 1, "Dance"},
      {"Attack", 1, "Attack"},
      {"Walk_Up", 1, "Walk_Up"},
      {"Idle_InGame", 1, "Idle_InGame"},
      {"Attack_Army_AK", 1, "Attack_Army_AK"},
      {"Pose_InGame", 4, "Pose_InGame_4"},
      {"Pose_InHome", 10, "Pose_InHome_10"},
      {"Pose_InHome", 0, "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    Humanoid* h = Humanoid::Build(nullptr);
    Animator* a = h->animator();
    // The conversion to std::string compares the text; comparing two const char* would compare
    // addresses.
    if (c.param == std::string("Pose_InGame") || c.param == std::string("Pose_InHome")) a->SetInteger(c.param, c.value);
    else a->SetBool(c.param, true);
    // Long enough for the blend to finish. During a blend the current state is still the one being
    // left.
    t.Seconds(0.5);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name(), c.state);
    Destroy(h->gameObject());
    t.Frames(1);
  }
}

TEST_F(HumanoidTest, BoolControllerReturnsToItsAllOffState) {
  // The fighters' set: running is what shows when no bool is on.
  auto c = Humanoid::BoolController({"IsDead", "IsDance", "IsIdle"}, "Run");
  Humanoid* h = Humanoid::Build(nullptr);
  Animator* a = h->animator();
  a->SetController(c);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
  struct Step {
    const char* on;  // the one bool on, or null for none
    const char* state;
  };
  // The steps pass through the state with no bool on and also go straight from one bool to
  // another, from IsDance to IsDead.
  const Step steps[] = {{"IsIdle", "IsIdle"}, {nullptr, "Run"}, {"IsDance", "IsDance"}, {"IsDead", "IsDead"}};
  for (const Step& s : steps) {
    // Sets all three bools on each step, so the one from the step before goes off. The null check
    // comes first because a std::string must not be built from null.
    for (const char* b : {"IsDead", "IsDance", "IsIdle"}) a->SetBool(b, s.on && std::string(s.on) == b);
    t.Seconds(0.3);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name(), s.state) << (s.on ? s.on : "none");
  }
  // IsDead is still on from the last step, and it stands before IsDance in the list given to
  // BoolController.
  a->SetBool("IsDance", true);  // two on: the earlier name wins
  t.Seconds(0.3);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name(), "IsDead");
  // Compares the clip pointers: both names must lead to one shared clip, not to two equal ones.
  EXPECT_EQ(HumanClips::Get("IsDance"), HumanClips::Get("dance"));
}

TEST_F(HumanoidTest, StatesMoveTheBonesAndPlayByName) {
  Humanoid* h = Humanoid::Build(nullptr);
  Transform* hand = h->skeleton()->GetBone(HumanBone::RightHand);
  t.Seconds(0.3);
  float idleY = hand->position().y;
  h->animator()->SetBool("Win", true);
  t.Seconds(0.8);
  EXPECT_GT(hand->position().y, idleY + 0.5f);
  h->animator()->SetBool("Win", false);
  // Win is switched off and Play called before any step, so the played state takes over at once.
  // No bool stands behind it, and half a second later it must still be there and not have fallen
  // back to Idle.
  h->animator()->Play("Dance_CharSkin");
  EXPECT_TRUE(h->animator()->GetCurrentAnimatorStateInfo(0).IsName("Dance_CharSkin"));
  t.Seconds(0.5);
  EXPECT_TRUE(h->animator()->GetCurrentAnimatorStateInfo(0).IsName("Dance_CharSkin"));
}

namespace {

// The bones of a humanoid after a fixed run of state changes, in a fresh world.
std::vector<Quaternion> RunOnce() {
  // The world lives for this call alone, so the second run starts with nothing left over from the
  // first.
  test::TestWorld t;
  Humanoid* h = Humanoid::Build(nullptr);
  Animator* a = h->animator();
  a->SetBool("Run", true);
  t.Seconds(0.7);
  a->SetBool("Run", false);
  // Run is off and the pose is set before a step runs, so the machine leaves Run with the pose
  // already asked for.
  a->SetInteger("Pose_InGame", 3);
  t.Seconds(0.4);
  a->SetInteger("Pose_InGame", 0);
  a->SetBool("Dance", true);
  t.Seconds(0.9);
  std::vector<Quaternion> out;
  for (int i = 0; i < kHumanBoneCount; ++i) out.push_back(h->skeleton()->GetBone(static_cast<HumanBone>(i))->localRotation());
  return out;
}

}  // namespace

TEST(HumanoidRuns, SameStatesGiveTheSamePose) {
  std::vector<Quaternion> a = RunOnce();
  std::vector<Quaternion> b = RunOnce();
  ASSERT_EQ(a.size(), b.size());
  // Exact equality is meant: equal steps must give equal bits, and anything taken from the real
  // clock or left over from the first run would show here.
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].x, b[i].x);
    EXPECT_EQ(a[i].y, b[i].y);
    EXPECT_EQ(a[i].z, b[i].z);
    EXPECT_EQ(a[i].w, b[i].w);
  }
}
