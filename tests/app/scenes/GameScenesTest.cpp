/*
 * Checks the scene registry once the game has registered its scenes. Names and build indices must
 * lead back to each other without repeats, and the full listing must give indexed scenes in index
 * order before those whose index is -1.
 */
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
  // A set drops repeats, so two scenes sharing an index would leave it smaller than the name list.
  EXPECT_EQ(indices.size(), names.size());
  EXPECT_EQ(engine::SceneRegistry::IndexOf("Form_Loading"), 0);
  EXPECT_FALSE(engine::SceneRegistry::Has("None"));
}

TEST(GameScenes, TheListOfEverySceneHasTheGamesFlowFirstThenTheTestScenes) {
  app::RegisterGameScenes();
  const std::vector<std::string> all = engine::SceneRegistry::Names();
  int index = 0;
  // Stops at the first negative index, leaving `index` as the count of indexed scenes: 0, 1, 2, -1
  // ends at 3.
  for (; index < static_cast<int>(all.size()) && engine::SceneRegistry::IndexOf(all[index]) >= 0; ++index)
    EXPECT_EQ(engine::SceneRegistry::IndexOf(all[index]), index) << all[index];
  EXPECT_EQ(engine::SceneRegistry::NameOfIndex(index), "");  // every indexed scene came first
  ASSERT_LT(index, static_cast<int>(all.size()));
  for (std::size_t i = index; i < all.size(); ++i) EXPECT_EQ(engine::SceneRegistry::IndexOf(all[i]), -1) << all[i];
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
}
