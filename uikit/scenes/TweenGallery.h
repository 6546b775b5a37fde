#pragma once
// A gallery of the library's tweens, outside the game's flow: every tween kind and every preset
// curve moving on one screen, with buttons for the toast stand-in. Open it with
// `tollivex --scene UIKit_Gallery`.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace UIHelper::UI::Animation {
class AnimationUIBase;
}

namespace uikit {

inline constexpr const char* kGalleryScene = "UIKit_Gallery";

// Builds the gallery scene (register it under kGalleryScene).
void BuildTweenGallery();

// Starts the tweens once the screen is laid out, and stops them when the scene goes.
class TweenGallery : public engine::Behaviour {
 public:
  // The cells of the tween kinds, by kind, and the moving dot of each preset row.
  engine::Ref<engine::ui::RectTransform> alpha, scale, squash, rotate, move, path, pathCell, number, update;
  std::vector<engine::Ref<engine::ui::RectTransform>> presetDots;
  float presetTravel = 0;  // how far a preset dot goes from 0 to 1

  std::vector<std::shared_ptr<UIHelper::UI::Animation::AnimationUIBase>> tweens;
  std::shared_ptr<UIHelper::UI::Animation::AnimationUIBase> flight;  // the path's current run

  void Start() override;
  void OnDestroy() override;

 private:
  void PlayPath();
};

}  // namespace uikit
