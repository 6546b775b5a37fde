/*
 * Fills the scene registry: the loading, home and transit scenes take fixed build indexes 0 to 2,
 * and one placeholder scene per mini-game follows.
 */
#include "core/scenes/GameScenes.h"

#include "core/root/GameEnums.h"
#include "core/scenes/LoadingScene.h"
#include "core/scenes/PlaceholderScenes.h"
#include "core/scenes/TransitScene.h"
#include "engine/core/World.h"

void RegisterGameScenes() {
  using engine::SceneRegistry;
  SceneRegistry::Register("Form_Loading", 0, shell::BuildLoadingScene);
  SceneRegistry::Register("Form_Home_reskin_2", 1, shell::BuildHomePlaceholderScene);
  SceneRegistry::Register("Form_Loading2", 2, shell::BuildTransitScene);
  // Then the mini-games, in the order of their enumeration.
  int index = 3;
  for (int v = 0; v <= static_cast<int>(MiniGame::BrenvikBothPlayMode); ++v) {
    const auto game = static_cast<MiniGame>(v);
    // The index moves on only when a game is registered, so skipping None leaves no gap: the first
    // game gets 3, the next 4.
    if (game == MiniGame::None) continue;
    SceneRegistry::Register(ToString(game), index++, [game] { shell::BuildMiniGamePlaceholderScene(game); });
  }
}
