/*
 * Start registers both foot handlers by name; they and Update are empty, so a call does nothing.
 */
#include "minigames/glass_bridge/CharacterSoundBrenvik.h"

namespace Brenvik3 {

void CharacterSoundBrenvik::Start() {
  Method("FootL", [this] { FootL(); });
  Method("FootR", [this] { FootR(); });
}
void CharacterSoundBrenvik::Update() {}
void CharacterSoundBrenvik::FootL() {}
void CharacterSoundBrenvik::FootR() {}

}  // namespace Brenvik3
