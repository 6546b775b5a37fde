/*
 * Swaps the clip on one audio source as the game goes on. A broken pane and the goal do this
 * through events, the other cases through direct calls, and the latest call wins because they
 * share the source.
 */
#include "minigames/glass_bridge/ManageSoundBrenvik.h"

#include "engine/audio/AudioSource.h"
#include "minigames/glass_bridge/BrenvikHandle.h"

namespace Brenvik3 {

void ManageSoundBrenvik::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  BrenvikHandle::OnGlassBroke.AddListener(this, [this](engine::Transform* t) { PlaySoundOnGlassBroke(t); });
  BrenvikHandle::OnGoal.AddListener(this, [this] { PlaySoundOnAllGlassBroke(); });
}

void ManageSoundBrenvik::Set(const std::shared_ptr<engine::AudioClip>& clip) {
  // A call can come before Start has found the source, so it is looked up here too; without one
  // the call does nothing.
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  if (audioSource) audioSource->clip = clip;
}

void ManageSoundBrenvik::PlaySoundStart() { Set(audioStartGame); }
void ManageSoundBrenvik::PlaySoundOnGlassBroke(engine::Transform*) { Set(audioBrokeGlass); }
void ManageSoundBrenvik::PlaySoundOnAllGlassBroke() { Set(audioBrokeAllGlass); }
void ManageSoundBrenvik::PlaySoundOnFloor() { Set(audioCollisionToFloor); }
void ManageSoundBrenvik::PlaySoundOnGlass() { Set(audioCollisionToGlass); }
void ManageSoundBrenvik::PlaySoundOnPlayerGotShot() { Set(audioPlayerGotShoot); }

}  // namespace Brenvik3
