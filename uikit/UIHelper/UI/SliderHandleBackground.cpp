/*
 * Puts the handle on the curve at t and turns it towards the point a tenth further on; with fewer
 * than four points, or a null among the first four, it stays as it was.
 */
#include "uikit/UIHelper/UI/SliderHandleBackground.h"

#include "engine/math/Quaternion.h"
#include "uikit/UIHelper/UI/Animation/PresetCurves.h"

namespace UIHelper::UI {

void SliderHandleBackground::onValueChanged(float t) {
  if (!handle || paths.size() < 4) return;
  std::vector<engine::Vector2> points;
  for (int i = 0; i < 4; ++i) {
    if (!paths[i]) return;
    // Read afresh at each call, so a moved path point counts at once; z is dropped and the handle
    // lands at z 0.
    engine::Vector3 p = paths[i]->position();
    points.emplace_back(p.x, p.y);
  }
  engine::Vector2 at = Animation::PresetCurves::GetBrizerRecusive(t, points);
  engine::Vector2 ahead = Animation::PresetCurves::GetBrizerRecusive(t + 0.1f, points);
  engine::Vector3 here(at.x, at.y, 0);
  handle->SetPosition(here);
  handle->SetRotation(engine::Quaternion::LookRotation(engine::Vector3(ahead.x, ahead.y, 0) - here));
}

}  // namespace UIHelper::UI
