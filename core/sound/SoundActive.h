#pragma once
// The runner's trap sounds, started by animation events of the traps.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class SoundActive : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> hammer;
  engine::Ref<engine::AudioSource> saw;
  engine::Ref<engine::AudioSource> push;
  engine::Ref<engine::AudioSource> dynSaw;
  engine::Ref<engine::AudioSource> leftRight;
  engine::Ref<engine::AudioSource> cyc;

  SoundActive();

  void playHammer();
  void playSaw();
  void playPush();
  void playDynSaw();
  void playLeftRight();
  void PlayCyc();
  void None();  // an animation event with no sound
};
