/*
 * Plays the animDefault state on the animator at each enable; without an animator nothing happens.
 */
#include "core/PlayDefaultAnim.h"

void PlayDefaultAnim::OnEnable() {
  if (anim) anim->Play(animDefault);
}
