/*
 * Plays a short one-shot particle effect to its end and checks what ParticleSystemCallback does
 * then: it runs the action set on it and sends the effect, or its rootObject when one is set, back
 * to the pool, unless told to keep it. The tests run the world for a second, well past the
 * effect's end, then read the active flags and pool counts. Pools are found by name in the static
 * PoolManager, so PoolWorld resets it before and after each test.
 */
#include "uikit/Tarnwick/Common/ParticleSystemCallback.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestWorld.h"
#include "uikit/Tarnwick/Common/PoolManager.h"

using namespace Tarnwick::Common;
using engine::GameObject;

namespace {

// A burst of five at time 0, living 0.3 s in a system that lasts 0.2 s, is over long before the
// one second the tests run. Looping is off because a looping system would not end, and playOnAwake
// is off so that a test can set its callback before calling Play.
void MakeEffect(GameObject* go) {
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = false;
  ps->duration = 0.2f;
  ps->rateOverTime = 0;
  ps->startLifetime = 0.3f;
  ps->bursts = {{0, 5}};
  ps->stopAction = engine::ParticleStopAction::Callback;
  go->AddComponent<ParticleSystemCallback>();
}

struct PoolWorld : test::TestWorld {
  PoolWorld() { PoolManager::Reset(); }
  ~PoolWorld() { PoolManager::Reset(); }
  // The prefab is set on the first call only; later calls return the same pool, so its counts
  // carry on through the test.
  engine::ObjectPool& pool() {
    engine::ObjectPool& p = PoolManager::Pool("Fx_Hit");
    if (!p.prefab()) p.SetPrefab(engine::Prefab("Fx_Hit", [] {
      auto* go = GameObject::Create("Fx_Hit");
      MakeEffect(go);
      return go;
    }));
    return p;
  }
};

TEST(ParticleSystemCallback, RunsItsActionThenGoesBackToThePool) {
  PoolWorld w;
  GameObject* fx = w.pool().Spawn(engine::Vector3(0, 0, 0));
  ASSERT_NE(fx, nullptr);
  auto* cb = fx->GetComponent<ParticleSystemCallback>();
  int calls = 0;
  // SetCallback returns the component itself, so calls can be chained.
  EXPECT_EQ(cb->SetCallback([&] { ++calls; }), cb);
  EXPECT_EQ(cb->GetStopAction(), engine::ParticleStopAction::Callback);
  fx->GetComponent<engine::ParticleSystem>()->Play();
  EXPECT_EQ(w.pool().countActive(), 1);
  w.Seconds(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(w.pool().countActive(), 0);
  // The object is switched off and kept, not destroyed, so fx remains a valid pointer for the
  // checks here.
  EXPECT_EQ(w.pool().countInactive(), 1);
  // The next spawn reuses it.
  EXPECT_EQ(w.pool().Spawn(engine::Vector3(0, 0, 0)), fx);
}

TEST(ParticleSystemCallback, KeptInPlaceWhenToldNotToDespawn) {
  PoolWorld w;
  GameObject* fx = w.pool().Spawn(engine::Vector3(0, 0, 0));
  auto* cb = fx->GetComponent<ParticleSystemCallback>();
  // This flag holds back only the return to the pool; the action still runs once.
  cb->IsDontDespawnOnDone = true;
  int calls = 0;
  cb->SetCallback([&] { ++calls; });
  fx->GetComponent<engine::ParticleSystem>()->Play();
  w.Seconds(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_EQ(w.pool().countActive(), 1);
}

TEST(ParticleSystemCallback, TheRootObjectGoesBackInsteadOfTheEffect) {
  PoolWorld w;
  engine::ObjectPool& holders = PoolManager::Pool("Holder");
  holders.SetPrefab(engine::Prefab("Holder", [] {
    auto* go = GameObject::Create("Holder");
    auto* fx = GameObject::Create("Fx");
    fx->transform()->SetParent(go->transform(), false);
    MakeEffect(fx);
    return go;
  }));
  GameObject* holder = holders.Spawn(engine::Vector3(0, 0, 0));
  GameObject* fx = holder->transform()->GetChild(0)->gameObject();
  auto* cb = fx->GetComponent<ParticleSystemCallback>();
  // The effect is a child that its pool does not know by itself; the pool handed out the holder,
  // so the holder is what has to go back.
  cb->rootObject = holder;
  fx->GetComponent<engine::ParticleSystem>()->Play();
  w.Seconds(1);
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_TRUE(fx->activeSelf());  // only its holder was switched off
  EXPECT_EQ(holders.countActive(), 0);

  // SetRootObject points it at its own object; one that no pool made is simply switched off.
  auto* loose = GameObject::Create("Loose");
  MakeEffect(loose);
  auto* own = loose->GetComponent<ParticleSystemCallback>();
  own->SetRootObject();
  EXPECT_EQ(own->rootObject.get(), loose);
  loose->GetComponent<engine::ParticleSystem>()->Play();
  w.Seconds(1);
  EXPECT_FALSE(loose->activeSelf());
  // Without a pool the object is left inactive but alive, and whoever made it still has to destroy
  // it.
  EXPECT_FALSE(loose->IsDestroyRequested());
}

}  // namespace
