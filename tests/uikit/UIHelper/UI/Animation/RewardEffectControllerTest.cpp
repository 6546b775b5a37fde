// Reward flights: the queue's timing with several effects, the spawned items and the amount text.
#include "uikit/UIHelper/UI/Animation/RewardEffectController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "uikit/Tarnwick/Common/PoolManager.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;
using UIHelper::UI::Animation::RewardEffectController;

namespace {

// The builder keeps its own copy of the name because it runs later, whenever a new copy is needed.
// The same name is the key under which the tests look up the pool.
engine::Prefab Item(const std::string& name) {
  return engine::Prefab(name, [name] {
    GameObject* go = engine::ui::CreateUIObject(name);
    static_cast<RectTransform*>(go->transform())->SetSizeDelta(Vector2(20, 20));
    return go;
  });
}

struct RewardWorld : test::TestWorld {
  RewardEffectController* rewards;
  std::vector<std::string> log;
  // Start, control point and destination of each flight; the items bend towards the middle point.
  const std::vector<Vector2> points = {{100, 100}, {300, 700}, {500, 1500}};
  RewardWorld() {
    // The pools are static and outlive a test, so copies left by an earlier one would spoil the
    // counts. The destructor clears them again, and it runs before the base class takes the world
    // down.
    Tarnwick::Common::PoolManager::Reset();
    GameObject* canvas = engine::ui::CreateUIObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    GameObject* layer = engine::ui::CreateUIObject("Rewards", canvas->transform());
    rewards = layer->AddComponent<RewardEffectController>();
    rewards->prefabCoin = Item("Coin");
    rewards->prefabStar = Item("Star");
    rewards->prefabGoldenTicket = Item("Ticket");
    rewards->prefabFuel = Item("Fuel");
    rewards->prefabText = engine::Prefab("Amount", [] {
      GameObject* go = engine::ui::CreateUIObject("Amount");
      engine::ui::CreateUIObject("Label", go->transform())->AddComponent<engine::ui::Text>();
      return go;
    });
  }
  ~RewardWorld() { Tarnwick::Common::PoolManager::Reset(); }
  // Makes a completion action that logs its label with the current frame, such as "first@91", so
  // that tests can check both order and timing.
  std::function<void()> Note(std::string what) {
    return [this, what] { log.push_back(what + "@" + std::to_string(world.time.frameCount)); };
  }
};

TEST(RewardEffect, EffectsRunOneAfterAnotherFromTheQueue) {
  RewardWorld w;
  long long start = w.world.time.frameCount;
  w.rewards->RunEffectCoin(w.points, w.Note("first"), 30);
  w.rewards->RunEffectCoin(w.points, w.Note("second"), 30);
  w.rewards->RunEffectFuel(w.points, w.Note("third"), 30);
  EXPECT_TRUE(w.rewards->isRunning);
  // The running effect has already left the queue, so three requests leave two waiting.
  EXPECT_EQ(w.rewards->queueEffect.size(), 2u);
  EXPECT_EQ(w.rewards->objItems.size(), 10u);
  // Items leave one frame apart, each from its own pool copy under the controller.
  w.Frames(12);
  auto& coins = Tarnwick::Common::PoolManager::Pool("Coin");
  EXPECT_EQ(coins.countActive(), 10);
  for (auto& item : w.rewards->objItems) {
    ASSERT_TRUE(item);
    EXPECT_EQ(item->transform()->parent(), w.rewards->transform());
    EXPECT_TRUE(coins.Owns(item->gameObject()));
  }
  EXPECT_TRUE(w.log.empty());
  // Together with the 12 frames above this is about frame 102, past the first landing near 91. The
  // next two waits reach about 192 and 282, past the landings near 182 and 273, so each one adds
  // exactly one entry.
  w.Seconds(1.5);
  ASSERT_EQ(w.log.size(), 1u);
  EXPECT_EQ(w.rewards->queueEffect.size(), 1u);
  w.Seconds(1.5);
  ASSERT_EQ(w.log.size(), 2u);
  EXPECT_TRUE(w.rewards->queueEffect.empty());
  EXPECT_TRUE(w.rewards->isRunning);
  w.Seconds(1.5);
  ASSERT_EQ(w.log.size(), 3u);
  EXPECT_FALSE(w.rewards->isRunning);
  // Each starts as the one before it lands: 1.5 s apart (90 frames, and a frame or two for
  // the last step of each flight).
  auto frameOf = [&](const std::string& entry) { return std::stoll(entry.substr(entry.find('@') + 1)) - start; };
  EXPECT_EQ(w.log[0].substr(0, 5), "first");
  // The action runs when the first item lands. The tenth leaves nine frames later and would land
  // near frame 100, outside this tolerance.
  EXPECT_NEAR(frameOf(w.log[0]), 91, 2);
  EXPECT_EQ(w.log[1].substr(0, 6), "second");
  EXPECT_NEAR(frameOf(w.log[1]) - frameOf(w.log[0]), 91, 2);
  EXPECT_EQ(w.log[2].substr(0, 5), "third");
  // Landed items went back to their pools.
  w.Seconds(0.5);
  EXPECT_EQ(coins.countActive(), 0);
}

TEST(RewardEffect, ItemsFlyFromAroundTheStartToTheDestination) {
  RewardWorld w;
  w.rewards->RunEffectGoldenTicket(w.points, nullptr, 0);
  // Radius 0: every item starts on the start point itself.
  ASSERT_TRUE(w.rewards->objItems[0]);
  EXPECT_EQ(w.rewards->objItems[0]->anchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(w.rewards->objItems[0]->position(), Vector3(100, 100, 0));
  // Items leave one frame apart, so six frames are needed before index 5 is filled.
  w.Frames(6);
  for (auto& item : w.rewards->objItems) ASSERT_TRUE(item);
  engine::Ref<RectTransform> first = w.rewards->objItems[0], last = w.rewards->objItems[5];
  // This brings the flight to about frame 93: the first item landed near 91, while the last
  // started five frames later and is due near 96.
  w.Seconds(1.45);
  // The first has landed and gone back to its pool; the last is about to land.
  EXPECT_FALSE(first->gameObject()->activeSelf());
  ASSERT_TRUE(last->gameObject()->activeSelf());
  EXPECT_LT(Vector3::Distance(last->position(), Vector3(500, 1500, 0)), 150);
  EXPECT_GT(Vector3::Distance(last->position(), Vector3(500, 1500, 0)), 0.01f);
  w.Seconds(0.1);
  EXPECT_FALSE(last->gameObject()->activeSelf());
  EXPECT_EQ(Tarnwick::Common::PoolManager::Pool("Ticket").countActive(), 0);
}

// With a count of 0 there is no item whose landing could end the effect. It must complete without
// waiting out a flight, so that within two frames the next effect already has its three stars out.
TEST(RewardEffect, AnEffectWithoutItemsStillCompletes) {
  RewardWorld w;
  w.rewards->RunEffectStar(0, w.points, w.Note("empty"), 10);
  w.rewards->RunEffectStar(3, w.points, w.Note("stars"), 10);
  w.Frames(2);
  ASSERT_EQ(w.log.size(), 1u);
  EXPECT_EQ(w.log[0].substr(0, 5), "empty");
  EXPECT_EQ(Tarnwick::Common::PoolManager::Pool("Star").countActive(), 3);
  w.Seconds(1.6);
  EXPECT_EQ(w.log.size(), 2u);
  EXPECT_FALSE(w.rewards->isRunning);
}

// The end of an effect hangs on its first item, so destroying that item in mid-flight must count
// as its end. The action runs within three frames, long before the normal landing, and the queue
// moves on.
TEST(RewardEffect, LosingTheFirstItemInFlightDoesNotStallTheQueue) {
  RewardWorld w;
  w.rewards->RunEffectCoin(w.points, w.Note("first"), 10);
  w.rewards->RunEffectCoin(w.points, w.Note("second"), 10);
  w.Frames(20);
  engine::Destroy(w.rewards->objItems[0]->gameObject());
  w.Frames(3);
  ASSERT_EQ(w.log.size(), 1u);
  EXPECT_EQ(w.log[0].substr(0, 5), "first");
  EXPECT_TRUE(w.rewards->isRunning);  // the second one flies
  w.Seconds(1.6);
  EXPECT_EQ(w.log.size(), 2u);
}

TEST(RewardEffect, AmountTextGrowsRisesAndGoesBackToThePool) {
  RewardWorld w;
  w.rewards->ShowRewardAmount(Vector2(400, 900), 25);
  auto& pool = Tarnwick::Common::PoolManager::Pool("Amount");
  ASSERT_EQ(pool.countActive(), 1);
  auto* label = w.rewards->GetComponentInChildren<engine::ui::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "+25");
  // The text sits on a child, so its parent is the pooled copy that is moved and scaled.
  auto* copy = static_cast<RectTransform*>(label->transform()->parent());
  EXPECT_EQ(copy->position(), Vector3(400, 900, 0));
  Vector2 from = copy->anchoredPosition();
  w.Frames(1);
  EXPECT_LT(copy->localScale().x, 0.2f);
  w.Seconds(0.75);
  EXPECT_GT(copy->anchoredPosition().y, from.y + 10);
  EXPECT_LT(copy->anchoredPosition().y, from.y + 40);
  // Close to the end of the 1.5 s motion: the scale has grown to about 1 and the text has risen by
  // about 50. Three more frames take it past the end and back into the pool.
  w.Seconds(0.74);
  EXPECT_NEAR(copy->localScale().x, 1, 0.05f);
  EXPECT_NEAR(copy->anchoredPosition().y, from.y + 50, 0.5f);
  w.Frames(3);
  EXPECT_EQ(pool.countActive(), 0);
  // The next one reuses the copy.
  w.rewards->ShowRewardAmount(Vector2(10, 10), 3);
  // Still one copy in total, so label points to the reused text and can be read again.
  EXPECT_EQ(pool.countAll(), 1);
  EXPECT_EQ(label->text, "+3");
}

}  // namespace
