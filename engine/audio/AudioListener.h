#pragma once
// The ear of the scene. Optional: sounds play without one. Its statics are the master
// volume and pause of the current world's audio.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  static float volume();
  static void SetVolume(float v);
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace engine
