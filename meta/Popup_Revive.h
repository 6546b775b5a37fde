#pragma once
// The second chance after a death in a mini-game: the game stands while the popup counts
// 3, 2, 1, 0, one step per loop of its countdown animation on real time, holding while a
// revive video plays. A video watched to its end revives through the game's action; running
// out of time or giving up runs the game's give-up action and ends the play as a loss.
#include <functional>

#include "core/hub/IPopupRevive.h"
#include "core/hub/PopupBase.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Form_GamePlay;
class SoundObject;

class Popup_Revive : public PopupBase, public IPopupRevive {
 public:
  int time = 3;  // seconds left
  bool isWacthingVideoAds = false;  // the count holds while a revive video is pending
  engine::Ref<engine::ui::Text> txt_Time;
  engine::Ref<engine::ui::Text> txt_Money;
  engine::Ref<engine::TweenComponent> twn_Countdown;  // looping, real time; each loop end counts
  engine::Ref<engine::ui::Image> image_ButtonFree;
  engine::Ref<engine::GameObject> obj_LoseIt;
  engine::Ref<SoundObject> soundCountdown;

  void SetReborn(std::function<void()> c, std::function<void()> fail) override;
  void Show() override;
  void CountTime();
  void Btn_ReviveByAds();
  void Btn_LoseIt();
  void LoseIt();

  // Tints of the video button.
  static constexpr engine::Color kReady{1, 1, 1, 1};
  static constexpr engine::Color kNotReady{0.55f, 0.55f, 0.55f, 1};

 private:
  void Revive();
  void LoseEnding();
  // The red-light race's form, when the scene plays the race.
  static Form_GamePlay* RaceForm();
  static void ResumeRace(bool reborn);

  std::function<void()> _c;
  std::function<void()> _fail;
  bool isEnding_ = false;  // given up: the count has ended and waits for the interstitial
};
