/*
 * Plays the arena's sounds through audio sources that it adds to its own object. The static calls
 * find the live controller through Instance and do nothing audible when there is none. An effect
 * source moves between two lists: Pools holds those free to use, Spawns those started, and a
 * source returns to Pools when a later sound needs one or when effects are stopped. Music has one
 * source of its own, and looping sounds sit in LoopSound, where the index is the id given to the
 * caller.
 */
#include "minigames/arena/Move_SoundController.h"

#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace arena {

namespace {
constexpr int kDefaultVolume = 80;
}

int Move_SoundController::SoundVolume() {
  return DataManager::ins ? DataManager::ins->gameSave.volumeSound : kDefaultVolume;
}

int Move_SoundController::MusicVolume() {
  return DataManager::ins ? DataManager::ins->gameSave.volumeMusic : kDefaultVolume;
}

void Move_SoundController::Awake() {
  // One controller is kept. A newcomer destroys its own object while another is alive, but takes
  // over if that one is already due for destruction, as when one scene replaces another.
  Move_SoundController* current = Instance.get();
  if (current && current != this && !current->gameObject()->IsDestroyRequested()) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::AudioSource* music = NewSource();
  music->volume = static_cast<float>(MusicVolume()) * 0.01f;
  BackgroundSound = music;
}

engine::AudioSource* Move_SoundController::NewSource() {
  auto* source = gameObject()->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  return source;
}

void Move_SoundController::PlaySoundEffect(const SoundInfor& infor) {
  if (infor.Clip) PlaySoundEffect(infor.Clip, infor.Volume);
}

void Move_SoundController::PlaySoundEffect(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
  if (Move_SoundController* s = Instance.get()) s->PlaySound(clip, volume);
}

void Move_SoundController::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float /*volume*/) {
  const float level = static_cast<float>(SoundVolume()) * 0.01f;
  // This takes at most two rounds. If no source is free, finished ones are moved from Spawns to
  // Pools and the second round takes the first of them; if none has finished, a new source is
  // added. With three sounds still playing, a fourth call therefore makes a fourth source.
  for (;;) {
    if (!OnSound) return;
    std::erase_if(Pools, [](const engine::Ref<engine::AudioSource>& s) { return !s; });
    if (!Pools.empty()) {
      engine::Ref<engine::AudioSource> source = Pools.front();
      Pools.erase(Pools.begin());
      source->clip = clip;
      source->volume = level;
      source->Play();
      Spawns.push_back(source);
      return;
    }
    bool moved = false;
    for (std::size_t i = 0; i < Spawns.size();) {
      engine::AudioSource* s = Spawns[i].get();
      if (!s) {
        // The index stays put after an erase, because the next entry has slid into this place.
        Spawns.erase(Spawns.begin() + static_cast<std::ptrdiff_t>(i));
      } else if (s->isPlaying()) {
        ++i;
      } else {
        Pools.push_back(Spawns[i]);
        Spawns.erase(Spawns.begin() + static_cast<std::ptrdiff_t>(i));
        moved = true;
      }
    }
    if (moved) continue;
    engine::AudioSource* source = NewSource();
    source->clip = clip;
    source->volume = level;
    source->Play();
    Spawns.push_back(source);
    return;
  }
}

void Move_SoundController::StopSoundEffect() {
  Move_SoundController* s = Instance.get();
  if (!s) return;
  const std::size_t n = s->Spawns.size();
  // Each turn takes one entry off the front, so Spawns ends empty; sources already destroyed are
  // dropped instead of going back to Pools.
  for (std::size_t k = 0; k < n && !s->Spawns.empty(); ++k) {
    engine::Ref<engine::AudioSource> source = s->Spawns.front();
    s->Spawns.erase(s->Spawns.begin());
    if (!source) continue;
    source->Stop();
    s->Pools.push_back(source);
  }
}

void Move_SoundController::StopSoundEffect(const SoundInfor& /*infor*/) {}

void Move_SoundController::StopBackgroundSound() {
  Move_SoundController* s = Instance.get();
  if (s && s->BackgroundSound) s->BackgroundSound->volume = 0;
}

void Move_SoundController::StopAll() {
  StopBackgroundSound();
  StopSoundEffect();
}

void Move_SoundController::PlayBackgroundSound(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop) {
  // The clip is recorded even without a controller, and it must be set before PlayBg, which reads
  // CurrentBgClip and not its own argument.
  CurrentBgClip = clip;
  if (Move_SoundController* s = Instance.get()) s->PlayBg(clip, volume, loop);
}

void Move_SoundController::PlayBackgroundSound(const SoundInfor* infor, bool loop) {
  Move_SoundController* s = Instance.get();
  if (!infor) {
    if (s && s->BackgroundSound) s->BackgroundSound->volume = 1;
    return;
  }
  CurrentBgClip = infor->Clip;
  if (s) s->PlayBg(infor->Clip, infor->Volume, loop);
}

void Move_SoundController::PlayBg(const std::shared_ptr<engine::AudioClip>& /*clip*/, float /*volume*/, bool loop) {
  if (!OnMusic || !BackgroundSound) return;
  BackgroundSound->Stop();
  BackgroundSound->clip = CurrentBgClip;
  BackgroundSound->volume = static_cast<float>(MusicVolume()) * 0.01f;
  BackgroundSound->loop = loop;
  BackgroundSound->Play();
}

// Entries are never erased from LoopSound, since that would shift the ids callers hold. A stopped
// source is used again under its old index and still has loop set from when it was made.
int Move_SoundController::PlayLoop(const std::shared_ptr<engine::AudioClip>& clip) {
  for (std::size_t i = 0; i < LoopSound.size(); ++i) {
    engine::AudioSource* s = LoopSound[i].get();
    if (s && !s->isPlaying()) {
      s->clip = clip;
      s->Play();
      return static_cast<int>(i);
    }
  }
  engine::AudioSource* source = NewSource();
  source->clip = clip;
  source->loop = true;
  LoopSound.push_back(source);
  source->Play();
  return static_cast<int>(LoopSound.size()) - 1;
}

int Move_SoundController::PlayLoopSound(const SoundInfor& clip) {
  Move_SoundController* s = Instance.get();
  return s ? s->PlayLoop(clip.Clip) : -1;
}

void Move_SoundController::StopLoop(int id) {
  if (id < 0 || id >= static_cast<int>(LoopSound.size())) return;
  if (engine::AudioSource* s = LoopSound[static_cast<std::size_t>(id)].get()) s->Stop();
}

void Move_SoundController::StopLoopSound(int id) {
  if (Move_SoundController* s = Instance.get()) s->StopLoop(id);
}

}  // namespace arena
