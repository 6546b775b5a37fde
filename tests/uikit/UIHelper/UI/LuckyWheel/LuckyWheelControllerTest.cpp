// The lucky wheel: the chosen sector's angles, the pegs and the arrow, and landings.
#include "uikit/UIHelper/UI/LuckyWheel/LuckyWheelController.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"
#include "uikit/UIHelper/UI/LuckyWheel/AutoRotate.h"
#include "uikit/UIHelper/Utils/CommonUtils.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using UIHelper::UI::LuckyWheel::LuckyWheelController;
using UIHelper::Utils::CommonUtils;

namespace {

// Canvas, disc and arrow are plain UI objects. The controller's host stays inactive until both
// Wheel and Arrow are set, so start-up code that runs on activation already finds them.
struct WheelWorld : test::TestWorld {
  LuckyWheelController* wheel;
  GameObject* disc;
  GameObject* arrow;
  std::vector<int> results;
  WheelWorld() {
    GameObject* canvas = engine::ui::CreateUIObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    disc = engine::ui::CreateUIObject("Wheel", canvas->transform());
    arrow = engine::ui::CreateUIObject("Arrow", canvas->transform());
    GameObject* host = engine::ui::CreateUIObject("Controller", canvas->transform());
    host->SetActive(false);
    wheel = host->AddComponent<LuckyWheelController>();
    wheel->Wheel = disc->transform();
    wheel->Arrow = arrow->transform();
    host->SetActive(true);
  }
  void SetAngle(float a) { disc->transform()->SetLocalEulerAngles(Vector3(0, 0, a)); }
  // Euler angles come back as 0 to 360, so a small swing to the other side would read near 360.
  // Mapping 350 to -10 lets the tests compare against 0 on either side.
  float arrowAngle() const {
    float z = arrow->transform()->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  // The callback keeps a pointer to this world and appends, so a second call for one spin shows up
  // as a second entry.
  std::function<void(int)> Record() {
    return [this](int k) { results.push_back(k); };
  }
};

// Seeds the shared generator so that the next draw from lo to hi (both included) is `want`.
void SeedFor(int lo, int hi, int want) {
  // The sequence a distribution makes from a seed differs between standard libraries, so the seed
  // is searched for. The match holds only while the code under test draws with these same bounds
  // and nothing else draws first.
  for (unsigned s = 1; s < 100000; ++s) {
    std::mt19937 g(s);
    if (std::uniform_int_distribution<int>(lo, hi)(g) == want) {
      CommonUtils::random().seed(s);
      return;
    }
  }
  // FAIL returns from this helper only; the calling test runs on with an unseeded generator.
  FAIL() << "no seed gives " << want;
}

TEST(LuckyWheel, StartsAtAWholeRandomAngle) {
  WheelWorld w;
  float a = w.wheel->WheelAngle();
  EXPECT_GE(a, 0);
  EXPECT_LT(a, 360);
  EXPECT_NEAR(a, std::round(a), 1e-3f);
}

TEST(LuckyWheel, RandomAngleLiesInsideTheSector) {
  WheelWorld w;
  for (int k = 0; k < 8; ++k) {
    int lo = 1000, hi = -1;
    // With 44 possible angles, 2000 draws all but surely reach both ends. Sector 1 gives 46 to 89:
    // the borders at 45 and 90 are excluded.
    for (int i = 0; i < 2000; ++i) {
      int a = w.wheel->GetRandomAngleReward(k);
      lo = std::min(lo, a);
      hi = std::max(hi, a);
    }
    EXPECT_EQ(lo, 45 * k + 1) << k;
    EXPECT_EQ(hi, 45 * k + 44) << k;
  }
}

TEST(LuckyWheel, PegZonesAndTheArrow) {
  WheelWorld w;
  struct Case {
    float angle;
    int point, index;
  };
  // A peg's zone is the first 16 degrees of its sector, and GetPoint gives -1 outside it. At 100
  // the wheel is 10 degrees into sector 2, so both values are 2; at 106 it is 16 in, so only the
  // sector remains.
  const Case cases[] = {{0, 0, 0}, {15.5f, 0, 0}, {16, -1, 0}, {44.9f, -1, 0}, {45, 1, 1},
                        {100, 2, 2}, {106, -1, 2}, {330, 7, 7}, {359, -1, 7}};
  for (const Case& c : cases) {
    w.SetAngle(c.angle);
    EXPECT_EQ(w.wheel->GetPoint(), c.point) << c.angle;
    EXPECT_EQ(w.wheel->GetIndexReward(), c.index) << c.angle;
  }
  w.SetAngle(100);
  w.Frames(1);
  EXPECT_NEAR(w.arrowAngle(), 24.375f, 1e-3f);
  // Out of the peg zone the arrow eases back a quarter of the way each frame.
  w.SetAngle(106);
  w.Frames(1);
  // One step takes 24.375 to about 18.3, inside these bounds.
  float first = w.arrowAngle();
  EXPECT_LT(first, 24.375f);
  EXPECT_GT(first, 15);
  w.Frames(40);
  EXPECT_NEAR(w.arrowAngle(), 0, 0.01f);
}

TEST(LuckyWheel, LandsOnEveryChosenSector) {
  for (int k = 0; k < 8; ++k) {
    WheelWorld w;
    float start = w.wheel->WheelAngle();
    w.wheel->OnSpin(k, w.Record());
    // It turns backwards, several times round.
    w.Seconds(5);
    // The turn lasts about 10 seconds and a nudge off a peg about 2 more, so 5 is mid-spin and
    // 12.5 is past both.
    EXPECT_TRUE(w.results.empty());
    w.Seconds(7.5);
    ASSERT_EQ(w.results, std::vector<int>{k}) << "sector " << k << " from " << start;
    EXPECT_EQ(w.wheel->GetIndexReward(), k);
    float a = w.wheel->WheelAngle();
    EXPECT_FALSE(a > 45 * k + 0.5f && a < 45 * k + 16 - 0.01f) << "stopped on a peg at " << a;
    w.Seconds(2);
    EXPECT_EQ(w.results.size(), 1u);
  }
}

TEST(LuckyWheel, AStopOnAPegIsNudgedOnBeforeTheResult) {
  WheelWorld w;
  // 46 to 89 is the range drawn for sector 1. Seeding follows the world's construction, so the
  // random start angle cannot use up the draw. An angle of 50 is 5 degrees in, on the peg.
  SeedFor(46, 89, 50);
  w.wheel->OnSpin(1, w.Record());
  w.Seconds(10.1);
  EXPECT_TRUE(w.results.empty());
  EXPECT_NEAR(w.wheel->WheelAngle(), 50, 0.5f);
  w.Seconds(1);
  EXPECT_TRUE(w.results.empty());
  float mid = w.wheel->WheelAngle();
  EXPECT_GT(mid, 50.5f);
  EXPECT_LT(mid, 60.5f);
  w.Seconds(1.2);
  EXPECT_EQ(w.results, std::vector<int>{1});
  // 61 is 45 + 16, the first angle clear of the peg and still in sector 1.
  EXPECT_NEAR(w.wheel->WheelAngle(), 61, 0.01f);
}

TEST(LuckyWheel, AStopPastThePegsIsToldAtOnce) {
  WheelWorld w;
  // 70 is 25 degrees into the sector, past the 16 of the peg, so no nudge delays the result.
  SeedFor(46, 89, 70);
  w.wheel->OnSpin(1, w.Record());
  w.Seconds(9.9);
  EXPECT_TRUE(w.results.empty());
  w.Seconds(0.2);
  EXPECT_EQ(w.results, std::vector<int>{1});
  EXPECT_NEAR(w.wheel->WheelAngle(), 70, 0.01f);
}

TEST(LuckyWheel, SpinsAndNudgesWithoutACompleteAction) {
  WheelWorld w;
  SeedFor(46, 89, 50);
  w.wheel->OnSpin(1, nullptr);
  w.Seconds(12.5);
  EXPECT_NEAR(w.wheel->WheelAngle(), 61, 0.01f);
}

TEST(AutoRotate, TurnsAFixedAngleEachFrame) {
  test::TestWorld w;
  GameObject* go = GameObject::Create("Spinner");
  go->AddComponent<UIHelper::UI::LuckyWheel::AutoRotate>()->angle = 2;
  w.Frames(10, 0.001f);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 20, 1e-3f);
  w.Frames(10, 0.1f);  // not scaled by the frame time
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 40, 1e-3f);
}

}  // namespace
