#include "uikit/UIHelper/UI/MySlider.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace UIHelper::UI {

MySlider::MySlider() {
  onValueChanged = [this] { onValueChangedMethod(); };
}

void MySlider::SetValue(float v) {
  value = v;
  if (onValueChanged) onValueChanged();
}

void MySlider::onValueChangedMethod() {
  // A bar with no maximum is full for any value above 0 (never a fill of NaN).
  float fill = maxValue != 0 ? value / maxValue : (value > 0 ? 1.0f : 0.0f);
  if (fill != fill) fill = 0;
  float shown = engine::Mathf::Clamp01(fill);
  if (imgFill) {
    imgFill->SetFillAmount(fill);
    shown = imgFill->fillAmount;
  }
  if (!handle) {
    engine::Log::Error("MySlider: no handle");
    return;
  }
  handle->onValueChanged(shown);
}

}  // namespace UIHelper::UI
