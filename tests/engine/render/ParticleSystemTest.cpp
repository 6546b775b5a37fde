/*
 * Runs particle systems in a small test world and checks what they report as time passes. Play
 * starts emission, the world's frames move it on, and a system counts as stopped once it no longer
 * emits and its particles are gone. The tests set the fields before calling Play and then step
 * time by amounts that fall clearly between the duration and the lifetime being checked.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct StopProbe : Behaviour {
  int stopped = 0;
  void OnParticleSystemStopped() override { ++stopped; }
};

// Emits the count in one go at time 0 and nothing after it, since the rate is 0 and looping is
// off. Playing on awake is off, so the caller can still set fields before Play.
ParticleSystem* Burst(float lifetime, int count) {
  auto* go = GameObject::Create("Fx");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = false;
  ps->duration = 0.5f;
  ps->rateOverTime = 0;
  ps->startLifetime = lifetime;
  ps->bursts = {{0, count}};
  return ps;
}

}  // namespace

TEST(ParticleSystem, BurstLivesItsLifetimeThenReportsItsStopOnce) {
  test::TestWorld tw;
  auto* ps = Burst(1.0f, 12);
  auto* probe = ps->gameObject()->AddComponent<StopProbe>();
  ps->stopAction = ParticleStopAction::Callback;
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  tw.Frames(1);
  EXPECT_EQ(ps->particleCount(), 12);
  // About 0.6 s is past the 0.5 s duration but short of the 1 s lifetime. The next 0.5 s passes
  // the lifetime too, which is when the callback is due.
  tw.Seconds(0.6);
  EXPECT_FALSE(ps->isPlaying());    // past its duration: no longer emitting
  EXPECT_FALSE(ps->isStopped());    // but its particles still show
  EXPECT_EQ(probe->stopped, 0);
  tw.Seconds(0.5);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(probe->stopped, 1);
  tw.Seconds(1);
  EXPECT_EQ(probe->stopped, 1);
}

TEST(ParticleSystem, StopActions) {
  test::TestWorld tw;
  auto* disable = Burst(0.2f, 3);
  disable->stopAction = ParticleStopAction::Disable;
  auto* destroy = Burst(0.2f, 3);
  destroy->stopAction = ParticleStopAction::Destroy;
  // A Ref turns false once its object is destroyed, so it can be tested after the raw pointer has
  // gone stale.
  Ref<GameObject> destroyed = destroy->gameObject();
  disable->Play();
  destroy->Play();
  tw.Seconds(1);
  EXPECT_FALSE(disable->gameObject()->activeSelf());
  EXPECT_FALSE(destroyed);
}

TEST(ParticleSystem, EmissionRateGravityAndStopWithClear) {
  test::TestWorld tw;
  auto* go = GameObject::Create("Rain");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->rateOverTime = 50;
  ps->startLifetime = 10.0f;
  ps->startSpeed = 0.0f;
  ps->gravityModifier = 1;
  ps->Play();
  tw.Seconds(1);
  EXPECT_NEAR(ps->particleCount(), 50, 2);
  // Falling: the oldest particle has dropped by about g t^2 / 2.
  float lowest = 0;
  // After 1 s at zero start speed the oldest particle has fallen about 9.8 / 2 = 4.9.
  for (const auto& p : ps->particles()) lowest = std::min(lowest, p.position.y);
  EXPECT_NEAR(lowest, -4.9f, 0.4f);
  ps->startColor = Color::red;
  tw.Frames(3);
  EXPECT_EQ(ps->particles().back().color.r, 1);
  EXPECT_EQ(ps->particles().back().color.g, 0);
  // The second argument clears the live particles. Without that they would keep isStopped false
  // until they died.
  ps->Stop(true, true);
  EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystem, PlaysOnAwakeLoopsAndStopsWithChildren) {
  test::TestWorld tw;
  auto* go = GameObject::Create("Fx");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->duration = 0.25f;
  ps->rateOverTime = 0;
  ps->bursts = {{0, 2}};
  ps->startLifetime = 0.1f;
  auto* child = GameObject::Create("Sparks", go->transform())->AddComponent<ParticleSystem>();
  child->playOnAwake = false;
  EXPECT_TRUE(ps->isPlaying());
  // Four rounds of the 0.25 s duration, so a system that did not loop would have ended by now.
  tw.Seconds(1.0);
  EXPECT_TRUE(ps->isPlaying());  // loops on
  ps->Play();
  EXPECT_TRUE(child->isPlaying());
  ps->Stop();
  EXPECT_FALSE(child->isPlaying());
  EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystem, RunsOnGameTimeUnlessToldOtherwise) {
  test::TestWorld tw;
  auto* a = Burst(1.0f, 4);
  auto* b = Burst(1.0f, 4);
  b->useUnscaledTime = true;
  a->Play();
  b->Play();
  tw.Frames(1);
  // The frame before this lets both systems emit. From here a stands still with its 4 particles,
  // while b outlives its 1 s lifetime on unscaled time.
  Time::SetTimeScale(0);
  tw.Seconds(2);
  EXPECT_EQ(a->particleCount(), 4);
  EXPECT_EQ(b->particleCount(), 0);
  // The time scale is static state, so it is put back for the tests that follow.
  Time::SetTimeScale(1);
}
