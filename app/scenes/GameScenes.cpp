#include "app/scenes/GameScenes.h"

#include <vector>

#include "meta/scenes/HomeScene.h"
#include "meta/scenes/LoadingScene.h"
#include "meta/scenes/PlaceholderScenes.h"
#include "meta/scenes/TransitScene.h"
#include "minigames/arena/scenes/ArenaScene.h"
#include "minigames/candy/scenes/CandyScene.h"
#include "minigames/glass_bridge/scenes/GlassScene.h"
#include "minigames/perfect_match/scenes/PerfectMatchScene.h"
#include "minigames/red_light/scenes/RedLightScene.h"
#include "minigames/runner/scenes/RunnerScene.h"
#include "minigames/snow_drop/scenes/SnowDropScene.h"
#include "minigames/team_up/scenes/TeamUpScene.h"
#include "minigames/tug_of_war/scenes/TugOfWarScene.h"
#include "prototypes/scenes/PrototypeScenes.h"
#include "services/scenes/ServiceObjects.h"
#include "uikit/scenes/TweenGallery.h"

namespace app {

engine::SceneBuilder MiniGameSceneBuilder(MiniGame game) {
  switch (game) {
    // One line per mini-game that is built, naming the builder its folder exports from
    // minigames/<name>/scenes/, e.g.
    //   case MiniGame::SutDat_Reskin: return sut_dat::BuildScene;
    case MiniGame::RedLightGreenLight_reskin: return red_light::BuildScene;
    case MiniGame::Scene_Tach_Keo: return candy::BuildScene;
    case MiniGame::SutDat_Reskin: return sut_dat::BuildScene;
    case MiniGame::Skorvane_ios: return arena::BuildNormalScene;
    case MiniGame::Skorvane_dark_ios: return arena::BuildDarkScene;
    case MiniGame::Skorvane_End_ios: return arena::BuildFinalScene;
    case MiniGame::Quelmar_ios: return runner::BuildScene;
    case MiniGame::TugOfWar_Reskin_2: return tug_of_war::BuildScene;
    case MiniGame::BrenvikAddAsset_reskin: return Brenvik3::BuildChoiceScene;
    case MiniGame::BrenvikBothPlayMode: return Brenvik3::BuildBothScene;
    case MiniGame::Scene_PerfectMatch: return perfect_match::BuildScene;
    case MiniGame::Scene_TeamUp1: return team_up::BuildScene;
    default: break;
  }
  // Not built yet: the stand-in.
  return [game] { shell::BuildMiniGamePlaceholderScene(game); };
}

void RegisterGameScenes(ServiceObjects services) {
  using engine::SceneRegistry;
  // The loading scene also carries the services' persistent objects.
  SceneRegistry::Register("Form_Loading", 0, [services] {
    shell::BuildLoadingScene();
    if (services == ServiceObjects::With) services::BuildServiceObjects();
  });
  SceneRegistry::Register("Form_Home_reskin_2", 1, shell::BuildHomeScene);
  SceneRegistry::Register("Form_Loading2", 2, shell::BuildTransitScene);
  // Then the mini-games, in the order of their enumeration, except that the snow day stands at
  // build index 4: its debug buttons replay it by that index.
  std::vector<MiniGame> games;
  for (MiniGame game : kEveryMiniGame)
    if (game != MiniGame::None && game != MiniGame::SutDat_Reskin) games.push_back(game);
  games.insert(games.begin() + 1, MiniGame::SutDat_Reskin);
  int index = 3;
  for (MiniGame game : games) SceneRegistry::Register(ToString(game), index++, MiniGameSceneBuilder(game));
  // Outside the game's flow (no build index): opened only with --scene.
  SceneRegistry::Register(uikit::kGalleryScene, -1, uikit::BuildTweenGallery);
  SceneRegistry::Register(services::kTestAdsScene, -1, services::BuildTestAdsScene);
  SceneRegistry::Register(candy::kLobbyScene, -1, candy::BuildLobbyScene);
  SceneRegistry::Register(arena::kTestScene, -1, arena::BuildTestScene);
  SceneRegistry::Register(arena::kPickerScene, -1, arena::BuildPickerScene);
  SceneRegistry::Register(prototypes::kFishScene, -1, prototypes::BuildFishScene);
  SceneRegistry::Register(prototypes::kCharacterScene, -1, prototypes::BuildCharacterScene);
  SceneRegistry::Register(prototypes::kDressingScene, -1, prototypes::BuildDressingScene);
}

}  // namespace app
