/*
 * Exercises the list, routine, button, label, clamping and random point helpers of
 * Tarnwick::ExtensionMethod. The move and scale helpers are routines: a test starts one on a Host
 * component and then steps the world, since they advance with its frames. The tests that use
 * objects build a TestWorld first and create them inside it.
 */
#include "uikit/Tarnwick/ExtensionMethod.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace tx = Tarnwick::ExtensionMethod;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Positions outside the list are pulled to its ends: with three items, 7 appends just as 3 does,
// and -2 inserts in front just as 0 does.
TEST(TarnwickExtensionMethod, AddInsertsOrAppends) {
  struct Case {
    int position;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {0, {"x", "a", "b", "c"}}, {1, {"a", "x", "b", "c"}}, {3, {"a", "b", "c", "x"}},
      {7, {"a", "b", "c", "x"}}, {-2, {"x", "a", "b", "c"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> list = {"a", "b", "c"};
    std::vector<std::string>& back = tx::Add(list, std::string("x"), c.position);
    // The same list comes back by reference, not a copy.
    EXPECT_EQ(&back, &list);
    EXPECT_EQ(list, c.expected) << c.position;
  }
}

// Runs step-per-frame routines and records the value after each frame.
struct Host : engine::Behaviour {};

TEST(TarnwickExtensionMethod, MoveToAndScaleToStepOncePerFrame) {
  test::TestWorld w;
  GameObject* go = engine::ui::CreateUIObject("Panel");
  auto* rt = static_cast<engine::ui::RectTransform*>(go->transform());
  auto* host = go->AddComponent<Host>();
  host->StartRoutine(tx::MoveTo(rt, Vector2(0, 0), Vector2(12, 0)));
  // The first step runs inside StartRoutine, so x is already 5 before any frame. Each frame adds 5
  // until the rest is shorter: 10, then 12 and not 15, and there it stays.
  std::vector<float> xs = {rt->anchoredPosition().x};
  for (int i = 0; i < 4; ++i) {
    w.Frames(1);
    xs.push_back(rt->anchoredPosition().x);
  }
  EXPECT_EQ(xs, (std::vector<float>{5, 10, 12, 12, 12}));

  // Frames, not seconds: a long frame moves no further.
  host->StartRoutine(tx::ScaleTo(go->transform(), Vector3(1, 1, 1), Vector3(1.25f, 1, 1)));
  // Scale goes up by 0.1 a step, again with the first step taken at the start: 1.1, 1.2, then 1.25
  // instead of 1.3. The frames below last 0.3 s, eighteen times the usual length, yet the steps
  // stay the same size.
  std::vector<float> sx = {go->transform()->localScale().x};
  for (int i = 0; i < 3; ++i) {
    w.Frames(1, 0.3f);
    sx.push_back(go->transform()->localScale().x);
  }
  ASSERT_EQ(sx.size(), 4u);
  // Compared with a tolerance because repeated float additions of 0.1 are not exact.
  EXPECT_NEAR(sx[0], 1.1f, 1e-5f);
  EXPECT_NEAR(sx[1], 1.2f, 1e-5f);
  EXPECT_NEAR(sx[2], 1.25f, 1e-5f);
  EXPECT_NEAR(sx[3], 1.25f, 1e-5f);
}

TEST(TarnwickExtensionMethod, MoveToEndsWhenItsTargetGoes) {
  test::TestWorld w;
  // The routine runs on an object of its own, so destroying the panel does not take the host away
  // with it.
  auto* hostObject = GameObject::Create("Host");
  auto* host = hostObject->AddComponent<Host>();
  GameObject* go = engine::ui::CreateUIObject("Panel");
  engine::Routine r = host->StartRoutine(tx::MoveTo(static_cast<engine::ui::RectTransform*>(go->transform()),
                                                    Vector2(0, 0), Vector2(500, 0)));
  // At 5 units a frame the 500 units would need a hundred steps, so after five frames in all only
  // the loss of the target can have ended the routine.
  w.Frames(2);
  engine::Destroy(go);
  w.Frames(3);
  EXPECT_TRUE(r.done());
}

TEST(TarnwickExtensionMethod, SetActionLeavesOnlyTheNewAction) {
  test::TestWorld w;
  auto* button = engine::ui::CreateUIObject("Btn")->AddComponent<engine::ui::Button>();
  int a = 0, b = 0, c = 0;
  button->onClick.AddListener([&] { ++a; });
  button->onClick.AddListener([&] { ++b; });
  tx::SetAction(button, [&] { ++c; });
  button->Press();
  EXPECT_EQ(a + b, 0);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(button->onClick.listenerCount(), 1);
  std::vector<int> got;
  // The value is stored with the action and passed on at each press. Binding it also drops the
  // previous action, which is why c stays at 1 below.
  tx::SetAction(button, [&](int v) { got.push_back(v); }, 3);
  button->Press();
  EXPECT_EQ(got, std::vector<int>{3});
  EXPECT_EQ(c, 1);
}

TEST(TarnwickExtensionMethod, LabelsClampsAndPositions) {
  test::TestWorld w;
  GameObject* go = engine::ui::CreateUIObject("Label");
  auto* label = go->AddComponent<engine::ui::Text>();
  // A string given without arguments is taken as it is, so its "{0}" survives; placeholders are
  // filled, by index, only when arguments follow.
  tx::Set(label, std::string("Hello {0}"));
  EXPECT_EQ(label->text, "Hello {0}");
  tx::Set(label, 12.25f);
  EXPECT_EQ(label->text, "12.25");
  tx::Set(label, "{0}:{1}", 3, 7);
  EXPECT_EQ(label->text, "3:7");
  tx::SetText(label, 99);
  EXPECT_EQ(label->text, "99");
  tx::SetText(label, "{1}{0}", "b", "a");
  EXPECT_EQ(label->text, "ab");

  // In the last row the minimum, 8, lies above the maximum, 2, and the maximum wins: 3 gives 2.
  const struct {
    int value, min, max, expected;
  } claims[] = {{5, 0, 1, 1}, {-2, 0, 1, 0}, {3, 0, 10, 3}, {3, 8, 2, 2}};
  for (const auto& c : claims) EXPECT_EQ(tx::Claim(c.value, c.min, c.max), c.expected);
  EXPECT_EQ(tx::Claim(0.75f, 0.0f, 0.5f), 0.5f);

  auto* rt = static_cast<engine::ui::RectTransform*>(go->transform());
  rt->SetAnchoredPosition(Vector2(-7, 8));
  EXPECT_EQ(tx::GetAnchoredPosition(label), Vector2(-7, 8));
  // Given a component, this switches its whole object on or off, not just the component.
  tx::SetActive(label, false);
  EXPECT_FALSE(go->activeSelf());
  tx::SetActive(label, true);
  EXPECT_TRUE(go->activeSelf());

  int seen = 0;
  tx::TryInvoke<int>([&](int v) { seen = v; }, 6);
  // Calling an empty std::function throws; TryInvoke skips it, so seen keeps the 6.
  tx::TryInvoke<int>(std::function<void(int)>{}, 9);
  EXPECT_EQ(seen, 6);
}

// The box is 4 by 2 by 10 around (0, 5, 2), so x runs from -2 to 2 and y from 4 to 6. The depth of
// 10 plays no part: every point lies on the object's own z. The fixed seed makes a failure
// repeatable.
TEST(TarnwickExtensionMethod, RandomPointOfAFlatBox) {
  test::TestWorld w;
  engine::Random::Seed(3);
  auto* go = GameObject::Create("Box");
  go->transform()->SetPosition(Vector3(0, 5, 2));
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(Vector3(4, 2, 10));
  for (int i = 0; i < 300; ++i) {
    Vector3 p = tx::GetRandomPointInsideCollider(box);
    ASSERT_GE(p.x, -2);
    ASSERT_LE(p.x, 2);
    ASSERT_GE(p.y, 4);
    ASSERT_LE(p.y, 6);
    ASSERT_EQ(p.z, 2);  // local z is 0
  }
}

}  // namespace
