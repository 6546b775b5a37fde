/*
 * Turns the handle in proportion to t, so a half-full bar gives -93 degrees.
 */
#include "uikit/UIHelper/UI/SliderHandlePiggy.h"

#include "engine/math/Quaternion.h"

namespace UIHelper::UI {

void SliderHandlePiggy::onValueChanged(float t) {
  if (handle) handle->SetRotation(engine::Quaternion::Euler(0, 0, -186 * t));
}

}  // namespace UIHelper::UI
