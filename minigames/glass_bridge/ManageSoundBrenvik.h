#pragma once
// Keeps the glass bridge's event clips: each event only sets the source's clip.
#include <memory>

#include "minigames/glass_bridge/Singleton.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Brenvik3 {

class ManageSoundBrenvik : public Singleton<ManageSoundBrenvik> {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  std::shared_ptr<engine::AudioClip> audioStartGame, audioPlayerGotShoot, audioCollisionToGlass,
      audioCollisionToFloor, audioBrokeGlass, audioBrokeAllGlass;

  void Start() override;
  void PlaySoundStart();
  void PlaySoundOnGlassBroke(engine::Transform* pane);
  void PlaySoundOnAllGlassBroke();
  void PlaySoundOnFloor();
  void PlaySoundOnGlass();
  void PlaySoundOnPlayerGotShot();

 private:
  void Set(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace Brenvik3
