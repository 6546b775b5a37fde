// The small pieces: the lean choice player, the debug panel, the find-by-name search, the
// lights, the shards and the rows' odds.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/ui/CanvasGroup.h"
#include "minigames/glass_bridge/ActiveBrokenGlass.h"
#include "minigames/glass_bridge/CheatUI.h"
#include "minigames/glass_bridge/ManageGlassObj.h"
#include "minigames/glass_bridge/PlayerGlassNewMod.h"
#include "minigames/glass_bridge/TransformUtils.h"
#include "minigames/glass_bridge/scenes/GlassResources.h"
#include "tests/minigames/glass_bridge/GlassKit.h"

using namespace glasstest;
using engine::GameObject;
using engine::Vector3;

namespace {

TEST(GlassPieces, TheSearchPrefersShallowMatchesThenTheFirstSubtree) {
  test::TestWorld t;
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", root->transform());
  GameObject* b = GameObject::Create("B", root->transform());
  GameObject* deepA = GameObject::Create("Deep", a->transform());
  // Builds A/Deep/Y/X, which puts this X four levels below the root, while the one under B is two
  // levels below it. The search for X has to prefer the second until it is destroyed.
  GameObject* target1 = GameObject::Create("X", GameObject::Create("Y", deepA->transform())->transform());
  GameObject* grandB = GameObject::Create("X", b->transform());
  // A grandchild under a later child wins over a great-grandchild under an earlier one.
  EXPECT_EQ(TransformUtils::GetTransformRecursive(root->transform(), "X"), grandB->transform());
  engine::DestroyImmediate(grandB);
  EXPECT_EQ(TransformUtils::GetTransformRecursive(root->transform(), "X"), target1->transform());
  EXPECT_EQ(TransformUtils::GetTransformRecursive(root->transform(), "Nothing"), nullptr);
  // The names in a path need not be direct children of one another: Deep lies between A and Y and
  // is left out. A single name that is not found, like Z below, makes the whole search return null
  // although A and X both exist.
  EXPECT_EQ(TransformUtils::GetTransformRecursive(root->transform(), std::vector<std::string>{"A", "Y", "X"}),
            target1->transform());
  EXPECT_EQ(TransformUtils::GetTransformRecursive(root->transform(), std::vector<std::string>{"A", "Z", "X"}), nullptr);
  EXPECT_EQ(TransformUtils::GetGameObjectRecursive(root, "Deep"), deepA);
  // Deep exists but was created with no text on it, so finding the name is not enough for this
  // search.
  EXPECT_EQ(TransformUtils::GetTextRecursive(root->transform(), "Deep"), nullptr);
}

TEST(GlassPieces, TheDebugPanelTogglesEveryCanvasAndWins) {
  Glass g({.level = 1});
  auto* cheat = FindObjectOfTypeInScene<CheatUI>();
  ASSERT_NE(cheat, nullptr);
  cheat->Start();
  cheat->Cheat();
  EXPECT_FLOAT_EQ(cheat->cvgCanvasMain->alpha, 1);
  EXPECT_TRUE(cheat->isCheat);
  cheat->Cheat();
  // Presses alternate: the first leaves the canvases showing, the second takes both to alpha 0 and
  // the third brings them back.
  EXPECT_FLOAT_EQ(cheat->cvgCanvasMain->alpha, 0);
  EXPECT_FLOAT_EQ(cheat->cvgCanvasControl->alpha, 0);
  cheat->Cheat();
  EXPECT_FLOAT_EQ(cheat->cvgCanvasMain->alpha, 1) << "twice restores";
  const int level = GameManager::ins->levelMinigame;
  // The debug win has to go the whole way: the level moves up by one, and both the hub and the
  // player are marked as having reached the goal.
  cheat->CheatSS();
  EXPECT_EQ(GameManager::ins->levelMinigame, level + 1);
  EXPECT_TRUE(g.hub->isGoal);
  EXPECT_TRUE(g.player->isGoal);
}

TEST(GlassPieces, TheLightsGoOutOnceOnATriggerRow) {
  Glass g({.level = 1});
  auto* sun = engine::GameObject::FindWithTag("directLight");
  ASSERT_NE(sun, nullptr);
  auto lamps = engine::GameObject::FindGameObjectsWithTag("light");
  ASSERT_FALSE(lamps.empty());
  g.StartChoice();
  auto rows = g.Rows();
  // Set by hand, so the test does not depend on which rows the scene made triggers. The safe pane
  // is chosen next so that the player lands on the row.
  rows[1]->isTrigger = true;
  g.Choose(Glass::SafeButton(rows[1]));
  EXPECT_FLOAT_EQ(sun->GetComponent<engine::Light>()->intensity, 0);
  for (auto* l : lamps) EXPECT_FALSE(l->activeSelf());
  // This flag is cleared once the lights are out, which is what keeps a later trigger row from
  // doing it again.
  EXPECT_FALSE(g.hub->canTurnOffLight);
}

TEST(GlassPieces, AboutFiveInNineRowsBreakOnTheirFirstPane) {
  test::TestWorld t;
  engine::Random::Seed(3);
  RegisterGlassResources();
  int first = 0;
  const int n = 900;
  for (int i = 0; i < n; ++i) {
    GameObject* row = engine::Instantiate(engine::Resources::Load("GlassObjectNew"));
    t.Frames(1);
    if (row->GetComponent<ManageGlassObj>()->isGlass1) ++first;
    engine::DestroyImmediate(row);
  }
  // Out of 900 rows 500 are expected, and the tolerance of 0.05 lets 455 to 545 pass. The fixed
  // seed makes the count repeat from run to run.
  EXPECT_NEAR(static_cast<double>(first) / n, 5.0 / 9.0, 0.05);
}

TEST(GlassPieces, AShardNeverRisesAboveWhereItStarted) {
  test::TestWorld t;
  GameObject* shard = GameObject::Create("Shard");
  shard->transform()->SetPosition(Vector3(1, 2, 3));
  shard->AddComponent<ActiveBrokenGlass>();
  t.Frames(1);
  // The first frame ran at y = 2, which becomes the ceiling. The move to y = 5 is brought back to
  // 2 with x and z kept, while y = -1 further down is left alone.
  shard->transform()->SetPosition(Vector3(4, 5, 6));
  t.Frames(1);
  EXPECT_EQ(shard->transform()->position(), Vector3(4, 2, 6));
  shard->transform()->SetPosition(Vector3(4, -1, 6));
  t.Frames(1);
  EXPECT_EQ(shard->transform()->position(), Vector3(4, -1, 6));
}

TEST(GlassPieces, TheLeanPlayerJumpsBreaksFallsAndCountsTheGoalOnce) {
  Glass g({.level = 1});
  // In place of the scene's player: the lean one on the same body.
  GameObject* body = g.player->gameObject();
  // Only the component is destroyed, so the body stays for the lean player to use. g.player, and
  // with it g.pos(), must not be used after this.
  engine::DestroyImmediate(g.player);
  auto* lean = body->AddComponent<PlayerGlassNewMod>();
  // Its panes are told by a sensor at the feet.
  auto* sensor = body->AddComponent<engine::BoxCollider>();
  sensor->SetIsTrigger(true);
  sensor->SetCenter(Vector3(0, 0.15f, 0));
  sensor->SetSize(Vector3(0.6f, 0.4f, 0.6f));
  g.t.Frames(2);
  auto rows = g.Rows();
  int falls = 0, goals = 0;
  BrenvikHandle::OnPlayerFall.AddListener([&] { ++falls; });
  BrenvikHandle::OnGoal.AddListener([&] { ++goals; });
  lean->nextGlass = rows[1]->gameObject();
  lean->JumpToNextGlass(Glass::SafeButton(rows[1]) == 1 ? 1 : 2);
  g.t.Seconds(1);
  EXPECT_TRUE(lean->canFX);
  EXPECT_EQ(lean->nextGlass.get(), rows[2]->gameObject());
  lean->JumpToNextGlass(Glass::BreakButton(rows[2]));
  g.t.Seconds(1);
  EXPECT_FALSE(lean->canFX);
  EXPECT_GE(falls, 1);
  lean->Revive();
  EXPECT_TRUE(lean->canFX);
  const int before = UserData::Instance()->currentLevel;
  // The goal event is raised twice, yet the record's level may rise by just one.
  BrenvikHandle::OnGoal.Invoke();
  BrenvikHandle::OnGoal.Invoke();
  EXPECT_EQ(UserData::Instance()->currentLevel, before + 1);
}

}  // namespace
