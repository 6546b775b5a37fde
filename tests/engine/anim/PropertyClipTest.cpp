/*
 * Tests clips made of curves that write transforms, colours, floats and materials through an
 * animator. A test gives its clip curves that are straight lines or constants, so that each
 * expected value can be worked out by hand, puts it in a controller, advances in fixed frames and
 * reads the objects back. Parts with no curve are checked as well. The last two tests mix clips,
 * by cross-fade and by layer weight.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/PropertyClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class PropertyClipTest : public ::testing::Test {
 protected:
  test::TestWorld t;
};

// Frames of 0.05 s, short enough not to be clamped.
void Advance(test::TestWorld& t, float seconds) { t.Frames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }

// The single state is the one the layer starts in, so the clip plays from the first frame without
// a call to Play.
std::shared_ptr<AnimatorController> OneState(AnimationClipPtr clip) {
  auto c = std::make_shared<AnimatorController>();
  c->AddLayer("Base").AddState("S", std::move(clip));
  return c;
}

}  // namespace

TEST_F(PropertyClipTest, TransformCurvesAtTimes) {
  auto clip = std::make_shared<PropertyClip>("Bob");
  clip->LocalPosition("Child", {}, AnimationCurve::Linear(0, 0, 1, 2), {});
  // The scale curves act on the root, which carries the animator, while the position and angle
  // curves act on its child.
  clip->LocalScale("", AnimationCurve::Linear(0, 1, 1, 3), AnimationCurve::Linear(0, 1, 1, 3),
                   AnimationCurve::Linear(0, 1, 1, 3));
  clip->LocalEulerAngles("Child", {}, AnimationCurve::Linear(0, 0, 1, 90), {});
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);  // from the keys
  EXPECT_FALSE(clip->loop());

  auto* go = GameObject::Create("Root");
  auto* child = GameObject::Create("Child", go->transform());
  // Values that differ from 0, so that writing the parts without a curve would be noticed.
  child->transform()->SetLocalPosition({5, 0, 7});
  go->AddComponent<Animator>()->SetController(OneState(clip));

  struct Case {
    float at;  // seconds since the start
    float y;
    float scale;
    float yaw;
  };
  // At 0.25 s each line is a quarter of the way along: y is 0.5, scale 1 + 2 * 0.25 = 1.5 and yaw
  // 22.5. At 2 s the clip, 1 s long and not looping, holds its last keys.
  const Case cases[] = {{0.25f, 0.5f, 1.5f, 22.5f}, {0.5f, 1.0f, 2.0f, 45.0f}, {2.0f, 2.0f, 3.0f, 90.0f}};
  float done = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    // The times in the table count from the start, so each case advances by the difference: from
    // 0.5 to 2.0 is 1.5 s, or 30 frames.
    Advance(t, c.at - done);
    done = c.at;
    Vector3 p = child->transform()->localPosition();
    EXPECT_NEAR(p.y, c.y, 1e-3f);
    EXPECT_FLOAT_EQ(p.x, 5);  // unkeyed parts stay
    EXPECT_FLOAT_EQ(p.z, 7);
    EXPECT_NEAR(go->transform()->localScale().x, c.scale, 1e-3f);
    EXPECT_TRUE(child->transform()->localRotation() == Quaternion::Euler(0, c.yaw, 0));
  }
}

TEST_F(PropertyClipTest, ColourAndFloatSetters) {
  Color seen;
  float alpha = -1;
  auto clip = std::make_shared<PropertyClip>("Blink", 2, true);
  // The setters write to the locals above by reference, so frames may run only while those are in
  // scope.
  clip->Colour(AnimationCurve::Linear(0, 0, 2, 1), AnimationCurve::Constant(0, 2, 0.5f), {}, {},
               [&](GameObject*, const Color& c) { seen = c; });
  clip->Float(AnimationCurve::Linear(0, 1, 2, 0), [&](GameObject*, float v) { alpha = v; });
  auto* go = GameObject::Create("Root");
  go->AddComponent<Animator>()->SetController(OneState(clip));
  Advance(t, 0.5f);
  EXPECT_NEAR(seen.r, 0.25f, 1e-3f);
  EXPECT_NEAR(seen.g, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(seen.b, 0);  // unkeyed colour parts: 0, alpha 1
  EXPECT_FLOAT_EQ(seen.a, 1);
  EXPECT_NEAR(alpha, 0.75f, 1e-3f);
  // 2.5 s into a clip of 2 s is 0.5 s again, where red is 0.5 / 2 = 0.25.
  Advance(t, 2.0f);  // looped round to 0.5 again
  EXPECT_NEAR(seen.r, 0.25f, 1e-3f);
}

TEST_F(PropertyClipTest, MaterialColourOfARendererOnAPath) {
  auto clip = std::make_shared<PropertyClip>("Flash", 1, false);
  // Has a curve for alpha alone; red, green and blue must keep what the material holds.
  clip->MaterialColor("Lamp", {}, {}, {}, AnimationCurve::Linear(0, 1, 1, 0));
  auto* go = GameObject::Create("Root");
  auto* lamp = Primitives::Create(PrimitiveType::Sphere, "Lamp", go->transform());
  auto* mr = lamp->GetComponent<MeshRenderer>();
  mr->material()->color = Color(0.2f, 0.4f, 0.6f, 1);
  go->AddComponent<Animator>()->SetController(OneState(clip));
  Advance(t, 0.5f);
  EXPECT_NEAR(mr->material()->color.a, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(mr->material()->color.g, 0.4f);  // unkeyed
  // The animation must change the material in its slot and not add another.
  EXPECT_EQ(mr->sharedMaterials().size(), 1u);
}

TEST_F(PropertyClipTest, CrossFadeBlendsBetweenTheTwoClips) {
  auto low = std::make_shared<PropertyClip>("Low", 1, true);
  // One clip holds y at 0 and the other at 10, so y divided by 10 reads off the blend weight: 0.25
  // s into a fade of 1 s gives 2.5, 0.75 s gives 7.5, and after 1.25 s High stands alone at 10.
  low->LocalPosition("", {}, AnimationCurve::Constant(0, 1, 0), {});
  auto high = std::make_shared<PropertyClip>("High", 1, true);
  high->LocalPosition("", {}, AnimationCurve::Constant(0, 1, 10), {});
  auto c = std::make_shared<AnimatorController>();
  auto& l = c->AddLayer("Base");
  l.AddState("Low", low);
  l.AddState("High", high);
  auto* go = GameObject::Create("Root");
  auto* a = go->AddComponent<Animator>();
  a->SetController(c);
  Advance(t, 0.1f);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 0);
  a->CrossFade("High", 1.0f);
  Advance(t, 0.25f);
  EXPECT_NEAR(go->transform()->localPosition().y, 2.5f, 1e-3f);
  Advance(t, 0.5f);
  EXPECT_NEAR(go->transform()->localPosition().y, 7.5f, 1e-3f);
  Advance(t, 0.5f);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 10);
  EXPECT_FALSE(a->IsInTransition(0));
}

TEST_F(PropertyClipTest, UpperLayerOverridesByItsWeight) {
  auto base = std::make_shared<PropertyClip>("Base", 1, true);
  base->LocalPosition("", AnimationCurve::Constant(0, 1, 4), {}, {});
  auto over = std::make_shared<PropertyClip>("Over", 1, true);
  over->LocalPosition("", AnimationCurve::Constant(0, 1, 8), {}, {});
  auto c = std::make_shared<AnimatorController>();
  c->AddLayer("Base").AddState("B", base);
  auto& top = c->AddLayer("Top");
  top.AddState("Empty", nullptr);
  top.AddState("O", over);
  // Once O plays, x moves a quarter of the way from the base layer's 4 to 8: 4 + (8 - 4) * 0.25 =
  // 5.
  top.weight = 0.25f;
  auto* go = GameObject::Create("Root");
  auto* a = go->AddComponent<Animator>();
  a->SetController(c);
  t.Frames(1);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 4);  // the top layer's state writes nothing
  // No layer is given, and Base has no state O, so the search must go on to the layer above it.
  a->Play("O");  // found on the top layer
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("O"));
  t.Frames(1);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 5);
}
