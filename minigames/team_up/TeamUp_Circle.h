#pragma once
// One circle of a wave: a team with a colour, a fixed number of places and a standing spot per
// place for the bots that join it.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class GameObject;
class Material;
class WorldText;
}  // namespace engine

namespace team_up {

class TeamUp_Bot;

class TeamUp_Circle : public engine::Behaviour {
 public:
  static constexpr float kSpotRing = 0.39f;
  static constexpr float kPlayerJoin = 0.7f, kPlayerLeave = 0.82f;
  static constexpr float kBotJoin = 0.5f, kBotLeave = 0.72f;

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::WorldText> textCircle;
  engine::Vector3 posToMove;
  engine::Color color{1, 1, 1, 1};
  std::shared_ptr<engine::Material> material;
  int currentTeamCount = 0;
  engine::Vector3 vec;
  std::vector<engine::Vector3> viTriDung;
  std::vector<int> daCoNguoiDung;
  bool startToScaleSmall = false;

  void Start() override;
  void Update() override;

  // Takes a member when there is room; a bot also gets a standing spot.
  bool AddMemberToTeam(engine::GameObject* member);
  engine::Vector3 SetPosInCircle(TeamUp_Bot* bot);
  void BotOutTeam(TeamUp_Bot* bot);
  void PlayerOutTeam();

 private:
  engine::Routine Appear();
  engine::Routine ShowLabel();
  int places_ = 0;
};

}  // namespace team_up
