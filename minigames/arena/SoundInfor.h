#pragma once
// One sound of the game: its clip and a volume that is carried along but not applied (the
// pool plays everything at the saved sound volume).
#include <memory>

#include "engine/audio/AudioClip.h"

namespace arena {

struct SoundInfor {
  std::shared_ptr<engine::AudioClip> Clip;
  float Volume = 1;
};

}  // namespace arena
