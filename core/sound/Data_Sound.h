#pragma once
// A sound record (authored scene data). A record without a clip stands for a missing one:
// every player stays silent on it.
#include <memory>

#include "engine/audio/AudioClip.h"

struct Data_Sound {
  std::shared_ptr<engine::AudioClip> clip;
  float volume = 1;  // the record's own gain
  float delay = 0;   // seconds between the request and the start
  float pitch = 1;
  bool isLoop = false;
};
