/*
 * Steps an index through the record list and shows it with the clip's name, while the play button
 * copies the chosen record onto the source. The constructor registers the button handlers by name.
 * Next and back stop at the ends of the list instead of wrapping round.
 */
#include "core/sound/Test_Sound.h"

#include <string>

Test_Sound::Test_Sound() {
  Method("BtnNext", [this] { BtnNext(); });
  Method("BtnBack", [this] { BtnBack(); });
  Method("BtnPlay", [this] { BtnPlay(); });
}

void Test_Sound::OnEnable() { ShowName(); }

void Test_Sound::ShowName() {
  // With an empty list or no label the text stays as it was.
  if (!text_Sound || id < 0 || id >= static_cast<int>(listAllSound.size())) return;
  const Data_Sound& record = listAllSound[static_cast<std::size_t>(id)];
  text_Sound->SetText(std::to_string(id) + "  " + (record.clip ? record.clip->name() : std::string()));
}

void Test_Sound::BtnNext() {
  // The size is cast to int before the subtraction, so an empty list gives -1 and id stays put;
  // unsigned arithmetic would wrap to a huge bound.
  if (id < static_cast<int>(listAllSound.size()) - 1) ++id;
  ShowName();
}

void Test_Sound::BtnBack() {
  if (id > 0) --id;
  ShowName();
}

void Test_Sound::BtnPlay() {
  if (!audioSource || id < 0 || id >= static_cast<int>(listAllSound.size())) return;
  const Data_Sound& record = listAllSound[static_cast<std::size_t>(id)];
  audioSource->clip = record.clip;
  audioSource->volume = record.volume * 0.5f;
  audioSource->pitch = record.pitch;
  audioSource->loop = record.isLoop;
  audioSource->Play();
}
