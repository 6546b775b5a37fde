// The floating stick and the first-run tutorial of the perfect match.
#include <cmath>

#include "minigames/perfect_match/MatchFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/storage/PlayerPrefs.h"

using namespace pmtest;

namespace {

engine::ui::PointerEventData At(engine::Vector2 p) {
  engine::ui::PointerEventData e;
  e.position = p;
  return e;
}

// The base's centre in window pixels and its radius in window pixels.
engine::Vector2 Centre(PerfectMatch_DynamicJoystick* s) {
  // The position already comes in window pixels, so it compares directly with finger positions;
  // only z is dropped.
  const engine::Vector3 p = s->background->position();
  return engine::Vector2(p.x, p.y);
}
// The size is in canvas units, so the half width has to be scaled to reach window pixels: a base
// 200 wide at scale 1.5 has a radius of 150.
float Radius(PerfectMatch_DynamicJoystick* s) { return s->background->size().x * 0.5f * s->canvas->scaleFactor(); }

}  // namespace

TEST(PerfectMatchStick, TheKnobFollowsTheFingerAndTheBaseIsDraggedBeyondTheThreshold) {
  Match m;
  PerfectMatch_DynamicJoystick* s = m.stick();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(m.mover()->joystick.get(), s);
  EXPECT_FALSE(s->background->gameObject()->activeSelf()) << "hidden until a finger goes down";
  // The numbers below rest on these two defaults. Without a dead zone half a radius reads as 0.5,
  // and with a threshold of 1 the base stays until the finger is more than one radius away.
  ASSERT_EQ(s->DeadZone(), 0);
  ASSERT_EQ(s->MoveThreshold(), 1);
  const engine::Vector2 down(400, 300);
  auto e = At(down);
  s->OnPointerDown(e);
  m.t.Frames(1);
  EXPECT_TRUE(s->background->gameObject()->activeSelf());
  EXPECT_NEAR((Centre(s) - down).magnitude(), 0, 1.0f) << "the base stands under the finger";
  EXPECT_NEAR(s->input.magnitude(), 0, 0.01f);

  const float r = Radius(s);
  auto half = At(down + engine::Vector2(0.5f * r, 0));
  s->OnDrag(half);
  EXPECT_NEAR(s->input.magnitude(), 0.5f, 0.01f);
  EXPECT_NEAR(s->Horizontal(), 0.5f, 0.01f);
  EXPECT_NEAR((Centre(s) - down).magnitude(), 0, 1.0f) << "inside the threshold the base stays";

  // Three radii up overshoots the threshold by 3 - 1 = 2 radii. The input is cut to length 1 and
  // the base makes up the overshoot, which leaves the finger on its rim.
  auto far = At(down + engine::Vector2(0, 3 * r));
  s->OnDrag(far);
  m.t.Frames(1);
  EXPECT_NEAR(s->input.magnitude(), 1, 0.001f);
  EXPECT_NEAR(s->Vertical(), 1, 0.001f);
  const engine::Vector2 moved = Centre(s) - down;
  EXPECT_NEAR(moved.x, 0, 1.0f);
  EXPECT_NEAR(moved.y, 2 * r, 1.5f) << "the base follows the finger by two radii";

  auto up = At(down);
  s->OnPointerUp(up);
  EXPECT_FALSE(s->background->gameObject()->activeSelf());
  EXPECT_EQ(s->input, engine::Vector2(0, 0));
  EXPECT_EQ(s->handle->anchoredPosition(), engine::Vector2(0, 0));
}

TEST(PerfectMatchStick, SnappingReportsWholeStepsByTheAngleFromUp) {
  Match m;
  PerfectMatch_DynamicJoystick* s = m.stick();
  s->SetSnapX(true);
  s->SetSnapY(true);
  // Angles run clockwise from up, because the sine feeds x and the cosine feeds y: 90 is right and
  // -45 is up and left. At 20 degrees off an axis the other axis reads 0, while at 30 degrees off,
  // as in -120, both axes report a step.
  const struct {
    float degreesFromUp;
    float horizontal;
    float vertical;
  } table[] = {{20, 0, 1}, {45, 1, 1}, {90, 1, 0}, {-45, -1, 1}, {160, 0, -1}, {-120, -1, -1}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.degreesFromUp);
    const engine::Vector2 down(500, 400);
    auto e = At(down);
    s->OnPointerDown(e);
    m.t.Frames(1);
    const float a = row.degreesFromUp * 3.14159265f / 180;
    // The drag starts from the measured centre, so a small error in placing the base cannot tilt
    // the angle. At 0.6 of the radius the base stays put, and an exact 1 or -1 can only come from
    // snapping.
    auto drag = At(Centre(s) + engine::Vector2(std::sin(a), std::cos(a)) * (0.6f * Radius(s)));
    s->OnDrag(drag);
    EXPECT_EQ(s->Horizontal(), row.horizontal);
    EXPECT_EQ(s->Vertical(), row.vertical);
    s->OnPointerUp(e);
  }
}

