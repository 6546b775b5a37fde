/*
 * Recentres and resizes the band from its markers after Update has moved them: edges at 440 and
 * 200 give centre 320 and height 240.
 */
#include "minigames/tug_of_war/ZoneBand.h"

#include <cmath>

namespace tug_of_war {

void ZoneBand::LateUpdate() {
  auto* rect = engine::ui::AsRect(transform());
  if (!rect || !top || !bottom) return;
  const float hi = top->anchoredPosition().y, lo = bottom->anchoredPosition().y;
  const engine::Vector2 pos(rect->anchoredPosition().x, (hi + lo) / 2);
  // Swapped markers still give a positive height.
  const engine::Vector2 size(rect->sizeDelta().x, std::fabs(hi - lo));
  if (rect->anchoredPosition() != pos) rect->SetAnchoredPosition(pos);
  if (rect->sizeDelta() != size) rect->SetSizeDelta(size);
}

}  // namespace tug_of_war
