/*
 * Checks the transit scene between loading and a mini-game, and the crowd that walks in its
 * backdrop. TransitWorld enters the scene through the first loading form, after which the form
 * itself moves on to the chosen mini-game. The MovePath tests need no such entry: they build a
 * lone walker in a batch, let time run and compare its position with where its speed should have
 * brought it. The last test checks that Path_All gathers its markers in order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/LoadingShell.h"
#include "core/transit/Form_Loading2.h"
#include "meta/L2_AnimationManager.h"
#include "core/transit/MovePath.h"
#include "core/transit/Path_All.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/core/Time.h"
#include "meta/PlayerSkinManager.h"

using loadingtest::AdStandIn;

namespace {

using engine::Vector3;

// The transit scene entered as a play would enter it: the root is in place and the first
// form of the run has been shown.
struct TransitWorld {
  AdStandIn ads;
  Services::Scoped services{ads.Hooks()};
  test::TestWorld t;

  void Enter(MiniGame game) {
    Form_Loading* form = loadingtest::StartLoading(t);
    ASSERT_NE(form, nullptr);
    // Set before ChangeForm, since it decides which mini-game the transit scene will load.
    GameManager::ins->levelCheat = game;
    form->ChangeForm();
    t.Frames(3);
    ASSERT_EQ(t.world.activeSceneName(), "Form_Loading2");
  }
};

bool Near(const Vector3& a, const Vector3& b, float eps = 0.05f) { return Vector3::Distance(a, b) < eps; }

}  // namespace

TEST(TransitForm, LoadsTheMiniGameTwoSecondsAfterItShows) {
  TransitWorld w;
  w.Enter(MiniGame::SutDat_Reskin);
  auto* hub = SceneManager::ins.get();
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(dynamic_cast<Form_Loading2*>(hub->Form_Loading2.get()), nullptr);
  EXPECT_TRUE(hub->Form_Loading2->isOpened);
  const double shown = engine::Time::time();
  // A second change in the same scene is ignored.
  hub->ChangeForm("Form_Home_reskin_2", 0);
  EXPECT_TRUE(hub->isBlockerShowing());
  while (w.t.world.activeSceneName() == "Form_Loading2" && engine::Time::time() - shown < 5) w.t.Frames(1);
  // The wait ends after five game seconds, so a load that does not come fails here instead of
  // hanging.
  EXPECT_EQ(w.t.world.activeSceneName(), "SutDat_Reskin");
  EXPECT_NEAR(engine::Time::time() - shown, 2.0, 0.1);
}

TEST(TransitForm, TheBackdropCrowdIsDressedAtRandomAndAnimated) {
  TransitWorld w;
  w.Enter(MiniGame::RedLightGreenLight_reskin);
  int walkers = 0, standing = 0;
  w.t.world.ForEachObject([&](engine::GameObject* go) {
    auto* anim = go->GetComponent<L2_AnimationManager>();
    if (!anim) return;
    (anim->isMinion ? walkers : standing) += 1;
    // Minions walk and the others stand idle, so exactly one of the two flags is set on each
    // figure.
    EXPECT_EQ(anim->animator->GetBool("Walk_Up"), anim->isMinion);
    EXPECT_EQ(anim->animator->GetBool("Idle"), !anim->isMinion);
    EXPECT_FALSE(anim->animator->GetBool("Run"));
    PlayerSkinManager* skin = anim->PlayerSkinManager;
    ASSERT_NE(skin, nullptr);
    EXPECT_FALSE(skin->isUser);
    EXPECT_GE(skin->stt, 1);
    EXPECT_LE(skin->stt, 999);
    EXPECT_GE(skin->idSkin_Hair, 0);
    EXPECT_FALSE(GameManager::ins->listSkins_Hair[static_cast<std::size_t>(skin->idSkin_Hair)].isVip);
    EXPECT_EQ(anim->isMinion, go->GetComponent<MovePath>() != nullptr);
  });
  // Without these two counts the test would pass on a scene with no crowd at all.
  EXPECT_GT(walkers, 0);
  EXPECT_GT(standing, 0);
}

TEST(MovePath, WalksIntoItsLoopAndClosesIt) {
  test::TestWorld t;
  auto* parent = engine::GameObject::Create("Crowd");
  // Moves the parent's space away from the world's, so a path read in the wrong space would end
  // ten units off.
  parent->transform()->SetPosition(Vector3(10, 0, 0));
  auto* go = engine::GameObject::Create("Walker", parent->transform());
  go->transform()->SetLocalPosition(Vector3(0, 0, -3));
  t.world.BeginBatch();
  auto* walk = go->AddComponent<MovePath>();
  walk->id = e_path::path2;
  walk->spdMove = 20;  // scene data is overruled
  walk->lookat = 0.5f;
  walk->path = {Vector3(0, 0, 0)};  // three units ahead, in the parent's space
  walk->start_pos2 = Vector3(10, 0, 0);
  // These points are in world space. The first equals the start and adds nothing, and the sides 4,
  // 2, 4 and 2 make the length of 12.
  walk->fullPath2 = {Vector3(10, 0, 0), Vector3(14, 0, 0), Vector3(14, 0, 2), Vector3(10, 0, 2), Vector3(10, 0, 0)};
  t.world.EndBatch();
  EXPECT_FLOAT_EQ(walk->spdMove, 1.5f);
  EXPECT_FLOAT_EQ(walk->lookat, 0.035f);
  EXPECT_FLOAT_EQ(walk->DistancePath(), 3);
  EXPECT_FLOAT_EQ(MovePath::DistanceFullPath(walk->start_pos2, walk->fullPath2), 12);

  t.Seconds(1.0);  // half way along its first path
  EXPECT_TRUE(Near(go->transform()->position(), Vector3(10, 0, -1.5f), 0.1f)) << go->transform()->position().z;
  // One more second finishes the first three units at 1.5 a second, and 4 / 1.5 covers the first
  // side of the loop.
  t.Seconds(1.0 + 4.0 / 1.5);  // into the loop, at its second corner
  EXPECT_TRUE(Near(go->transform()->position(), Vector3(14, 0, 0), 0.1f)) << go->transform()->position().x;
  // Upright whatever the tween turns it to: only the turn about the vertical stays.
  EXPECT_NEAR(go->transform()->localEulerAngles().x, 0, 1e-3);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 0, 1e-3);
  // A whole loop later it is back at the same corner: the loop closes and goes on.
  t.Seconds(12 / 1.5);
  EXPECT_TRUE(Near(go->transform()->position(), Vector3(14, 0, 0), 0.15f)) << go->transform()->position().x;
  ASSERT_NE(walk->currentTween(), nullptr);
  // A loop count of -1 means the tween repeats without end.
  EXPECT_EQ(walk->currentTween()->Loops(), -1);
}

TEST(MovePath, BoxWalkersKeepTheirRoll) {
  test::TestWorld t;
  auto* go = engine::GameObject::Create("Walker");
  t.world.BeginBatch();
  auto* walk = go->AddComponent<MovePath>();
  walk->id = e_path::pathBox;
  walk->path = {Vector3(0, 0, 0)};  // where it stands: a tween of length zero
  walk->start_pos_box = Vector3(0, 1, 0);
  // The loop lies at height 1 and the first path at 0, so the height tells which of the two the
  // walker is on.
  walk->fullPathBox = {Vector3(0, 1, 0), Vector3(3, 1, 0), Vector3(3, 1, 3), Vector3(0, 1, 0)};
  t.world.EndBatch();
  for (int i = 0; i < 30; ++i) {
    t.Frames(1);
    const float z = go->transform()->eulerAngles().z;
    // Folds the angle into 0 to 360, so a roll given as -10 and one given as 350 both compare as
    // 350.
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), 350.0f, 0.5f) << i;
    if (i == 5) {
      // Straight into the loop: already on its way from the loop's start.
      EXPECT_NEAR(go->transform()->position().y, 1, 1e-4);
    }
  }
}

TEST(MovePath, AWalkerOutsideTheLoopsStaysWhereItsPathEnds) {
  test::TestWorld t;
  auto* go = engine::GameObject::Create("Walker");
  t.world.BeginBatch();
  auto* walk = go->AddComponent<MovePath>();
  // A value with no loop behind it. The path of 1.5 units takes one second, and the two left over
  // would show any further movement.
  walk->id = static_cast<e_path>(7);
  walk->path = {Vector3(1.5f, 0, 0)};
  t.world.EndBatch();
  t.Seconds(3);
  EXPECT_TRUE(Near(go->transform()->position(), Vector3(1.5f, 0, 0), 1e-3f));
}

TEST(Path_All, CollectsItsMarkersInOrder) {
  test::TestWorld t;
  // The markers are read when the component wakes, so the list has to be filled before the batch
  // ends.
  t.world.BeginBatch();
  auto* go = engine::GameObject::Create("Path");
  auto* all = go->AddComponent<Path_All>();
  for (int i = 0; i < 3; ++i) {
    auto* m = engine::GameObject::Create("P", go->transform());
    // The markers share one name, and x, equal to the index, is what shows their order.
    m->transform()->SetPosition(Vector3(static_cast<float>(i), 0, 2));
    all->obj_pathPoints.emplace_back(m);
  }
  t.world.EndBatch();
  ASSERT_EQ(all->posPoints.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Near(all->posPoints[static_cast<std::size_t>(i)], Vector3(float(i), 0, 2)));
}
