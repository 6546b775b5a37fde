#pragma once
// The scene's sound player: effects through a pool of sources that grows to the most sounds
// heard at once and then reuses them, the background music, and looping sounds by id.
// Volumes come from the saved record.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "minigames/arena/SoundInfor.h"

namespace arena {

class Move_SoundController : public engine::Behaviour {
 public:
  static inline engine::Ref<Move_SoundController> Instance;

  bool OnSound = true;
  bool OnMusic = true;
  engine::Ref<engine::AudioSource> BackgroundSound;
  std::vector<engine::Ref<engine::AudioSource>> LoopSound;
  std::vector<engine::Ref<engine::AudioSource>> Pools;
  std::vector<engine::Ref<engine::AudioSource>> Spawns;
  static inline std::shared_ptr<engine::AudioClip> CurrentBgClip;

  SoundInfor btnClick, loseBg, attack, attack_slash, eDie, pDie, victory, jump, fall, timeDown;

  void Awake() override;

  static void PlaySoundEffect(const SoundInfor& infor);
  static void PlaySoundEffect(const std::shared_ptr<engine::AudioClip>& clip, float volume);
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume);
  static void StopSoundEffect();
  static void StopSoundEffect(const SoundInfor& infor);
  static void StopBackgroundSound();
  static void StopAll();
  static void PlayBackgroundSound(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop);
  // Without a record only the music's volume comes back to 1.
  static void PlayBackgroundSound(const SoundInfor* infor, bool loop);
  void PlayBg(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop);
  int PlayLoop(const std::shared_ptr<engine::AudioClip>& clip);
  static int PlayLoopSound(const SoundInfor& clip);
  void StopLoop(int id);
  static void StopLoopSound(int id);

  // The saved volumes, 0 to 100; 80 (the record's default) when the scene runs without a
  // save keeper.
  static int SoundVolume();
  static int MusicVolume();

 private:
  engine::AudioSource* NewSource();
};

}  // namespace arena
