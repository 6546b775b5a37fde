/*
 * Runs tween components on UI boxes through simulated time and checks what they leave behind. A
 * test first makes a TestWorld, then builds a box under a canvas, configures a component on it and
 * alternates play calls with t.Seconds or t.Frames. The checks read the value on the game object,
 * the playing state and the callback counts. The one table-driven test hides each component kind
 * behind a closure, so a single loop can play them all.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/TweenComponent.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiTestHelpers.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;

namespace {

// Leaves the tween configured but not started, so callers can change it before they play it. With
// the linear ease, 600 units in 0.4 s is 1500 units a second, which is where the expected
// positions come from.
TweenPosition* SlideIn(GameObject* go) {
  auto* tw = go->AddComponent<TweenPosition>();
  tw->from = Vector3(0, -600, 0);
  tw->to = Vector3(0, 0, 0);
  tw->duration = 0.4f;
  tw->ease = Ease::Linear;
  return tw;
}

TEST(TweenComponents, ForwardThenBackwardEndsAtTheStart) {
  test::TestWorld t;
  auto* go = Box("Panel", MakeCanvas(), 0, 0, 100, 100);
  auto* tw = SlideIn(go);
  int completes = 0;
  tw->onComplete.AddListener([&] { ++completes; });
  t.Frames(1);
  tw->PlayBackward();  // never played: it stands at its start, nothing to do
  t.Seconds(0.2);
  EXPECT_FALSE(tw->isPlaying());

  tw->PlayForward();
  // No time passes between the play call and this check, so the from value must be in place before
  // the next frame.
  EXPECT_EQ(go->transform()->localPosition(), Vector3(0, -600, 0));
  t.Seconds(0.5);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(completes, 1);
  EXPECT_NEAR(RT(go)->anchoredPosition().y, 0, 1e-3f);

  tw->PlayBackward();
  t.Seconds(0.2);
  // 0.2 s of the 0.4 s way back is half of it, hence -300. The tolerance of 10 units allows for a
  // little under 7 ms of frame rounding at 1500 units a second.
  EXPECT_NEAR(go->transform()->localPosition().y, -300, 10);
  EXPECT_TRUE(tw->isPlaying());
  t.Seconds(0.3);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(0, -600, 0));
  EXPECT_NEAR(RT(go)->anchoredPosition().y, -600, 1e-3f);
  EXPECT_FALSE(tw->isPlaying());
  EXPECT_EQ(completes, 1);  // backwards is no completion
}

TEST(TweenComponents, BackwardFromMidwayTurnsAround) {
  test::TestWorld t;
  auto* go = Box("Panel", MakeCanvas(), 0, 0, 100, 100);
  auto* tw = SlideIn(go);
  t.Frames(1);
  tw->PlayForward();
  t.Seconds(0.1);  // a quarter in
  // The panel is at about -450 here, so the way back takes 0.1 s. The 0.2 s that follow are enough
  // only if it turns where it stands; a run back from the far end would need 0.4 s.
  tw->PlayBackward();
  t.Seconds(0.2);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(0, -600, 0));
  tw->PlayForward();
  t.Seconds(0.5);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 0, 0));
}

TEST(TweenComponents, RealTimeLoopDrivesACountdownWhileTheGameStands) {
  test::TestWorld t;
  auto* go = Box("txt_Time", MakeCanvas(), 0, 0, 100, 100);
  auto* scale = go->AddComponent<TweenScale>();
  scale->from = Vector3(1.5f, 1.5f, 1.5f);
  scale->to = Vector3(1, 1, 1);
  scale->duration = 1;
  scale->loops = -1;
  scale->ignoreTimeScale = true;
  int count = 3;
  scale->onLoopComplete.AddListener([&] { --count; });
  t.Frames(1);
  Time::SetTimeScale(0);
  scale->Restart();
  EXPECT_EQ(go->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
  // Loops end at 1 s and 2 s, taking the count from 3 to 1 and leaving the third loop half done.
  t.Seconds(2.5);
  EXPECT_EQ(count, 1);
  // Inactive: it stands; back on, it goes on.
  go->SetActive(false);
  t.Seconds(2);
  EXPECT_EQ(count, 1);
  go->SetActive(true);
  // The third loop kept its 0.5 s through the inactive time, so 0.6 s more carries it past its end
  // and the count reaches 0.
  t.Seconds(0.6);
  EXPECT_EQ(count, 0);
  // The time scale is set through a static call and not on this test's world, so it is put back by
  // hand.
  Time::SetTimeScale(1);
}

// make configures and starts one component and returns the check for later. The check runs after
// make has returned, so it must capture pointers by value and not refer to make's locals.
struct KindCase {
  const char* what;
  std::function<std::function<void()>(GameObject*)> make;
};

TEST(TweenComponents, EachKindEndsAtItsTo) {
  const KindCase cases[] = {
      {"anchored position",
       [](GameObject* go) {
         auto* tw = go->AddComponent<TweenAnchoredPosition>();
         tw->from = Vector2(0, 0);
         tw->to = Vector2(30, 40);
         tw->PlayForward();
         return [go] { EXPECT_EQ(RT(go)->anchoredPosition(), Vector2(30, 40)); };
       }},
      {"rotation past a full turn",
       [](GameObject* go) {
         auto* tw = go->AddComponent<TweenRotation>();
         tw->to = Vector3(0, 0, 450);
         tw->PlayForward();
         // 450 degrees is one full turn plus 90, so the end pose equals a 90 degree rotation.
         return [go] { EXPECT_LT(Quaternion::Angle(go->transform()->localRotation(), Quaternion::Euler(0, 0, 90)), 0.01f); };
       }},
      {"colour of the image",
       [](GameObject* go) {
         auto* tw = go->AddComponent<TweenColor>();
         tw->from = Color::white;
         tw->to = Color(1, 0, 0, 1);
         tw->PlayForward();
         return [go] { EXPECT_EQ(go->GetComponent<Image>()->color, Color(1, 0, 0, 1)); };
       }},
      {"alpha of the canvas group, played on enable",
       [](GameObject* go) {
         auto* g = go->AddComponent<CanvasGroup>();
         // The object stays inactive while the component is set up, so from, to and playOnEnable
         // hold their values by the time SetActive(true) enables it.
         go->SetActive(false);
         auto* tw = go->AddComponent<TweenAlpha>();
         tw->from = 0;
         tw->to = 1;
         tw->playOnEnable = true;
         go->SetActive(true);
         return [g] { EXPECT_FLOAT_EQ(g->alpha, 1); };
       }},
      {"alpha through a setter",
       [](GameObject* go) {
         // Shared by the setter and the check, as both outlive this function. It starts at -1 so
         // that the expected 0, the component's default end value, can only come from a call to
         // the setter.
         auto value = std::make_shared<float>(-1);
         auto* tw = go->AddComponent<TweenAlpha>();
         tw->apply = [value](float a) { *value = a; };
         tw->PlayForward();
         return [value] { EXPECT_FLOAT_EQ(*value, 0); };
       }},
      {"path, facing ahead",
       [](GameObject* go) {
         auto* tw = go->AddComponent<TweenPath>();
         tw->points = {Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(10, 0, 10)};
         tw->lookAhead = 0.05f;
         tw->PlayForward();
         return [go] {
           EXPECT_EQ(go->transform()->localPosition(), Vector3(10, 0, 10));
           // At the end of the path nothing lies ahead, so the facing has to come from the last
           // segment: (0,0,10) to (10,0,10) points along +x.
           EXPECT_EQ(go->transform()->forward(), Vector3(1, 0, 0));
         };
       }},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestWorld t;
    auto* go = Box("El", MakeCanvas(), 0, 0, 100, 100);
    auto check = c.make(go);
    // No case sets a duration, so this wait has to outlast the components' default one.
    t.Seconds(1.2);
    check();
  }
}

TEST(TweenComponents, DestroyedComponentStopsItsTween) {
  test::TestWorld t;
  auto* go = Box("Panel", MakeCanvas(), 0, 0, 100, 100);
  auto* tw = SlideIn(go);
  tw->loops = -1;
  int loopsDone = 0;
  tw->onLoopComplete.AddListener([&] { ++loopsDone; });
  tw->PlayForward();
  // One 0.4 s loop is over and the second is under way, so the tween is certainly live when its
  // object is destroyed.
  t.Seconds(0.5);
  EXPECT_EQ(loopsDone, 1);
  EXPECT_TRUE(Tweens::IsTweening(tw));
  // The count is compared with its own earlier value, so the test doesn't depend on how many
  // tweens the system holds. From Destroy on, tw must not be touched.
  std::size_t running = TweenSystem::Get()->tweens().size();
  ASSERT_GT(running, 0u);
  Destroy(go);
  t.Seconds(1);
  EXPECT_EQ(loopsDone, 1);  // no step of the dead component's tween ran
  EXPECT_EQ(TweenSystem::Get()->tweens().size(), running - 1);  // and the system let it go
}

}  // namespace
