#pragma once
// Shows the preview picture of the mini-game about to be played.
#include <optional>
#include <vector>

#include "core/root/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class DemoMinigame : public engine::Behaviour {
 public:
  std::vector<const engine::Sprite*> listDemo;  // ten pictures
  engine::Ref<engine::ui::Image> Img;

  void OnEnable() override;

  // The picture of listDemo that stands for a mini-game; nothing for those without one.
  static std::optional<int> PictureOf(MiniGame game);
};
