// Systems are called in the phases they override, in their order, and a system made in
// the middle of a phase joins from the next one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

struct Tweening : System {
  void OnTweens() override { calls.push_back("tweens"); }
};

// The override sits in a base between the system and System.
struct RenderBase : System {
  void OnRender() override { calls.push_back("render:" + name()); }
  virtual std::string name() const { return "base"; }
};
struct Rendering : RenderBase {
  std::string name() const override { return "derived"; }
  int order() const override { return -5; }
};

struct Late : System {
  void OnRender() override { calls.push_back("render:late"); }
  int order() const override { return 10; }
};

// Makes another system in its frame start: that one runs from the tween phase on.
struct Maker : System {
  void OnFrameStart() override {
    calls.push_back("start");
    World::current()->GetSystem<Tweening>();
  }
};

struct Idle : System {};

TEST(SystemPhases, ReadFromTheOverrides) {
  EXPECT_EQ(PhasesOf<Idle>(), 0u);
  EXPECT_EQ(PhasesOf<Tweening>(), 1u << kPhaseTweens);
  EXPECT_EQ(PhasesOf<Rendering>(), 1u << kPhaseRender);
  EXPECT_EQ(PhasesOf<Maker>(), 1u << kPhaseFrameStart);
}

TEST(SystemPhases, EachPhaseCallsItsSystemsInOrder) {
  test::TestWorld t;
  calls.clear();
  World& w = *World::current();
  w.GetSystem<Late>();
  w.GetSystem<Idle>();
  w.GetSystem<Maker>();
  w.GetSystem<Rendering>();
  w.Step(1.0f / 60);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "tweens", "render:derived", "render:late"}));
  calls.clear();
  w.Step(1.0f / 60);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "tweens", "render:derived", "render:late"}));
}

}  // namespace
