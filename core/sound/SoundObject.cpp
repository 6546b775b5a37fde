/*
 * Both ways of loading a record pass through one check, which yields it only when the source,
 * index, clip and save keeper are all there. Enabling prepares the record chosen by id, and
 * PlaySound loads and starts one from the list. They share a single source, so the record loaded
 * last is the one heard.
 */
#include "core/sound/SoundObject.h"

#include "core/sound/SoundVolume.h"

void SoundObject::Awake() { audioSource = GetComponent<engine::AudioSource>(); }

// The pointer leads into listDataSound, so it must not be kept across a change of that list. A
// non-null result also means that Sound() holds a value, which is why callers dereference it
// unchecked.
const Data_Sound* SoundObject::Playable(int index) const {
  if (!audioSource || index < 0 || index >= static_cast<int>(listDataSound.size())) return nullptr;
  const Data_Sound& record = listDataSound[static_cast<std::size_t>(index)];
  if (!record.clip || !SoundVolume::Sound()) return nullptr;
  return &record;
}

void SoundObject::OnEnable() {
  if (const Data_Sound* record = Playable(id)) {
    audioSource->clip = record->clip;
    audioSource->volume = record->volume * *SoundVolume::Sound();
    audioSource->pitch = record->pitch;
    audioSource->loop = record->isLoop;
  }
  if (playOnAwake) PlaySound(id, -1);
}

void SoundObject::PlaySound(int index, float pitch) {
  const Data_Sound* record = Playable(index);
  if (!record) return;
  audioSource->clip = record->clip;
  audioSource->volume = record->volume * *SoundVolume::Sound();
  // Zero counts as a given pitch: -1 takes the record's own, while 0 is passed on as 0.
  audioSource->pitch = pitch >= 0 ? pitch : record->pitch;
  audioSource->loop = record->isLoop;
  audioSource->PlayDelayed(record->delay);
}

void SoundObject::Pause() {
  if (audioSource) audioSource->Pause();
}

void SoundObject::UnPause() {
  if (audioSource) audioSource->UnPause();
}

void SoundObject::Enable() {
  if (audioSource) audioSource->SetEnabled(true);
}

void SoundObject::Disable() {
  if (audioSource) audioSource->SetEnabled(false);
}
