/*
 * Places one guard copy at each marker child, under the same parent.
 */
#include "minigames/red_light/ChangeArmy.h"

#include "engine/core/GameObject.h"

namespace red_light {

void ChangeArmy::switchE() {
  // Counted before the loop, because each copy becomes a child too and would raise the count.
  const int markers = transform()->childCount() - 2;
  for (int i = 0; i < markers; ++i) {
    engine::Transform* marker = transform()->GetChild(i);
    engine::GameObject* copy = engine::Instantiate(enemy, transform());
    if (!copy) continue;
    copy->transform()->SetPosition(marker->position());
    copy->transform()->SetLocalRotation(marker->rotation());
    copy->transform()->SetLocalScale(marker->localScale());
  }
}

}  // namespace red_light
