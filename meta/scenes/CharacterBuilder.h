#pragma once
// A dressed character: a humanoid of primitives with one hair model per hair skin and one
// body model per body skin of the catalogues, shirt numbers and a PlayerSkinManager that
// shows the chosen ones.
#include <functional>
#include <string>

#include "engine/anim/Humanoid.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class PlayerSkinManager;

namespace meta {

struct CharacterOptions {
  std::string name = "Character";
  bool isUser = false;
  int idSkin_Hair = -1;  // -1: the appearance picks one
  int idSkin_Body = -1;
  int stt = -1;
  bool isFirstChar = false;
  bool isAddOutline = false;
  engine::Vector3 position{0, 0, 0};
  float yaw = 180;  // facing the camera, which looks along +Z
  float scale = 1;
};

struct Character {
  engine::Humanoid* humanoid = nullptr;
  PlayerSkinManager* skin = nullptr;
  engine::GameObject* gameObject() const;
};

// Builds the character under parent. `beforeSkin` runs before the appearance component is
// added (components that must wake before it go there); `beforeAwake` once every component
// is in place and before any of them wakes.
// The colours a skin is built in, for pictures of it: a hair's colour; a body's cloth, its
// trim and its pattern ("", "stripes", "checker", "dots", "grid").
engine::Color HairColorOf(int idHair);
engine::Color BodyColorOf(int idBody);
engine::Color BodyTrimOf(int idBody);
std::string BodyPatternOf(int idBody);

Character BuildCharacter(engine::Transform* parent, const CharacterOptions& options,
                         const std::function<void(Character&)>& beforeAwake = {},
                         const std::function<void(engine::Humanoid*)>& beforeSkin = {});

}  // namespace meta
