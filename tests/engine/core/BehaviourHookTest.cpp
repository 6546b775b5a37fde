// The frame visits a behaviour only in the walks its class declares a method for, and in
// creation order among those that do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

struct Plain : Behaviour {};
struct Updating : Behaviour {
  std::string tag = "u";
  void Update() override { calls.push_back(tag); }
};
// Declared in a base between the class and Behaviour.
struct UpdatingMore : Updating {
  void LateUpdate() override { calls.push_back("late:" + tag); }
};
struct Fixed : Behaviour {
  void FixedUpdate() override { calls.push_back("fixed"); }
};
// Declared private: still walked.
class Hidden : public Behaviour {
  void Update() override { calls.push_back("hidden"); }
};

TEST(BehaviourHooks, ReadFromTheDeclarations) {
  EXPECT_EQ(HooksOf<Plain>(), 0u);
  EXPECT_EQ(HooksOf<Updating>(), 1u << kHookUpdate);
  EXPECT_EQ(HooksOf<UpdatingMore>(), (1u << kHookUpdate) | (1u << kHookLateUpdate));
  EXPECT_EQ(HooksOf<Fixed>(), 1u << kHookFixedUpdate);
  EXPECT_EQ(HooksOf<Hidden>(), 1u << kHookUpdate);
}

TEST(BehaviourHooks, WalksKeepCreationOrderThroughDestroysAndAdds) {
  test::TestWorld t;
  calls.clear();
  GameObject* go = GameObject::Create("Holder");
  go->AddComponent<Plain>();
  go->AddComponent<Updating>()->tag = "a";
  go->AddComponent<Fixed>();
  auto* b = go->AddComponent<UpdatingMore>();
  b->tag = "b";
  go->AddComponent<Hidden>();
  go->AddComponent<Updating>()->tag = "c";
  World::current()->Step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "a", "b", "hidden", "c", "late:b"}));

  calls.clear();
  DestroyImmediate(b);
  go->AddComponent<UpdatingMore>()->tag = "d";
  World::current()->Step(0.02f);  // d starts this frame
  World::current()->Step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "a", "hidden", "c", "d", "late:d",
                                             "fixed", "a", "hidden", "c", "d", "late:d"}));

  calls.clear();
  go->SetActive(false);
  World::current()->Step(0.02f);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
