/*
 * Animates a panel in and out with paired scale and move tweens of equal length, and can put it
 * straight into its resting state. Each method returns at once when Panel is unset.
 */
#include "uikit/UIHelper/UI/Home/BasePanel.h"

#include "engine/ui/RectTransform.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIExtension.h"
#include "uikit/UIHelper/UI/Animation/PresetCurves.h"

namespace UIHelper::UI::Home {

using Animation::AnimationUIExtension;
using Animation::PresetCurves;
using engine::Vector2;
using engine::Vector3;

void BasePanel::onVisible() {
  if (!Panel) return;
  AnimationUIExtension::DOScale(Panel.get(), PresetCurves::InBounce, 0.35f, Vector3(0.00001f, 0.00001f, 0.00001f),
                                Vector3(1, 1, 1), 0);
  AnimationUIExtension::DOMove(Panel.get(), PresetCurves::OutBounce, 0.35f, Vector2(0, -600), Vector2(0, 0), 0);
}

void BasePanel::onInvisible(std::function<void()> complete) {
  if (!Panel) return;
  auto shrink = AnimationUIExtension::DOScale(Panel.get(), PresetCurves::InMiddleBounce, 0.35f, Vector3(1, 1, 1),
                                              Vector3(0, 0, 0), 0);
  // The callback hangs on the shrink alone; the drop below also takes 0.35 s. Halfway through,
  // InMiddleBounce is at -0.15, which for these end values means scale 1.15 and 90 units above
  // rest.
  if (complete) shrink->onComplete(std::move(complete));
  AnimationUIExtension::DOMove(Panel.get(), PresetCurves::InMiddleBounce, 0.35f, Vector2(0, 0), Vector2(0, -600), 0);
}

// Writes the end state of onVisible directly, with no tween.
void BasePanel::ResetPanelAnchored() {
  if (!Panel) return;
  if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(Panel->transform())) rt->SetAnchoredPosition(Vector2(0, 0));
  Panel->transform()->SetLocalScale(Vector3(1, 1, 1));
}

}  // namespace UIHelper::UI::Home
