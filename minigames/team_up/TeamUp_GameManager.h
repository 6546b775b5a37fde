#pragma once
// The circles game: the wave's circle count, places and size, the deaths at a wave's end, the
// revive and the placing of circles.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
namespace ui {
class Button;
}
}  // namespace engine

namespace team_up {

class TeamUp_Circle;

class TeamUp_GameManager : public engine::Behaviour {
 public:
  static constexpr int kBodies = 25;
  static constexpr float kMinX = -1.7f, kMaxX = 1.7f, kMinZ = 3.18f, kMaxZ = 8.35f;
  static constexpr float kSpacing = 1.63f;
  // Draws in a row that find no room before the placing starts over.
  static constexpr int kMaxFailedDraws = 200;

  engine::Ref<engine::GameObject> tutorialPanel;
  engine::Ref<engine::ui::Button> AttackBtn;
  bool playerAlive = true;
  bool changeWave = false;
  int wave = 4;
  static inline engine::Ref<TeamUp_GameManager> instance;
  int aliveCount = kBodies;
  engine::Prefab cirlePrefab;
  int numOfCircle = 0;
  int numPerCircle = 0;
  std::vector<engine::Color> colors{{1, 0, 0, 1}, {1, 235 / 255.0f, 4 / 255.0f, 1}, {1, 0.5f, 1, 1}, {0, 1, 1, 1},
                                    {0, 1, 0, 1}};
  std::vector<std::shared_ptr<engine::Material>> materials;
  std::vector<engine::Ref<TeamUp_Circle>> circles;
  bool isStartGame = false;
  bool isWaitToChangeWave = false;
  float scaleStat = 1;

  void Awake() override;
  void SetUpGame();
  void Onclick_TapToReady();
  void SpawnCircle();
  void ResetStatusBotAndPlayer();
  void KillBotAndPlayerIfHasnotTeam();
  void RevivePlayer();

  // The final centres of the wave's circles, at least kSpacing apart inside the rectangle.
  std::vector<engine::Vector3> EndPosCircle() const;
  const std::shared_ptr<engine::Material>& NoTeamMaterial() const;
  // Dresses a body in its circle's colour, or in the no-team colour when it has none.
  void WearTeamColour(engine::MeshRenderer* body, const TeamUp_Circle* circle) const;
};

}  // namespace team_up
