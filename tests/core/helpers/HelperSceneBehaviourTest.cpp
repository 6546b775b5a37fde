/*
 * Runs two small scene components in a test world: one ends its object after a life time, the
 * other plays a chosen animator state on each enable. Fields are filled between BeginBatch and
 * EndBatch, so the components start with them set. Time then moves only through the world's
 * Seconds and Frames calls.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/helpers/DestroyObj.h"
#include "core/helpers/PlayDefaultAnim.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace {

TEST(HelperSceneBehaviourTest, DestroyObjEndsItsObjectAfterItsLifeTimeOfGameTime) {
  struct Case {
    bool isDisable;
    bool paused;  // the clock stands for 5 seconds in the middle
  };
  const Case cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
  for (const Case& c : cases) {
    test::TestWorld t;
    t.world.BeginBatch();
    engine::GameObject* go = engine::GameObject::Create("Effect");
    auto* d = go->AddComponent<DestroyObj>();
    d->lifeTime = 1;
    d->isDisable = c.isDisable;
    t.world.EndBatch();
    // A Ref turns false once its object is destroyed, so the checks below can ask about the object
    // without following a dead pointer.
    engine::Ref<engine::GameObject> ref = go;

    t.Seconds(0.5);
    if (c.paused) {
      engine::Time::SetTimeScale(0);
      t.Seconds(5);
      engine::Time::SetTimeScale(1);
    }
    // 0.5 + 0.4 = 0.9 s of game time is still short of the life time of 1, and the 0.2 s after it
    // crosses the line. The 5 paused seconds must not count, or the object would be gone already.
    t.Seconds(0.4);
    ASSERT_TRUE(ref) << c.isDisable << c.paused;
    EXPECT_TRUE(ref->activeSelf()) << c.isDisable << c.paused;
    t.Seconds(0.2);
    if (c.isDisable) {
      ASSERT_TRUE(ref);
      EXPECT_FALSE(ref->activeSelf()) << c.paused;
      // Shown again, it hides itself again.
      ref->SetActive(true);
      t.Seconds(1.1);
      EXPECT_FALSE(ref->activeSelf()) << c.paused;
    } else {
      EXPECT_FALSE(ref) << c.paused;
    }
  }
}

TEST(HelperSceneBehaviourTest, PlayDefaultAnimPlaysItsStateOnEveryEnable) {
  test::TestWorld t;
  auto controller = std::make_shared<engine::AnimatorController>();
  auto& layer = controller->AddLayer("Base");
  layer.AddState("Idle", nullptr);
  layer.AddState("Dance", nullptr);

  t.world.BeginBatch();
  engine::GameObject* go = engine::GameObject::Create("Character");
  auto* anim = go->AddComponent<engine::Animator>();
  anim->SetController(controller);
  auto* play = go->AddComponent<PlayDefaultAnim>();
  play->anim = anim;
  play->animDefault = "Dance";
  t.world.EndBatch();
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Dance"));

  // Moved to Idle first, so that finding Dance after the re-enable shows it was played again.
  anim->Play("Idle");
  t.Frames(1);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Dance"));

  // Without an animator it does nothing: the animator on the object keeps its state, and
  // nothing is logged (a throw from OnEnable would be).
  anim->Play("Idle");
  play->anim = nullptr;
  go->SetActive(false);
  engine::LogCapture log;
  go->SetActive(true);
  EXPECT_TRUE(go->activeInHierarchy());
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
