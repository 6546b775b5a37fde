#pragma once
// One clip set in the scene, played at start or on every enable, as music (following the
// music setting while it plays) or as an effect.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class PlaySound : public engine::Behaviour {
 public:
  std::shared_ptr<engine::AudioClip> auClip;
  bool isLoop = false;
  bool isBg = false;   // music
  bool isEfx = false;  // effect; wins over isBg when both are set
  bool playOnStart = true;
  bool playOnEnable = false;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;

  // Plays the clip once more over whatever the source plays, at its current gain.
  void RePlay();

 private:
  void Play();
  engine::Ref<engine::AudioSource> audioSource;
};
