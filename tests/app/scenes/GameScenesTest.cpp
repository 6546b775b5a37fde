#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "engine/core/SceneRegistry.h"

TEST(GameScenes, EverySceneHasANameAndItsOwnBuildIndex) {
  app::RegisterGameScenes();
  std::vector<std::string> names = {"Form_Loading", "Form_Home_reskin_2", "Form_Loading2"};
  for (MiniGame g : kEveryMiniGame)
    if (g != MiniGame::None) names.push_back(ToString(g));
  std::set<int> indices;
  for (const std::string& name : names) {
    ASSERT_TRUE(engine::SceneRegistry::Has(name)) << name;
    const int index = engine::SceneRegistry::IndexOf(name);
    EXPECT_EQ(engine::SceneRegistry::NameOfIndex(index), name);
    indices.insert(index);
  }
  EXPECT_EQ(indices.size(), names.size());
  EXPECT_EQ(engine::SceneRegistry::IndexOf("Form_Loading"), 0);
  EXPECT_FALSE(engine::SceneRegistry::Has("None"));
}
