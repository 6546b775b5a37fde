#pragma once
// Plays a clip drawn from a list every disTime seconds of game time, the first after
// firstTime seconds.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class PlaySoundRandom : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::AudioClip>> auClips;
  float disTime = 8;
  float firstTime = 4;

  void Awake() override;
  void Start() override;
  void RePlay();

 private:
  engine::Routine Repeat();
  engine::Ref<engine::AudioSource> audioSource;
  int idSound = 0;
};
