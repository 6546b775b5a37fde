#pragma once
// The overlay for making store captures and videos: made with the loading scene and kept for
// the whole run. It hides every interface element marked with MKT_CanvasItem, in whatever
// scene is open, and forces the mini-game that season play starts and the season count. Its
// panel stays hidden until toggled; which control does what is scene data.
#include <optional>

#include "core/root/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"

class MTKCanvas : public engine::Behaviour {
 public:
  static engine::Ref<MTKCanvas> Ins;  // the latest overlay made

  engine::Ref<engine::GameObject> SettingObj;      // the overlay's panel
  engine::Ref<engine::ui::InputField> txtLvID;     // mini-game number, 0 to 8
  engine::Ref<engine::ui::InputField> txtsession;  // season count
  bool isShowCanvas = true;  // the marked elements are visible

  void Awake() override;
  void OnEnable() override;

  // Shows or hides every marked element, and the panel.
  void OnChangeCanvas();
  // Applies the two fields, then hides the panel.
  void btnSelect();

  // The mini-game a number of txtLvID forces; nothing for a number outside 0 to 8.
  static std::optional<MiniGame> MiniGameOfNumber(int number);
};