TEST(PerfectMatchStick, AxisOptionsAndSettersKeepTheirRules) {
  Match m;
  PerfectMatch_DynamicJoystick* s = m.stick();
  // Negative settings are stored as their absolute value.
  s->SetDeadZone(-0.2f);
  s->SetHandleRange(-2);
  s->SetMoveThreshold(-3);
  EXPECT_FLOAT_EQ(s->DeadZone(), 0.2f);
  EXPECT_FLOAT_EQ(s->HandleRange(), 2);
  EXPECT_FLOAT_EQ(s->MoveThreshold(), 3);
  const engine::Vector2 down(500, 400);
  auto e = At(down);
  s->OnPointerDown(e);
  m.t.Frames(1);
  const float r = Radius(s);
  // 0.15 of a radius lies under the dead zone of 0.2, so the input is exactly zero and not merely
  // small.
  auto small = At(Centre(s) + engine::Vector2(0.15f * r, 0));
  s->OnDrag(small);
  EXPECT_EQ(s->input, engine::Vector2(0, 0)) << "inside the dead zone";
  s->SetAxisOption(PerfectMatch_AxisOptions::Horizontal);
  // Both components are 0.5, so the length of about 0.71 is above the dead zone and below 1.
  // Nothing is rescaled, and the axis option alone decides which component survives.
  auto diagonal = At(Centre(s) + engine::Vector2(0.5f * r, 0.5f * r));
  s->OnDrag(diagonal);
  EXPECT_NEAR(s->input.x, 0.5f, 0.01f);
  EXPECT_EQ(s->input.y, 0);
  // The knob's position is in canvas units, so no scale factor appears. For a base 200 wide this
  // is input 0.5 times radius 100 times handle range 2, which gives 100.
  EXPECT_NEAR(s->handle->anchoredPosition().x, 0.5f * s->background->size().x * 0.5f * 2, 0.5f) << "the knob travels the handle range";
  s->SetAxisOption(PerfectMatch_AxisOptions::Vertical);
  s->SetSnapY(true);
  s->OnDrag(diagonal);
  EXPECT_EQ(s->input.x, 0);
  EXPECT_EQ(s->Vertical(), 1) << "a single axis snaps by its sign";
}

TEST(PerfectMatchStick, HidingTheStickLetsGoOfTheFinger) {
  Match m;
  PerfectMatch_DynamicJoystick* s = m.stick();
  auto e = At(engine::Vector2(500, 400));
  s->OnPointerDown(e);
  m.t.Frames(1);
  auto drag = At(Centre(s) + engine::Vector2(Radius(s), 0));
  s->OnDrag(drag);
  ASSERT_GT(s->input.magnitude(), 0.9f);
  // No pointer-up is sent here. Deactivating the stick must clear the input by itself, or the last
  // direction would outlive the finger.
  s->gameObject()->SetActive(false);
  EXPECT_EQ(s->input, engine::Vector2(0, 0));
  s->gameObject()->SetActive(true);
  EXPECT_FALSE(s->background->gameObject()->activeSelf());
}

TEST(PerfectMatchStick, ADragInTheWindowMovesThePlayer) {
  Match m;
  const engine::Vector3 start = m.mover()->transform()->position();
  // Unlike the tests above, this one goes through the input queue, so it covers the whole path
  // from window to stick to player. The press gets its own frames before the first move.
  engine::Input::PushPointerDown(engine::Vector2(300, 200));
  m.t.Frames(2);
  for (int k = 0; k < 30; ++k) {
    engine::Input::PushPointerMove(engine::Vector2(300 + 8.0f * static_cast<float>(k), 200));
    m.t.Frames(1);
  }
  // The finger rests at x 532 (300 + 8 * 29) but is still down, so the stick stays deflected and
  // the player keeps running.
  m.Seconds(0.5);
  EXPECT_GT(m.mover()->transform()->position().x - start.x, 1.0f);
  EXPECT_FALSE(PerfectMatch_UIManager::ins->demNguocBatDauGame) << "the first move opened the match";
  engine::Input::PushPointerUp(engine::Vector2(540, 200));
  m.t.Frames(2);
  EXPECT_EQ(m.stick()->input, engine::Vector2(0, 0));
}

TEST(PerfectMatchTutorial, ShownInTheFirstSeasonUntilATapStoresIt) {
  {
    // Each match lives in its own block, so one is torn down before the next is built. With false
    // as the last argument the tutorial counts as not yet dismissed.
    Match m(0, 7, false);
    ASSERT_TRUE(m.gm->pm_tut_ob->gameObject()->activeSelf());
    EXPECT_FALSE(m.gm->dragToMove->activeSelf());
    m.gm->pm_tut_ob->onClick.Invoke();
    EXPECT_FALSE(m.gm->pm_tut_ob->gameObject()->activeSelf());
    EXPECT_TRUE(m.gm->dragToMove->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("pm_tut", 0), 1);
    // The first move hides the hint.
    m.FirstMove();
    EXPECT_FALSE(m.gm->dragToMove->activeSelf());
  }
  {
    Match m(0, 7, true);
    EXPECT_FALSE(m.gm->pm_tut_ob->gameObject()->activeSelf()) << "once dismissed, never again";
    EXPECT_TRUE(m.gm->dragToMove->activeSelf());
  }
  // The tutorial is still not dismissed here, so it is the level that keeps it hidden; the drag
  // hint shows at once instead.
  for (int level : {1, 3}) {
    Match m(level, 7, false);
    EXPECT_FALSE(m.gm->pm_tut_ob->gameObject()->activeSelf()) << level;
    EXPECT_TRUE(m.gm->dragToMove->activeSelf());
  }
}
