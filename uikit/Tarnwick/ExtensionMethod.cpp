/*
 * Binds button actions, picks random points in a flat box and runs two animations that advance by
 * a fixed step per frame, so their duration depends on the frame rate.
 */
#include "uikit/Tarnwick/ExtensionMethod.h"

#include <utility>

#include "engine/core/Random.h"

namespace Tarnwick::ExtensionMethod {

void SetAction(engine::ui::Button* button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

engine::Vector3 GetRandomPointInsideCollider(const engine::BoxCollider* box) {
  if (!box) return engine::Vector3(0, 0, 0);
  engine::Vector3 half = box->size() * 0.5f;
  engine::Vector3 local(engine::Random::Range(-half.x, half.x), engine::Random::Range(-half.y, half.y), 0);
  return box->transform()->TransformPoint(local);
}

engine::Routine MoveTo(engine::ui::RectTransform* rect, engine::Vector2 start, engine::Vector2 target) {
  engine::Ref<engine::ui::RectTransform> rt(rect);
  if (!rt) co_return;
  rt->SetAnchoredPosition(start);
  // Exact comparison ends the loop because MoveTowards never overshoots: from (0, 0) to (12, 0) x
  // goes 5, 10, 12. The reference is tested first since the object may be destroyed between
  // frames.
  while (rt && rt->anchoredPosition() != target) {
    rt->SetAnchoredPosition(engine::Vector2::MoveTowards(rt->anchoredPosition(), target, 5));
    co_await engine::NextFrame();
  }
}

engine::Routine ScaleTo(engine::Transform* transform, engine::Vector3 start, engine::Vector3 target) {
  engine::Ref<engine::Transform> t(transform);
  if (!t) co_return;
  t->SetLocalScale(start);
  while (t && t->localScale() != target) {
    // The step is measured along the whole vector, not per axis: (0, 0, 0) to (1, 1, 1) is about
    // 1.73 long, so 18 steps.
    t->SetLocalScale(engine::Vector3::MoveTowards(t->localScale(), target, 0.1f));
    co_await engine::NextFrame();
  }
}

}  // namespace Tarnwick::ExtensionMethod
