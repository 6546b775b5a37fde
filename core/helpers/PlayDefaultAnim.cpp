/*
 * Passes animDefault to the animator on each enable; an unset animator is skipped.
 */
#include "core/helpers/PlayDefaultAnim.h"

void PlayDefaultAnim::OnEnable() {
  if (anim) anim->Play(animDefault);
}
