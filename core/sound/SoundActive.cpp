/*
 * Connects animation event names to audio sources: the constructor registers a handler under each
 * name, and a handler plays its one source. A new sound needs both a handler and its registration.
 */
#include "core/sound/SoundActive.h"

namespace {
// A source left unset in the scene is skipped, so its event stays silent.
void Restart(const engine::Ref<engine::AudioSource>& source) {
  if (source) source->Play();
}
}  // namespace

SoundActive::SoundActive() {
  // Animation events call these by name.
  Method("playHammer", [this] { playHammer(); });
  Method("playSaw", [this] { playSaw(); });
  Method("playPush", [this] { playPush(); });
  Method("playDynSaw", [this] { playDynSaw(); });
  Method("playLeftRight", [this] { playLeftRight(); });
  Method("PlayCyc", [this] { PlayCyc(); });
  // Registered although it plays nothing, so that an event of this name finds a handler.
  Method("None", [this] { None(); });
}

void SoundActive::playHammer() { Restart(hammer); }
void SoundActive::playSaw() { Restart(saw); }
void SoundActive::playPush() { Restart(push); }
void SoundActive::playDynSaw() { Restart(dynSaw); }
void SoundActive::playLeftRight() { Restart(leftRight); }
void SoundActive::PlayCyc() { Restart(cyc); }
void SoundActive::None() {}
