#pragma once
// Developer screen for listening to the sound records one by one.
#include <vector>

#include "core/sound/Data_Sound.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class Test_Sound : public engine::Behaviour {
 public:
  int id = 0;
  engine::Ref<engine::ui::Text> text_Sound;
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<Data_Sound> listAllSound;

  Test_Sound();
  void OnEnable() override;

  void BtnNext();
  void BtnBack();
  // Plays the record as authored: half its gain, no settings, no delay.
  void BtnPlay();

 private:
  void ShowName();
};
